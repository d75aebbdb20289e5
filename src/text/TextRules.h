// The small text rules the parameter store, placeholders and conditions share: trimming, the
// "A to Z only" case rule, digits, and the escaped pipe of placeholder bodies.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace brimvale {

inline bool IsAsciiDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

// Only a to z change; umlauts and every other character stay as they are.
std::u16string UpperAscii(std::u16string_view text);

// Removes blanks and control characters (every unit up to U+0020) from both ends.
std::u16string_view TrimControls(std::u16string_view text);
// Every control character (below U+0020) becomes a blank, as one-line values are written to files.
std::u16string ControlsToBlanks(std::u16string text);
// Removes blanks (U+0020 only) from both ends.
std::u16string_view TrimBlanks(std::u16string_view text);

// Position of the first "|" at or after `from` that does not follow a backslash, or npos.
size_t FindUnescapedPipe(std::u16string_view text, size_t from = 0);
// Every "\|" becomes "|"; other backslashes stay.
std::u16string UnescapePipes(std::u16string_view text);

} // namespace brimvale
