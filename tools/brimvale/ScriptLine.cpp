#include "ScriptLine.h"

#include "ScriptError.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

namespace brimvale {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Reads `count` hex digits at text[pos...]; -1 when they are not all there.
long ReadHex(std::string_view text, size_t pos, size_t count) {
    // A truncated escape fails, for example "\x4" at the end of the line, because pos + count runs
    // past the text.
    if (pos + count > text.size()) return -1;
    long value = 0;
    for (size_t k = 0; k < count; ++k) {
        int digit = HexDigit(text[pos + k]);
        if (digit < 0) return -1;
        // Example: "00e9" gives the digits 0, 0, 14 and 9, so the value is ((0*16+0)*16+14)*16+9 =
        // 233.
        value = value * 16 + digit;
    }
    return value;
}

// The escapes that stand for one character.
const char* SimpleEscape(char escape) {
    switch (escape) {
    case '\\':
        return "\\";
    case '"':
        return "\"";
    case 'n':
        return "\n";
    case 'r':
        return "\r";
    case 't':
        return "\t";
    default:
        return nullptr;
    }
}

// Reads a string whose opening quote is at text[pos]; returns the position after its closing
// quote.
size_t ReadString(std::string_view text, size_t pos, ScriptText& out) {
    // Steps past the opening quote.
    ++pos;
    while (pos < text.size()) {
        char c = text[pos];
        if (c == '"') return pos + 1;
        if (c != '\\') {
            // Copies a whole run of plain bytes at once, up to the next quote or backslash, or to
            // the end of the line.
            size_t end = text.find_first_of("\"\\", pos);
            if (end == std::string_view::npos) end = text.size();
            out.AppendBytes(text.substr(pos, end - pos));
            pos = end;
            continue;
        }
        // A backslash as the last character leaves the loop and ends in "string without closing
        // quote".
        if (pos + 1 >= text.size()) break;
        char escape = text[pos + 1];
        pos += 2;
        if (const char* simple = SimpleEscape(escape)) {
            out.AppendBytes(simple);
        } else if (escape == 'x') {
            long value = ReadHex(text, pos, 2);
            if (value < 0) throw ScriptError("\\x needs two hex digits");
            // Appends one raw byte from 0 to 255, not a character.
            out.AppendBytes(std::string(1, static_cast<char>(value)));
            pos += 2;
        } else if (escape == 'u') {
            long value = ReadHex(text, pos, 4);
            if (value < 0) throw ScriptError("\\u needs four hex digits");
            // Appends one UTF-16 code unit.
            out.AppendUnit(static_cast<char16_t>(value));
            pos += 4;
        } else {
            throw ScriptError(std::string("unknown escape \\") + escape);
        }
    }
    throw ScriptError("string without closing quote");
}

} // namespace

ScriptLine::ScriptLine(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    // '#' only counts as a comment when it comes first; later on a line it is just part of a word.
    if (pos < text.size() && text[pos] == '#') return;

    while (pos < text.size()) {
        Token token;
        if (text[pos] == '"') {
            token.IsString = true;
            pos = ReadString(text, pos, token.Text);
            // Something glued to a closing quote, such as "a"b, is rejected rather than split into
            // two tokens.
            if (pos < text.size() && !IsBlank(text[pos])) throw ScriptError("blank expected after a string");
        } else {
            size_t end = pos;
            while (end < text.size() && !IsBlank(text[end])) {
                // A word may not contain a quote, so ab"c" is an error rather than a word and a
                // string.
                if (text[end] == '"') throw ScriptError("quote inside a word");
                ++end;
            }
            token.Word = std::string(text.substr(pos, end - pos));
            pos = end;
        }
        Tokens.push_back(std::move(token));
        while (pos < text.size() && IsBlank(text[pos]))
            ++pos;
    }
}

bool ScriptLine::NextIsWord(std::string_view word) const {
    // Only a bare word matches, so the string "null" is not the word null.
    return !AtEnd() && !Tokens[Next].IsString && Tokens[Next].Word == word;
}

bool ScriptLine::NextIsString() const {
    return !AtEnd() && Tokens[Next].IsString;
}

const ScriptLine::Token& ScriptLine::Peek(std::string_view what) const {
    if (AtEnd()) throw ScriptError("missing " + std::string(what));
    return Tokens[Next];
}

std::string ScriptLine::Describe(const Token& token) {
    return token.IsString ? std::string("a string") : token.Word;
}

std::string ScriptLine::TakeWord(std::string_view what) {
    const Token& token = Peek(what);
    if (token.IsString) throw ScriptError("expected " + std::string(what) + ", found a string");
    // Next moves on only after the type check has passed.
    ++Next;
    return token.Word;
}

ScriptText ScriptLine::TakeString(std::string_view what) {
    const Token& token = Peek(what);
    if (!token.IsString) throw ScriptError("expected " + std::string(what) + ", found " + token.Word);
    ++Next;
    return token.Text;
}

int32_t ScriptLine::TakeInteger(std::string_view what) {
    std::string word = TakeWord(what);
    int32_t value = 0;
    if (!ParseInteger(word, value)) throw ScriptError("expected " + std::string(what) + ", found " + word);
    return value;
}

bool ScriptLine::TakeChoice(std::string_view yes, std::string_view no, std::string_view what) {
    std::string word = TakeWord(what);
    if (word == yes) return true;
    if (word == no) return false;
    throw ScriptError("expected " + std::string(what) + ", found " + word);
}

void ScriptLine::ExpectEnd() const {
    if (AtEnd()) return;
    throw ScriptError("unexpected token at the end of the line: " + Describe(Tokens[Next]));
}

bool ScriptLine::ParseInteger(std::string_view word, int32_t& value) {
    const char* begin = word.data();
    const char* end = word.data() + word.size();
    // "+5" is rejected. "5x" fails the stop == end test. Values outside int32 give an error from
    // from_chars.
    if (begin != end && *begin == '+') return false;
    auto [stop, error] = std::from_chars(begin, end, value);
    return error == std::errc() && stop == end;
}

bool ScriptLine::ParseReal(std::string_view word, double& value) {
    // A real is written with a point, so that 10 stays an integer and 10.0 is a real.
    if (word.find('.') == std::string_view::npos) return false;
    std::string text(word);
    // Rejects inf, nan, hex forms and leading blanks, which strtod would otherwise accept. For
    // example "10." is read as 10.0 and "1.5e3" as 1500.0.
    if (text.find_first_not_of("+-0123456789.eE") != std::string::npos) return false;
    char* stop = nullptr;
    errno = 0;
    value = std::strtod(text.c_str(), &stop);
    // Fails when strtod stops early (as with "1.2.3") or reports a range error through errno.
    return stop == text.c_str() + text.size() && errno == 0;
}

} // namespace brimvale
