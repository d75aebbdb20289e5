// Lines for the host log. Entry points and notable events use the "Brimvale: " prefix;
// housekeeping lines go out as they are.
#pragma once

#include <string_view>

namespace brimvale {

void LogLine(std::string_view utf8);     // "Brimvale: " + text
void LogLine(std::u16string_view utf16); // converted to UTF-8 first
void LogRaw(std::string_view utf8);      // no prefix

} // namespace brimvale
