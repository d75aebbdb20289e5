// Decoding of Windows-1252 bytes, the encoding of form files before UTF-8 was introduced.
#pragma once

#include <string>
#include <string_view>

namespace brimvale {

// The five positions the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the
// code point of the same number, so every byte decodes to exactly one UTF-16 unit.
char16_t Windows1252ToUnicode(unsigned char byte);
std::u16string Windows1252ToUtf16(std::string_view bytes);

} // namespace brimvale
