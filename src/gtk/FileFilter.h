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

// The extension a save chooser adds to a name typed without one: that of the first pattern of the
// first entry ("zez" of "Zeugnis|*.zez;*.stf"), or nothing when that pattern names no single
// extension ("*", "*.*", "a*.txt").
std::u16string DefaultExtensionOf(const std::u16string& filter);

} // namespace brimvale
