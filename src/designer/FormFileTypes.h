// The file types the designer's open and save dialogs offer for forms: the plan forms of the
// planning mode, otherwise certificates and general forms.
#pragma once

#include <string>
#include <string_view>

namespace brimvale {

struct FormFileTypes {
    std::u16string Filter;           // the toolkit's filter string; its first type is preselected
    std::u16string DefaultExtension; // without the dot
};

FormFileTypes DesignerFileTypes(bool planMode);

// A path chosen in a save dialog with the default extension added when its file name has none,
// as a name typed without extension is meant.
std::string WithDefaultExtension(const std::string& path, const FormFileTypes& types);

// `path` with ".`extension`" added when its file name has none; unchanged for an empty extension.
std::string WithExtension(const std::string& path, std::u16string_view extension);

} // namespace brimvale
