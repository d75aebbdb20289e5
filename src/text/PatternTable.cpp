#include "text/PatternTable.h"

#include "text/TextRules.h"
#include "text/Unicode.h"

#include <glib.h>

#include <algorithm>
#include <fstream>

namespace brimvale {

char16_t LowerCaseLetter(char16_t unit) {
    if (unit >= 0xD800 && unit <= 0xDFFF) return unit; // halves of a pair keep their meaning
    if (unit >= u'a' && unit <= u'z') return unit;
    const gunichar mapped = g_unichar_tolower(unit);
    if (mapped <= 0xFFFF && !(mapped >= 0xD800 && mapped <= 0xDFFF)) return static_cast<char16_t>(mapped);
    return unit;
}

std::u16string LowerCaseLetters(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& unit : lower)
        unit = LowerCaseLetter(unit);
    return lower;
}

PatternTable::PatternTable() : buckets(BucketCount), nodes(1) {}

size_t PatternTable::BucketOf(std::u16string_view letters) {
    size_t sum = 0;
    for (char16_t unit : letters)
        sum += unit;
    return sum % BucketCount;
}

void PatternTable::Clear() {
    for (auto& bucket : buckets)
        bucket.clear();
    nodes.assign(1, Node{});
    count = 0;
    maxLength = 0;
}

uint32_t PatternTable::Child(uint32_t node, char16_t unit) const {
    // Few letters follow most prefixes; a scan beats a search at these sizes.
    for (const auto& [letter, child] : nodes[node].Children) {
        if (letter == unit) return child;
        if (letter > unit) break;
    }
    return 0;
}

void PatternTable::Insert(Pattern pattern) {
    if (pattern.Letters.size() > maxLength) maxLength = pattern.Letters.size();
    auto& bucket = buckets[BucketOf(pattern.Letters)];
    bucket.push_front(std::move(pattern));
    ++count;
    uint32_t node = Root;
    for (char16_t unit : bucket.front().Letters) {
        auto& children = nodes[node].Children;
        auto place = std::lower_bound(
            children.begin(), children.end(), unit,
            [](const std::pair<char16_t, uint32_t>& entry, char16_t letter) { return entry.first < letter; });
        if (place != children.end() && place->first == unit) {
            node = place->second;
            continue;
        }
        const auto child = static_cast<uint32_t>(nodes.size());
        children.insert(place, {unit, child});
        nodes.emplace_back(); // after the insert: it may move the children of every node
        node = child;
    }
    nodes[node].Newest = &bucket.front();
}

const Pattern* PatternTable::Find(std::u16string_view letters) const {
    for (const Pattern& pattern : buckets[BucketOf(letters)])
        if (pattern.Letters == letters) return &pattern;
    return nullptr;
}

bool PatternTable::ParsePattern(std::u16string_view line, Pattern& pattern) {
    const std::u16string lower = LowerCaseLetters(TrimControls(line));
    pattern.Letters.clear();
    pattern.Digits.assign(1, 0);
    for (char16_t unit : lower) {
        if (unit >= u'0' && unit <= u'9') {
            pattern.Digits.back() = static_cast<uint8_t>(unit - u'0');
        } else {
            pattern.Letters.push_back(unit);
            pattern.Digits.push_back(0);
        }
    }
    return !pattern.Letters.empty();
}

void PatternTable::LoadPatterns(const std::string& path) {
    Clear();
    std::ifstream file(path, std::ios::binary);
    if (!file) return;
    std::string line;
    Pattern pattern;
    while (std::getline(file, line))
        if (ParsePattern(Utf8ToUtf16(line), pattern)) Insert(pattern);
}

} // namespace brimvale
