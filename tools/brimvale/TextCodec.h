// Conversions between UTF-8, UTF-16 and managed strings for the host program, done by the
// bridge itself so that the host converts exactly as managed strings do: invalid input becomes
// U+FFFD.
#pragma once

#include <monocall.h>

#include <string>
#include <string_view>

namespace brimvale {

class TextCodec {
  public:
    static std::u16string Utf8ToUtf16(std::string_view utf8);
    // Surrogate pairs are joined; an unpaired surrogate becomes U+FFFD.
    static std::string Utf16ToUtf8(std::u16string_view utf16);

    // A new managed string; it lives until it is released.
    static McObject* ManagedString(std::u16string_view text);
    static std::u16string StringOf(McObject* managed);
};

} // namespace brimvale
