// The filter strings of the file choosers ("Name|*.a;*.b|Name2|*.c") split into their entries.
#pragma once

#include <string>
#include <vector>

namespace brimvale {

struct FileFilterEntry {
    std::u16string Name;
    std::vector<std::u16string> Patterns;
};

// (name, patterns) pairs in order; an entry without any pattern is dropped.
std::vector<FileFilterEntry> ParseFileFilter(const std::u16string& filter);

} // namespace brimvale
