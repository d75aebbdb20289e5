#include "text/Unicode.h"

#include <glib.h>

namespace brimvale {

namespace {

void AppendUtf16(std::u16string& result, std::string_view utf8) {
    if (utf8.empty()) return;
    gchar* valid = g_utf8_make_valid(utf8.data(), static_cast<gssize>(utf8.size()));
    glong units = 0;
    gunichar2* converted = g_utf8_to_utf16(valid, -1, nullptr, &units, nullptr);
    if (converted) result.append(reinterpret_cast<const char16_t*>(converted), static_cast<size_t>(units));
    g_free(converted);
    g_free(valid);
}

} // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
    // A zero byte is the character U+0000, not an invalid sequence, but GLib's repair replaces
    // it; so the pieces between zero bytes are converted on their own. (Texts of old forms may
    // hold U+0000 and must read back as they were saved.)
    std::u16string result;
    for (;;) {
        const size_t zero = utf8.find('\0');
        AppendUtf16(result, utf8.substr(0, zero));
        if (zero == std::string_view::npos) return result;
        result += u'\0';
        utf8.remove_prefix(zero + 1);
    }
}

std::string Utf16ToUtf8(std::u16string_view utf16) {
    std::string result;
    result.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t c = utf16[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            result += static_cast<char>(c);
        } else if (c < 0x800) {
            result += static_cast<char>(0xC0 | (c >> 6));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            result += static_cast<char>(0xE0 | (c >> 12));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            result += static_cast<char>(0xF0 | (c >> 18));
            result += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            result += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            result += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return result;
}

} // namespace brimvale
