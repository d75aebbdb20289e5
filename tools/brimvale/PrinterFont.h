// A font as the library asks the host printer for it with SetFont.
#pragma once

#include <string>
#include <tuple>

namespace brimvale {

struct PrinterFont {
    std::string Name; // UTF-8
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    double Size = 0; // points

    bool operator<(const PrinterFont& other) const {
        return std::tie(Name, Bold, Italic, Underline, StrikeOut, Size) <
               std::tie(other.Name, other.Bold, other.Italic, other.Underline, other.StrikeOut, other.Size);
    }
};

} // namespace brimvale
