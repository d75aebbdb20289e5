/*
 * Splits filter strings of the form "Name|patterns|Name|patterns" into named entries, each with
 * its patterns separated by ';', and derives a default extension from the first pattern.
 */
#include "gtk/FileFilter.h"

namespace brimvale {

namespace {

// Empty parts are kept: "a||b" gives "a", "", "b", and "" gives one empty part.
std::vector<std::u16string> Split(const std::u16string& text, char16_t separator) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::u16string::npos ? std::u16string::npos : end - start));
        if (end == std::u16string::npos) break;
        start = end + 1;
    }
    return parts;
}

std::u16string Trimmed(std::u16string text) {
    // Only blanks are trimmed, not tabs.
    while (!text.empty() && text.front() == u' ')
        text.erase(text.begin());
    while (!text.empty() && text.back() == u' ')
        text.pop_back();
    return text;
}

} // namespace

std::vector<FileFilterEntry> ParseFileFilter(const std::u16string& filter) {
    std::vector<FileFilterEntry> entries;
    if (filter.empty()) return entries;
    std::vector<std::u16string> parts = Split(filter, u'|');
    // Parts are taken in pairs; a trailing name without patterns is ignored, so "A|*.a|B" gives
    // only A.
    for (size_t k = 0; k + 1 < parts.size(); k += 2) {
        FileFilterEntry entry{parts[k], {}};
        for (const std::u16string& pattern : Split(parts[k + 1], u';'))
            if (!Trimmed(pattern).empty()) entry.Patterns.push_back(Trimmed(pattern));
        if (!entry.Patterns.empty()) entries.push_back(std::move(entry));
    }
    return entries;
}

std::u16string DefaultExtensionOf(const std::u16string& filter) {
    const std::vector<FileFilterEntry> entries = ParseFileFilter(filter);
    if (entries.empty()) return {};
    const std::u16string& pattern = entries.front().Patterns.front();
    // "*." fails the length test and "a*.txt" the prefix; "*.*" leaves "*" and "*.tar.gz" leaves
    // "tar.gz", both rejected by the character test.
    if (pattern.size() < 3 || pattern.compare(0, 2, u"*.") != 0) return {};
    std::u16string extension = pattern.substr(2);
    if (extension.find_first_of(u"*?.[/") != std::u16string::npos) return {};
    return extension;
}

} // namespace brimvale
