// One line of a host script split into tokens (bare words and quoted strings), read front to
// back by the runner. Every reading function throws ScriptError when the line does not fit.
#pragma once

#include "ScriptText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

class ScriptLine {
  public:
    // Blank lines and comment lines give a line without tokens.
    explicit ScriptLine(std::string_view text);

    bool IsEmpty() const { return Tokens.empty(); }
    bool AtEnd() const { return Next >= Tokens.size(); }
    bool NextIsWord(std::string_view word) const;
    bool NextIsString() const;

    // `what` names what is expected, for the message: "a string", "the form id", ...
    std::string TakeWord(std::string_view what);
    ScriptText TakeString(std::string_view what);
    int32_t TakeInteger(std::string_view what);
    // Reads one of two words; true for `yes`. `what` names both, e.g. "ok or fail".
    bool TakeChoice(std::string_view yes, std::string_view no, std::string_view what);
    void ExpectEnd() const;

    // Readings of a single word, for callers that look at a word before deciding.
    static bool ParseInteger(std::string_view word, int32_t& value);
    static bool ParseReal(std::string_view word, double& value);

  private:
    struct Token {
        bool IsString = false;
        std::string Word;
        ScriptText Text;
    };

    const Token& Peek(std::string_view what) const;
    static std::string Describe(const Token& token);

    std::vector<Token> Tokens;
    size_t Next = 0;
};

} // namespace brimvale
