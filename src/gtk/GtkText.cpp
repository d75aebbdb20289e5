#include "gtk/GtkText.h"

#include "text/Unicode.h"

namespace brimvale {

Glib::ustring ToGtk(const std::u16string& text) {
    return Glib::ustring(Utf16ToUtf8(text));
}

std::u16string FromGtk(const Glib::ustring& text) {
    return Utf8ToUtf16(text.raw());
}

Glib::ustring MnemonicCaption(const std::u16string& caption) {
    std::u16string converted;
    for (size_t k = 0; k < caption.size(); ++k) {
        char16_t c = caption[k];
        if (c == u'&') {
            if (k + 1 < caption.size() && caption[k + 1] == u'&') {
                converted += u'&';
                ++k;
            } else {
                converted += u'_';
            }
        } else if (c == u'_') {
            converted += u"__";
        } else {
            converted += c;
        }
    }
    return ToGtk(converted);
}

} // namespace brimvale
