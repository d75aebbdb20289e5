#include "objects/Hyphenation.h"

#include "drawing/MPAusgabe.h"
#include "host/Errors.h"
#include "host/HostState.h"
#include "text/NumberFields.h"

#include <glib.h>

#include <algorithm>

namespace brimvale {

namespace {

// The search is bounded: "." + word + "." must stay below this length.
constexpr size_t MaxSearchLength = 256;

bool IsLetter(char16_t unit) {
    // A half of a surrogate pair belongs to a character outside the basic plane; such
    // characters are kept as part of the word.
    if (unit >= 0xD800 && unit <= 0xDFFF) return true;
    return g_unichar_isalpha(unit);
}

} // namespace

std::vector<int> PatternBreaks(const PatternTable& patterns, std::u16string_view word) {
    while (!word.empty() && !IsLetter(word.back()))
        word.remove_suffix(1);
    size_t lead = 0;
    while (lead < word.size() && word[lead] <= u' ')
        ++lead;
    word.remove_prefix(lead);
    while (!word.empty() && word.back() <= u' ')
        word.remove_suffix(1);

    std::vector<int> positions;
    const size_t length = word.size() + 2;
    if (length >= MaxSearchLength || patterns.Count() == 0) return positions;

    // "." + the word in lower case + ".", on the stack: this runs for every word of every text
    // block that is laid out.
    char16_t s[MaxSearchLength];
    s[0] = u'.';
    for (size_t k = 0; k < word.size(); ++k)
        s[k + 1] = LowerCaseLetter(word[k]);
    s[length - 1] = u'.';

    // weights[g] is the weight of the gap before s[g] (0-based). Every pattern that starts at
    // `start` lies on one path of the pattern tree.
    uint8_t weights[MaxSearchLength + 1] = {};
    for (size_t start = 0; start + 1 < length; ++start) {
        uint32_t node = PatternTable::Root;
        for (size_t end = start; end < length; ++end) {
            node = patterns.Child(node, s[end]);
            if (!node) break;
            const Pattern* pattern = patterns.PatternAt(node);
            if (!pattern) continue;
            for (size_t j = 0; j <= end + 1 - start; ++j)
                weights[start + j] = std::max(weights[start + j], pattern->Digits[j]);
        }
    }
    // A break after word character k (1-based) is the gap before s[k + 1]; two characters stay
    // on either side.
    const size_t letters = length - 2;
    for (size_t k = 2; k + 2 <= letters; ++k)
        if (weights[k + 1] % 2 == 1) positions.push_back(static_cast<int>(lead + k + 1));
    return positions;
}

std::vector<int> HostBreaks(std::u16string_view word, std::u16string_view answer) {
    // The layout hands over words with their trailing blank; a break after the last letter
    // would leave only that blank for the next line.
    while (!word.empty() && word.back() <= u' ')
        word.remove_suffix(1);
    std::vector<int> positions;
    size_t start = 0;
    while (start <= answer.size()) {
        size_t comma = answer.find(u',', start);
        if (comma == std::u16string_view::npos) comma = answer.size();
        const std::u16string_view entry = answer.substr(start, comma - start);
        if (!entry.empty()) {
            int32_t offset = 0;
            if (!ParseIntField(entry, offset))
                throw BrimvaleError(u"\"" + std::u16string(entry) + u"\" is an invalid integer",
                                    "EConvertError");
            if (offset >= 1 && static_cast<size_t>(offset) < word.size()) positions.push_back(offset + 1);
        }
        start = comma + 1;
    }
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return positions;
}

std::vector<int> FindBreaks(const std::u16string& word) {
    if (ModuleState<HostState>::Installed() && Host().HostLevel >= 2)
        return HostBreaks(word, Hyphenate(word));
    if (!ModuleState<HyphenationModule>::Installed()) return {};
    return PatternBreaks(Hyphenation().Patterns, word);
}

} // namespace brimvale
