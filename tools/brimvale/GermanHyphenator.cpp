#include "GermanHyphenator.h"

#include "HostException.h"

#include <glib.h>
#include <hyphen.h>

#include <map>
#include <vector>

namespace brimvale {

namespace {

bool IsLetter(char16_t unit) {
    // Surrogates belong to letters of other planes as well; treating them as letters keeps a
    // pair together.
    return (unit >= 0xD800 && unit <= 0xDFFF) || g_unichar_isalpha(unit);
}

// The dictionaries loaded so far, by file; null for a file that could not be loaded.
class LoadedPatterns {
  public:
    LoadedPatterns() = default;
    LoadedPatterns(const LoadedPatterns&) = delete;
    LoadedPatterns& operator=(const LoadedPatterns&) = delete;
    ~LoadedPatterns() {
        for (auto& entry : Dictionaries)
            if (entry.second) hnj_hyphen_free(entry.second);
    }

    HyphenDict* Get(const std::string& file) {
        auto found = Dictionaries.find(file);
        if (found != Dictionaries.end()) return found->second;
        HyphenDict* dictionary = hnj_hyphen_load(file.c_str());
        Dictionaries.emplace(file, dictionary);
        return dictionary;
    }

  private:
    std::map<std::string, HyphenDict*> Dictionaries;
};

HyphenDict* Patterns(const std::string& file) {
    static LoadedPatterns loaded;
    return loaded.Get(file);
}

} // namespace

GermanHyphenator::GermanHyphenator(std::string patternFile) : PatternFile(std::move(patternFile)) {}

std::u16string GermanHyphenator::Hyphenate(const std::u16string& word) {
    HyphenDict* dictionary = Patterns(PatternFile);
    if (!dictionary) throw HostException("cannot load the hyphenation patterns " + PatternFile);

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

    std::vector<char> hyphens(latin1.size() + 5, '0');
    char** replacements = nullptr;
    int* positions = nullptr;
    int* cuts = nullptr;
    int failed = hnj_hyphen_hyphenate3(dictionary, latin1.c_str(), static_cast<int>(latin1.size()),
                                       hyphens.data(), nullptr, &replacements, &positions, &cuts, 2, 2, 2, 2);
    std::u16string list;
    if (!failed) {
        for (size_t k = 0; k + 1 < latin1.size(); ++k) {
            // Breaks that change the spelling around them have no place in a plain list.
            bool plain = !replacements || !replacements[k];
            if ((hyphens[k] & 1) && plain) {
                if (!list.empty()) list += u',';
                for (char digit : std::to_string(first + k + 1))
                    list += static_cast<char16_t>(digit);
            }
        }
    }
    if (replacements) {
        for (size_t k = 0; k < latin1.size(); ++k)
            free(replacements[k]);
        free(replacements);
        free(positions);
        free(cuts);
    }
    return list;
}

} // namespace brimvale
