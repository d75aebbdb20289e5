/*
 * Converts texts between UTF-16 and the toolkit's UTF-8 through the Unicode helpers, maps
 * positions between characters and UTF-16 units, and rewrites '&' mnemonics as '_' ones.
 */
#include "gtk/GtkText.h"

#include "text/Unicode.h"

#include <algorithm>

namespace brimvale {

Glib::ustring ToGtk(const std::u16string& text) {
    return Glib::ustring(Utf16ToUtf8(text));
}

std::u16string FromGtk(const Glib::ustring& text) {
    return Utf8ToUtf16(text.raw());
}

int32_t Utf16Position(const std::u16string& text, int characters) {
    size_t units = 0;
    for (int k = 0; k < characters && units < text.size(); ++k) {
        // A high surrogate with a unit after it is one character of two units: for "a", U+1F600,
        // "b", two characters give 3 units.
        const bool pair = units + 1 < text.size() && text[units] >= 0xd800 && text[units] < 0xdc00;
        units += pair ? 2 : 1;
    }
    return static_cast<int32_t>(units);
}

int CharacterPosition(const std::u16string& text, int32_t units) {
    const size_t end = units < 0 ? text.size() : std::min(text.size(), static_cast<size_t>(units));
    int characters = 0;
    for (size_t k = 0; k < end; ++k)
        if (text[k] < 0xdc00 || text[k] >= 0xe000) ++characters;
    return characters;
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
