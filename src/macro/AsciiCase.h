// The macro language's case rule for names: only A to Z and a to z change.
#pragma once

#include <string>
#include <string_view>

namespace brimvale {

inline std::u16string LowerAscii(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& unit : lower)
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    return lower;
}

} // namespace brimvale
