// Where a word may be broken at the end of a line: from the library's patterns, or from the
// host's hyphenation when the host announced level 2.
#pragma once

#include "host/ModuleState.h"
#include "text/PatternTable.h"

#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

// The hyphenation patterns read from "pattern.dat" when the module starts.
struct HyphenationModule {
    PatternTable Patterns;
};

inline HyphenationModule& Hyphenation() {
    return ModuleState<HyphenationModule>::Get();
}

// The file the module start reads, from the current directory.
inline constexpr const char* PatternFileName = "pattern.dat";

// Break positions of `word` in ascending order; position p means the first part is the first
// p - 1 characters. Below host level 2 the library's patterns decide, from level 2 on the host.
std::vector<int> FindBreaks(const std::u16string& word);

// The positions the patterns allow: at least two characters stay on each side of a break;
// trailing characters that are not letters do not count, and words of 254 characters or more
// are not broken.
std::vector<int> PatternBreaks(const PatternTable& patterns, std::u16string_view word);

// The positions of the host's answer for `word`, a list of break offsets separated by ","
// ("3,6": after three and after six characters). An entry that is not an integer raises the
// conversion error; offsets that would leave one side of the word empty are ignored.
std::vector<int> HostBreaks(std::u16string_view word, std::u16string_view answer);

} // namespace brimvale
