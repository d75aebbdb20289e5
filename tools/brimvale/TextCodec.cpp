/*
 * Converts text by passing it through managed strings of the bridge, so the host decodes exactly
 * as the bridge does; the two conversions release each managed string they create before the next
 * piece.
 */
#include "TextCodec.h"

#include <monocall_host.h>

namespace brimvale {

std::u16string TextCodec::Utf8ToUtf16(std::string_view utf8) {
    // The bridge reads zero-terminated text; a zero byte is a character of its own here.
    std::u16string result;
    for (;;) {
        // The input is cut at each zero byte, since the bridge reads only up to it; "a\0b"
        // converts "a", appends U+0000, then converts "b".
        size_t zero = utf8.find('\0');
        McObject* managed = mch_string_utf8(std::string(utf8.substr(0, zero)).c_str());
        result += StringOf(managed);
        mch_release(managed);
        if (zero == std::string_view::npos) return result;
        result += u'\0';
        utf8.remove_prefix(zero + 1);
    }
}

std::string TextCodec::Utf16ToUtf8(std::u16string_view utf16) {
    std::string result;
    for (;;) {
        // Split at zero units the same way, so each zero unit comes back as exactly one zero byte.
        size_t zero = utf16.find(u'\0');
        McObject* managed = ManagedString(utf16.substr(0, zero));
        result += mch_string_to_utf8(managed);
        mch_release(managed);
        if (zero == std::u16string_view::npos) return result;
        result += '\0';
        utf16.remove_prefix(zero + 1);
    }
}

McObject* TextCodec::ManagedString(std::u16string_view text) {
    return mch_string_utf16(reinterpret_cast<const uint16_t*>(text.data()),
                            static_cast<int32_t>(text.size()));
}

std::u16string TextCodec::StringOf(McObject* managed) {
    int32_t length = 0;
    // The bridge sets the length; the units are copied into the result, which therefore does not
    // depend on the managed string afterwards.
    const uint16_t* units = GetMonoStringBuf(managed, &length);
    return std::u16string(reinterpret_cast<const char16_t*>(units), static_cast<size_t>(length));
}

} // namespace brimvale
