// The library's own hyphenation patterns: letter sequences with the weights of the gaps between
// their letters, found through a tree of their letters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

struct Pattern {
    std::u16string Letters; // lower case; "." stands for a word boundary
    // One weight per gap: index 0 is the gap before the first letter, index k the gap after letter k.
    std::vector<uint8_t> Digits;
};

class PatternTable {
  public:
    PatternTable();
    // The tree points at the patterns: a copy would point into the original. Moving keeps the
    // patterns where they are.
    PatternTable(const PatternTable&) = delete;
    PatternTable& operator=(const PatternTable&) = delete;
    PatternTable(PatternTable&&) = default;
    PatternTable& operator=(PatternTable&&) = default;

    // Replaces the table by the patterns of a UTF-8 file with one pattern per line ("ge1s2t"):
    // every digit is the weight of the gap before the next letter, gaps without a digit weigh 0.
    // A file that cannot be opened leaves the table empty.
    void LoadPatterns(const std::string& path);
    // Reads one pattern line; false for a line that holds no letter.
    static bool ParsePattern(std::u16string_view line, Pattern& pattern);

    void Insert(Pattern pattern);
    void Clear();
    // The newest pattern whose letters are exactly `letters`, or null.
    const Pattern* Find(std::u16string_view letters) const;

    // The patterns as a tree of their letters, so that every pattern starting at one place of a
    // word is found in one walk along the word instead of one lookup per length. A node is a
    // number; Root is the empty prefix and never anyone's child, so 0 also means "none".
    static constexpr uint32_t Root = 0;
    // The node of `node`'s letters followed by `unit`; 0 when no pattern continues that way.
    uint32_t Child(uint32_t node, char16_t unit) const {
        if (treeStale) LayOutTree();
        // Few letters follow most prefixes, side by side in ascending order; a scan beats a
        // search at these sizes.
        for (uint32_t child = firstChild[node], end = firstChild[node + 1]; child < end; ++child) {
            if (nodeLetter[child] == unit) return child;
            if (nodeLetter[child] > unit) break;
        }
        return 0;
    }
    // The newest pattern whose letters are exactly the node's, or null.
    const Pattern* PatternAt(uint32_t node) const {
        if (treeStale) LayOutTree();
        return nodePattern[node];
    }

    size_t Count() const { return patterns.size(); }
    // The letter count of the longest pattern; no longer sequence can match.
    size_t MaxLength() const { return maxLength; }

  private:
    // Patterns are added to a tree whose children are linked in ascending order; before the
    // next lookup the tree is laid out breadth first, so that the children of a node are
    // neighbours in a few flat arrays.
    struct GrowingNode {
        char16_t Letter;
        uint32_t FirstChild;
        uint32_t LastChild;
        uint32_t NextSibling;
        const Pattern* Newest;
    };
    static constexpr uint32_t NoNode = UINT32_MAX;

    void Add(const Pattern& pattern);
    void LayOutTree() const;

    std::deque<Pattern> patterns; // a deque keeps them where they are as it grows
    std::vector<GrowingNode> growing;
    size_t maxLength = 0;
    mutable bool treeStale = false;
    mutable std::vector<char16_t> nodeLetter;
    mutable std::vector<uint32_t> firstChild; // one more than nodes: the end of the last
    mutable std::vector<const Pattern*> nodePattern;
};

// Letters lower-cased one UTF-16 unit at a time (umlauts included, so that capitalised words
// meet the lower-case patterns); the length never changes.
std::u16string LowerCaseLetters(std::u16string_view text);
// One unit of LowerCaseLetters.
char16_t LowerCaseLetter(char16_t unit);

} // namespace brimvale
