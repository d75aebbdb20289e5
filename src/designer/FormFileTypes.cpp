/*
 * Supplies the designer's file filters and adds a missing extension to a chosen path, judging only
 * the part after the last slash.
 */
#include "designer/FormFileTypes.h"

#include "text/Unicode.h"

namespace brimvale {

FormFileTypes DesignerFileTypes(bool planMode) {
    if (planMode) return {u"KV-Formulare|*.kvf", u"kvf"};
    return {u"Alle Formulare|*.zez;*.stf|Zeugnis (*.zez)|*.zez|Formular (*.stf)|*.stf", u"zez"};
}

std::string WithDefaultExtension(const std::string& path, const FormFileTypes& types) {
    return WithExtension(path, types.DefaultExtension);
}

std::string WithExtension(const std::string& path, std::u16string_view extension) {
    const size_t slash = path.find_last_of('/');
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A path ending in a slash has no file name, so nothing is added.
    if (nameStart >= path.size() || extension.empty()) return path;
    // A leading dot makes a hidden file's name, not an extension.
    const size_t dot = path.find_last_of('.');
    // For a default of zez, "a/b.kvf" stays, while "a/.rc" becomes "a/.rc.zez".
    if (dot != std::string::npos && dot > nameStart) return path;
    return path + "." + Utf16ToUtf8(extension);
}

} // namespace brimvale
