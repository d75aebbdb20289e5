// Builds the library's "pattern.dat" from a hyphenation dictionary of the host's hyphenation
// library: the dictionary's first line names its character set, the last level of its patterns
// holds the word patterns (an earlier level, when present, splits compound words and is not
// taken). Every output line is one pattern in UTF-8, digits between its letters.
//
// The dictionary's patterns are written for an evaluation that at each letter applies only the
// longest pattern prefix ending there; the library applies every pattern that occurs in the word.
// Where the two differ, an extra pattern with an even weight blocks the break that the longer
// prefix would have hidden, so the library never breaks where the dictionary does not allow it.
//
// Usage: make-pattern-file DICTIONARY OUTPUT
#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using Letters = std::u32string;
using Weights = std::vector<int>; // one per gap: before the first letter ... after the last

struct Patterns {
    std::map<Letters, Weights> ByLetters;
};

std::string Trim(const std::string& text) {
    size_t begin = 0, end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ')
        ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ')
        --end;
    return text.substr(begin, end - begin);
}

class Decoder {
  public:
    explicit Decoder(const std::string& charset) : handle(iconv_open("UTF-32LE", charset.c_str())) {
        if (handle == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("unknown character set " + charset);
    }
    ~Decoder() { iconv_close(handle); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    std::u32string Decode(const std::string& bytes) {
        std::string input = bytes;
        std::vector<char> output(input.size() * 4 + 4);
        char* in = input.data();
        size_t inLeft = input.size();
        char* out = output.data();
        size_t outLeft = output.size();
        if (iconv(handle, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
            throw std::runtime_error("cannot decode the line \"" + bytes + "\"");
        std::u32string text;
        for (const char* p = output.data(); p + 4 <= out; p += 4) {
            const auto* b = reinterpret_cast<const unsigned char*>(p);
            text.push_back(
                static_cast<char32_t>(b[0] | b[1] << 8 | b[2] << 16 | static_cast<unsigned>(b[3]) << 24));
        }
        return text;
    }

  private:
    iconv_t handle;
};

std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool IsKeywordOrComment(const std::string& line) {
    if (line.empty() || line[0] == '%' || line[0] == '#') return true;
    // Settings such as LEFTHYPHENMIN 2, NOHYPHEN -, NEXTLEVEL are upper-case words.
    return line[0] >= 'A' && line[0] <= 'Z';
}

// The patterns of the dictionary's last level.
Patterns ReadDictionary(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot open " + path);
    std::string line;
    std::getline(file, line);
    Decoder decoder(Trim(line));
    Patterns patterns;
    while (std::getline(file, line)) {
        line = Trim(line);
        if (line == "NEXTLEVEL") {
            patterns.ByLetters.clear();
            continue;
        }
        // Non-standard hyphenation ("ck/k=k") has no place in a plain pattern table.
        if (IsKeywordOrComment(line) || line.find_first_of("/=") != std::string::npos) continue;
        Letters letters;
        Weights weights(1, 0);
        for (char32_t c : decoder.Decode(line)) {
            if (c >= U'0' && c <= U'9') {
                weights.back() = static_cast<int>(c - U'0');
            } else {
                letters.push_back(c);
                weights.push_back(0);
            }
        }
        if (letters.empty()) continue;
        auto [it, added] = patterns.ByLetters.emplace(letters, weights);
        if (!added)
            for (size_t g = 0; g < weights.size(); ++g)
                it->second[g] = std::max(it->second[g], weights[g]);
    }
    return patterns;
}

// For every prefix of a pattern, the weights that applying every pattern ending there gives,
// corrected so that a weight the longest-prefix evaluation would not give can never be odd.
std::map<Letters, Weights> AdjustForEveryOccurrence(const Patterns& patterns, size_t& unblockable) {
    std::set<Letters> prefixes;
    for (const auto& [letters, weights] : patterns.ByLetters)
        for (size_t n = 1; n <= letters.size(); ++n)
            prefixes.insert(letters.substr(0, n));

    std::map<Letters, Weights> result;
    for (const Letters& node : prefixes) {
        const auto own = patterns.ByLetters.find(node);
        Weights applied(node.size() + 1, 0); // what the longest-prefix evaluation applies here
        if (own != patterns.ByLetters.end()) applied = own->second;
        Weights every = applied; // what applying every occurring pattern gives here
        for (size_t start = 1; start < node.size(); ++start) {
            const auto suffix = patterns.ByLetters.find(node.substr(start));
            if (suffix == patterns.ByLetters.end()) continue;
            for (size_t k = 0; k < suffix->second.size(); ++k)
                every[start + k] = std::max(every[start + k], suffix->second[k]);
        }
        bool changed = false;
        for (size_t g = 0; g < every.size(); ++g) {
            if (every[g] == applied[g] || every[g] % 2 == 0) continue;
            if (every[g] == 9) {
                ++unblockable;
                continue;
            }
            ++every[g];
            changed = true;
        }
        if (own != patterns.ByLetters.end() || changed) result.emplace(node, every);
    }
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make-pattern-file DICTIONARY OUTPUT\n";
        return 2;
    }
    try {
        const Patterns patterns = ReadDictionary(argv[1]);
        if (patterns.ByLetters.empty()) throw std::runtime_error(std::string("no patterns in ") + argv[1]);
        size_t unblockable = 0;
        const auto adjusted = AdjustForEveryOccurrence(patterns, unblockable);
        if (unblockable > 0)
            std::cerr << "make-pattern-file: " << unblockable << " weights of 9 could not be blocked\n";
        const std::string temporary = std::string(argv[2]) + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            for (const auto& [letters, weights] : adjusted) {
                std::string line;
                for (size_t i = 0; i <= letters.size(); ++i) {
                    if (weights[i] != 0) line += static_cast<char>('0' + weights[i]);
                    if (i < letters.size()) line += Utf8(letters[i]);
                }
                out << line << '\n';
            }
            if (!out) throw std::runtime_error(std::string("cannot write ") + temporary);
        }
        if (std::rename(temporary.c_str(), argv[2]) != 0)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "make-pattern-file: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
