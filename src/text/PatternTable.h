// The library's own hyphenation patterns: letter sequences with the weights of the gaps between
// their letters, kept in a fixed hash of 6007 singly linked buckets (newest first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brimvale {

struct Pattern {
    std::u16string Letters; // lower case; "." stands for a word boundary
    // One weight per gap: index 0 is the gap before the first letter, index k the gap after letter k.
    std::vector<uint8_t> Digits;
};

class PatternTable {
  public:
    static constexpr size_t BucketCount = 6007;

    PatternTable();
    // The tree points into the buckets: a copy would point into the original. Moving keeps the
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
    // word is found in one walk along the word instead of one hashed lookup per length. A node
    // is a number; Root is the empty prefix and never anyone's child, so 0 also means "none".
    static constexpr uint32_t Root = 0;
    // The node of `node`'s letters followed by `unit`; 0 when no pattern continues that way.
    uint32_t Child(uint32_t node, char16_t unit) const;
    // The newest pattern whose letters are exactly the node's, or null.
    const Pattern* PatternAt(uint32_t node) const { return nodes[node].Newest; }

    size_t Count() const { return count; }
    // The letter count of the longest pattern; no longer sequence can match.
    size_t MaxLength() const { return maxLength; }

    static size_t BucketOf(std::u16string_view letters);

  private:
    struct Node {
        const Pattern* Newest = nullptr;
        std::vector<std::pair<char16_t, uint32_t>> Children; // by letter, ascending
    };

    std::vector<std::forward_list<Pattern>> buckets;
    std::vector<Node> nodes; // nodes[Root] always exists
    size_t count = 0;
    size_t maxLength = 0;
};

// Letters lower-cased one UTF-16 unit at a time (umlauts included, so that capitalised words
// meet the lower-case patterns); the length never changes.
std::u16string LowerCaseLetters(std::u16string_view text);
// One unit of LowerCaseLetters.
char16_t LowerCaseLetter(char16_t unit);

} // namespace brimvale
