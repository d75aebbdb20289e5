#include "GermanHyphenator.h"

#include "CompiledPatterns.h"
#include "HostException.h"

#include <glib.h>

#include <map>
#include <memory>

namespace brimvale {

namespace {

bool IsLetter(char16_t unit) {
    // Surrogates belong to letters of other planes as well; treating them as letters keeps a
    // pair together.
    return (unit >= 0xD800 && unit <= 0xDFFF) || g_unichar_isalpha(unit);
}

// The dictionaries loaded so far, by file; null for a file that could not be loaded. Each is
// loaded once per process, and only when a word needs it: the compiled copy in the user's cache
// makes that a matter of milliseconds from the second process on.
class LoadedPatterns {
  public:
    const CompiledPatterns* Get(const std::string& file) {
        auto found = Dictionaries.find(file);
        if (found == Dictionaries.end())
            found = Dictionaries
                        .emplace(file, CompiledPatterns::Load(file, CompiledPatterns::DefaultCacheFolder()))
                        .first;
        return found->second.get();
    }

  private:
    std::map<std::string, std::unique_ptr<CompiledPatterns>> Dictionaries;
};

const CompiledPatterns* Patterns(const std::string& file) {
    static LoadedPatterns loaded;
    return loaded.Get(file);
}

} // namespace

GermanHyphenator::GermanHyphenator(std::string patternFile) : PatternFile(std::move(patternFile)) {}

std::u16string GermanHyphenator::Hyphenate(const std::u16string& word) {
    const CompiledPatterns* patterns = Patterns(PatternFile);
    if (!patterns) throw HostException("cannot load the hyphenation patterns " + PatternFile);

    size_t first = 0;
    while (first < word.size() && !IsLetter(word[first]))
        ++first;
    size_t end = word.size();
    while (end > first && !IsLetter(word[end - 1]))
        --end;
    if (end - first < 4) return {};

    // The German patterns are Latin-1 and expect lower case; a word with other characters has
    // no pattern, so it gets no breaks.
    std::string latin1;
    for (size_t k = first; k < end; ++k) {
        gunichar lower = g_unichar_tolower(word[k]);
        if (lower > 0xFF) return {};
        latin1 += static_cast<char>(lower);
    }

    const CompiledPatterns::Breaks breaks = patterns->Hyphenate(latin1);
    std::u16string list;
    if (breaks.Failed) return list;
    for (size_t k = 0; k + 1 < latin1.size(); ++k) {
        // Breaks that change the spelling around them have no place in a plain list.
        if ((breaks.Hyphens[k] & 1) && breaks.Replacements[k].empty()) {
            if (!list.empty()) list += u',';
            for (char digit : std::to_string(first + k + 1))
                list += static_cast<char16_t>(digit);
        }
    }
    return list;
}

} // namespace brimvale
