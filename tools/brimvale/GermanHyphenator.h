// The host's hyphenation (host level 2): German patterns through libhyphen. The answer is the
// list the library reads: the numbers of UTF-16 units before each break, separated by ",".
#pragma once

#include <string>

typedef struct _HyphenDict HyphenDict;

namespace brimvale {

class GermanHyphenator {
  public:
    static constexpr const char* DefaultPatterns = "/usr/share/hyphen/hyph_de_DE.dic";

    explicit GermanHyphenator(std::string patternFile = DefaultPatterns);

    // Throws HostException when the pattern file cannot be loaded. The patterns are loaded on
    // the first word and kept for the process; libhyphen builds them in seconds, so a compiled
    // copy is kept in the user's cache folder for the processes after the first. Leading and trailing
    // characters that are not letters (quotes, punctuation, the blank after a word) take no
    // part; the positions still count from the start of `word`.
    std::u16string Hyphenate(const std::u16string& word);

  private:
    std::string PatternFile;
};

} // namespace brimvale
