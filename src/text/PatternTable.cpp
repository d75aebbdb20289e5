#include "text/PatternTable.h"

#include "text/FileStream.h"
#include "text/TextRules.h"
#include "text/Unicode.h"

#include <glib.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>

namespace brimvale {

namespace {

// The file's bytes, or nothing when it cannot be read.
std::string ReadWholeFile(const std::string& path) {
    std::string content;
    try {
        FileStream file(path, FileMode::Read);
        content.resize(file.RemainingHint() + 1);
        size_t filled = 0;
        for (size_t got; (got = file.Read(reinterpret_cast<uint8_t*>(content.data()) + filled,
                                          content.size() - filled)) > 0;) {
            filled += got;
            if (filled == content.size()) content.resize(content.size() * 2);
        }
        content.resize(filled);
    } catch (const std::exception&) {
        content.clear();
    }
    return content;
}

// Reads a pattern line of ASCII and two-byte UTF-8 sequences, which is what pattern files hold,
// as ParsePattern reads its UTF-16 form, without converting the line first. Nothing for any other
// line, which goes through the general conversion.
std::optional<bool> ParseSimpleUtf8(std::string_view line, Pattern& pattern) {
    // Trimmed as TrimControls trims: the units up to blank, all of them single bytes.
    while (!line.empty() && static_cast<uint8_t>(line.front()) <= ' ')
        line.remove_prefix(1);
    while (!line.empty() && static_cast<uint8_t>(line.back()) <= ' ')
        line.remove_suffix(1);
    // Most patterns have few letters, which the string holds without an allocation of its own.
    pattern.Letters.clear();
    pattern.Digits.reserve(line.size() + 1);
    pattern.Digits.assign(1, 0);
    for (size_t i = 0; i < line.size(); ++i) {
        const auto byte = static_cast<uint8_t>(line[i]);
        char16_t unit;
        if (byte < 0x80) {
            if (byte >= '0' && byte <= '9') {
                pattern.Digits.back() = static_cast<uint8_t>(byte - '0');
                continue;
            }
            unit = byte >= 'A' && byte <= 'Z' ? static_cast<char16_t>(byte + 32) : byte;
        } else {
            if (byte < 0xC2 || byte > 0xDF || i + 1 == line.size()) return std::nullopt;
            const auto next = static_cast<uint8_t>(line[++i]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            unit = LowerCaseLetter(static_cast<char16_t>((byte & 0x1F) << 6 | (next & 0x3F)));
        }
        pattern.Letters.push_back(unit);
        pattern.Digits.push_back(0);
    }
    return !pattern.Letters.empty();
}

} // namespace

char16_t LowerCaseLetter(char16_t unit) {
    if (unit < 0x80) return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
    if (unit >= 0xD800 && unit <= 0xDFFF) return unit; // halves of a pair keep their meaning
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

PatternTable::PatternTable() {
    Clear();
}

void PatternTable::Clear() {
    patterns.clear();
    growing.assign(1, GrowingNode{0, NoNode, NoNode, NoNode, nullptr});
    maxLength = 0;
    treeStale = true;
}

void PatternTable::Insert(Pattern pattern) {
    patterns.push_back(std::move(pattern));
    Add(patterns.back());
}

void PatternTable::Add(const Pattern& pattern) {
    if (pattern.Letters.size() > maxLength) maxLength = pattern.Letters.size();
    uint32_t node = Root;
    for (char16_t unit : pattern.Letters) {
        // Pattern files are sorted, so a pattern mostly continues along the newest children or
        // adds a child after them: the last child is looked at first.
        const uint32_t last = growing[node].LastChild;
        if (last != NoNode && growing[last].Letter == unit) {
            node = last;
            continue;
        }
        uint32_t before = last;
        uint32_t child = NoNode;
        if (last == NoNode || growing[last].Letter > unit) {
            before = NoNode;
            child = growing[node].FirstChild;
            while (child != NoNode && growing[child].Letter < unit) {
                before = child;
                child = growing[child].NextSibling;
            }
        }
        if (child == NoNode || growing[child].Letter != unit) {
            const auto added = static_cast<uint32_t>(growing.size());
            growing.push_back(GrowingNode{unit, NoNode, NoNode, child, nullptr});
            (before == NoNode ? growing[node].FirstChild : growing[before].NextSibling) = added;
            if (child == NoNode) growing[node].LastChild = added;
            child = added;
        }
        node = child;
    }
    growing[node].Newest = &pattern;
    treeStale = true;
}

void PatternTable::LayOutTree() const {
    // Breadth first: the children of each node are numbered one after the other, so the children
    // of node n are the nodes from firstChild[n] up to firstChild[n + 1].
    const size_t count = growing.size();
    std::vector<uint32_t> order;
    order.reserve(count);
    order.push_back(Root);
    nodeLetter.resize(count);
    firstChild.resize(count + 1);
    nodePattern.resize(count);
    for (size_t i = 0; i < order.size(); ++i) {
        const GrowingNode& node = growing[order[i]];
        nodeLetter[i] = node.Letter;
        nodePattern[i] = node.Newest;
        firstChild[i] = static_cast<uint32_t>(order.size());
        for (uint32_t child = node.FirstChild; child != NoNode; child = growing[child].NextSibling)
            order.push_back(child);
    }
    firstChild[count] = static_cast<uint32_t>(count);
    treeStale = false;
}

const Pattern* PatternTable::Find(std::u16string_view letters) const {
    uint32_t node = Root;
    for (char16_t unit : letters)
        if (!(node = Child(node, unit))) return nullptr;
    return PatternAt(node);
}

bool PatternTable::ParsePattern(std::u16string_view line, Pattern& pattern) {
    pattern.Letters.clear();
    pattern.Digits.assign(1, 0);
    for (char16_t unit : TrimControls(line)) {
        unit = LowerCaseLetter(unit);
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
    const std::string content = ReadWholeFile(path);
    // Every node but the root adds a letter, so the file's length bounds the tree.
    growing.reserve(content.size() + 1);
    for (std::string_view rest = content; !rest.empty();) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        // Read straight into the table's new entry, which is dropped again for a line without
        // letters.
        Pattern& pattern = patterns.emplace_back();
        std::optional<bool> hasLetters = ParseSimpleUtf8(line, pattern);
        if (!hasLetters) hasLetters = ParsePattern(Utf8ToUtf16(line), pattern);
        if (*hasLetters)
            Add(pattern);
        else
            patterns.pop_back();
    }
}

} // namespace brimvale
