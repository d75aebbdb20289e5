// One compilation of a macro's source text: the scanner's position and token, the nodes built
// so far (which it owns until they become part of the program, so that a failed compilation
// frees each of them exactly once), the declared variables, and the name resolution the
// grammar actions use.
#pragma once

#include "macro/BasVar.h"
#include "macro/BasicFunction.h"
#include "macro/BinOp.h"
#include "macro/BuiltinRegistry.h"
#include "macro/ProgramFunction.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

class BasicProgramm;
class MacroScanner;

// What kind of token the scanner matched last, as far as the compilation cares.
enum class TokenClass : uint8_t { Plain, Identifier, Integer, Real, String, End };

class MacroCompilation {
  public:
    // Node handles of the grammar; NoNode stands for "none" (no index, no else, a declaration).
    static constexpr int NoNode = -1;
    // The scanner's buffers end here: a longer line or token ends the compilation. Both count
    // the bytes of the UTF-8 text, as the positions in messages do.
    static constexpr size_t MaxLineLength = 2047;
    static constexpr size_t MaxTokenLength = 1024;
    // How high a tree may grow (see BasicFunction::Depth).
    static constexpr int32_t MaxNesting = 1000;

    MacroCompilation(std::u16string_view source, const BuiltinRegistry& builtins);
    ~MacroCompilation();
    MacroCompilation(const MacroCompilation&) = delete;
    MacroCompilation& operator=(const MacroCompilation&) = delete;

    // Scans and parses the source. On failure nullptr, and Message() tells why. An integer
    // literal that does not fit 32 bits is thrown as a conversion error instead.
    std::unique_ptr<BasicProgramm> Compile();
    const std::u16string& Message() const { return message; }

    // --- the scanner's side
    void Consume(const char* text, size_t length);
    void Scanned(const char* text, size_t length, TokenClass kind);
    // Checks the buffer limits and gives the value of the token just scanned (a constant node
    // for identifiers and literals, else NoNode).
    int TokenValue();

    // --- the parser's side
    int NextToken(int& value);
    void SyntaxError(std::string_view parserMessage);
    void Finish(int root);
    int EmptyList();
    int ListOf(int item);
    int Append(int list, int item);
    // Declares the names of a "var" list from the last to the first, as a list read from the
    // right would.
    void Declare(int identifiers);
    int Let(int identifier, int first, int second, int value);
    int For(int identifier, int start, int end, int body);
    int If(int condition, int thenPart, int elsePart);
    int While(int condition, int body);
    int Procedure(int identifier, int arguments);
    int Function(int identifier, int arguments);
    int Call(int resultIdentifier, int functionIdentifier, int arguments);
    int Negate(int operand);
    int Binary(BinOpCode code, int left, int right);
    int Read(int identifier, int first, int second);

  private:
    struct Failure {}; // the message is recorded; unwinds to Compile

    int Keep(std::unique_ptr<BasicFunction> node);
    template <class T> std::unique_ptr<T> Take(int handle);
    std::u16string TakeName(int identifier);
    // Records the message for `specific` at the current position and unwinds.
    [[noreturn]] void Fail(std::u16string_view specific);
    [[noreturn]] void FailWith(std::u16string formatted);
    std::u16string Format(std::u16string_view specific) const;
    BasVar& Variable(const std::u16string& written);
    int Builtin(int identifier, int arguments, CallKind kind);
    void EnterLine();

    const BuiltinRegistry& builtins;
    std::string text;                // UTF-8, every line followed by a line feed
    std::vector<size_t> lineLengths; // in bytes, without the line feed
    MacroScanner* scanner = nullptr;

    int32_t line = 1;
    int32_t column = 1;
    bool atLineEnd = false;
    std::string tokenText;
    TokenClass tokenClass = TokenClass::Plain;
    std::u16string pendingFailure; // formatted; a long line met inside the current match

    std::vector<std::unique_ptr<BasicFunction>> nodes;
    std::vector<std::unique_ptr<BasVar>> variables;
    // Nothing in the language defines a function, so "call" never finds one.
    std::vector<ProgramFunction> programFunctions;
    int root = NoNode;
    std::u16string message;
};

} // namespace brimvale
