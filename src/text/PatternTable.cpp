#include "text/PatternTable.h"

#include "text/TextRules.h"
#include "text/Unicode.h"

#include <glib.h>

#include <fstream>

namespace brimvale {

std::u16string LowerCaseLetters(std::u16string_view text) {
    std::u16string lower(text);
    for (char16_t& unit : lower) {
        if (unit >= 0xD800 && unit <= 0xDFFF) continue; // halves of a pair keep their meaning
        const gunichar mapped = g_unichar_tolower(unit);
        if (mapped <= 0xFFFF && !(mapped >= 0xD800 && mapped <= 0xDFFF)) unit = static_cast<char16_t>(mapped);
    }
    return lower;
}

PatternTable::PatternTable() : buckets(BucketCount) {}

size_t PatternTable::BucketOf(std::u16string_view letters) {
    size_t sum = 0;
    for (char16_t unit : letters)
        sum += unit;
    return sum % BucketCount;
}

void PatternTable::Clear() {
    for (auto& bucket : buckets)
        bucket.clear();
    count = 0;
    maxLength = 0;
}

void PatternTable::Insert(Pattern pattern) {
    if (pattern.Letters.size() > maxLength) maxLength = pattern.Letters.size();
    auto& bucket = buckets[BucketOf(pattern.Letters)];
    bucket.push_front(std::move(pattern));
    ++count;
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
