// Conversions between UTF-8 (host boundary, logs, files) and UTF-16 (every text in memory).
#pragma once

#include <string>
#include <string_view>

namespace brimvale {

// Invalid UTF-8 sequences become U+FFFD, as the platform's decoder does; a zero byte is U+0000.
std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);

} // namespace brimvale
