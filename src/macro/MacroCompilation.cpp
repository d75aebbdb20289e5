/*
 * Turns a macro's source into a BasicProgramm. The constructor stores the source as UTF-8, one
 * line feed per line, and notes each line's byte length. Compile then runs the generated parser,
 * which pulls tokens through NextToken and calls the node methods below. Every node is kept in
 * `nodes` and referred to by its index; combining methods take their operands out by handle and
 * keep the new node, so the root ends up holding the tree. Errors go through Fail, which records a
 * positioned message and throws Failure, caught in Compile.
 */
#include "macro/MacroCompilation.h"

#include "host/Errors.h"
#include "macro/AsciiCase.h"
#include "macro/BasProg.h"
#include "macro/BasicConstant.h"
#include "macro/BasicProgramm.h"
#include "macro/ForStmt.h"
#include "macro/IfStmt.h"
#include "macro/LetStmt.h"
#include "macro/MacroNumbers.h"
#include "macro/MacroScanner.h"
#include "macro/NegOp.h"
#include "macro/ReadVar.h"
#include "macro/UserFunction.h"
#include "macro/WhileStmt.h"
#include "macro/xCall.h"
#include "text/TextRules.h"
#include "text/Unicode.h"

#include <algorithm>
#include <limits>

// The generated parser.
int macroparse(brimvale::MacroCompilation& compilation);

namespace brimvale {

namespace {

// Lines end at CR, LF or CR LF; a terminator at the very end does not start another line.
std::vector<std::u16string_view> SplitLines(std::u16string_view source) {
    std::vector<std::u16string_view> lines;
    size_t start = 0;
    while (start < source.size()) {
        size_t end = source.find_first_of(u"\r\n", start);
        if (end == std::u16string_view::npos) {
            lines.push_back(source.substr(start));
            break;
        }
        lines.push_back(source.substr(start, end - start));
        start = end + 1;
        // A CR followed directly by LF counts as one terminator, so "a\r\nb" gives "a" and "b",
        // while "a\n\nb" gives an empty line between them.
        if (source[end] == u'\r' && start < source.size() && source[start] == u'\n') ++start;
    }
    return lines;
}

std::u16string Quoted(std::u16string_view text) {
    return u"\"" + std::u16string(text) + u"\"";
}

// The token text a message shows: over-long tokens are cut, so that a runaway string literal
// does not make the message as long as itself.
constexpr size_t ShownTokenLength = 40;

} // namespace

MacroCompilation::MacroCompilation(std::u16string_view source, const BuiltinRegistry& builtins)
    : builtins(builtins) {
    for (std::u16string_view lineText : SplitLines(source)) {
        std::string bytes = Utf16ToUtf8(lineText);
        // Lengths are counted in UTF-8 bytes, so a line of 1100 two-byte characters counts as 2200
        // and exceeds MaxLineLength.
        lineLengths.push_back(bytes.size());
        text += bytes;
        text += '\n';
    }
}

MacroCompilation::~MacroCompilation() = default;

std::unique_ptr<BasicProgramm> MacroCompilation::Compile() {
    try {
        if (text.size() > static_cast<size_t>(std::numeric_limits<int>::max() / 2))
            Fail(u"source text too long");
        EnterLine();
        if (!pendingFailure.empty()) FailWith(pendingFailure);
        MacroScanner reader(*this, text);
        // The parser reaches the scanner through NextToken, so the pointer is set only while
        // `reader` lives and is cleared on every way out.
        scanner = &reader;
        const int status = macroparse(*this);
        scanner = nullptr;
        // A nonzero parser status, or a parse that never called Finish, gives no program.
        if (status != 0 || root == NoNode) return nullptr;
    } catch (const Failure&) {
        scanner = nullptr;
        return nullptr;
    } catch (...) {
        scanner = nullptr;
        throw;
    }
    // The variables move into the program together with the tree; moving the vector of unique_ptr
    // keeps each BasVar at its address, which LetStmt and ForStmt hold by reference.
    return std::make_unique<BasicProgramm>(Take<BasicFunction>(root), std::move(variables));
}

// --- scanner ----------------------------------------------------------------------------------

void MacroCompilation::EnterLine() {
    // `line` starts at 1, so index is zero-based. Only the first too-long line is recorded, and it
    // is thrown at the next TokenValue, not at once.
    const size_t index = static_cast<size_t>(line - 1);
    if (pendingFailure.empty() && index < lineLengths.size() && lineLengths[index] > MaxLineLength) {
        pendingFailure = Format(u"line too long (more than " + DecimalText(MaxLineLength) + u" bytes)");
    }
}

void MacroCompilation::Consume(const char* consumed, size_t length) {
    // The position follows the reading of a line-oriented scanner: a line is entered when its
    // first character is read, so after a line feed the position stays at the old line's end.
    for (size_t i = 0; i < length; ++i) {
        if (atLineEnd) {
            atLineEnd = false;
            ++line;
            column = 1;
            EnterLine();
        }
        ++column;
        if (consumed[i] == '\n') atLineEnd = true;
    }
}

// Keeps the matched bytes and their class for TokenValue and for the token shown in messages.
void MacroCompilation::Scanned(const char* scanned, size_t length, TokenClass kind) {
    tokenText.assign(scanned, length);
    tokenClass = kind;
}

int MacroCompilation::TokenValue() {
    // A long line that EnterLine recorded during this match fails here, before the token itself is
    // checked.
    if (!pendingFailure.empty()) FailWith(pendingFailure);
    if (tokenText.size() > MaxTokenLength)
        Fail(u"token too long (more than " + DecimalText(MaxTokenLength) + u" bytes)");
    switch (tokenClass) {
    case TokenClass::Identifier:
        return Keep(std::make_unique<BasicConstant>(BasicWert::FromText(Utf8ToUtf16(tokenText))));
    case TokenClass::Integer: {
        int64_t value = 0;
        // Digits are summed in 64 bits and checked after each one, so "2147483647" passes while
        // "2147483648" throws. The BrimvaleError is not a Failure, so it leaves Compile.
        for (char digit : tokenText) {
            value = value * 10 + (digit - '0');
            if (value > std::numeric_limits<int32_t>::max())
                throw BrimvaleError("\"" + tokenText + "\" is an invalid integer", "EConvertError");
        }
        return Keep(std::make_unique<BasicConstant>(BasicWert::FromInteger(static_cast<int32_t>(value))));
    }
    case TokenClass::Real: {
        double value = 0;
        // When ReadStrictNumber does not accept the text, a conversion error leaves Compile, as an
        // over-large integer does.
        if (!ReadStrictNumber(Utf8ToUtf16(tokenText), value))
            throw BrimvaleError("\"" + tokenText + "\" is an invalid float", "EConvertError");
        return Keep(std::make_unique<BasicConstant>(BasicWert::FromReal(value)));
    }
    case TokenClass::String: {
        std::string bytes;
        // Skips the opening and closing quote. For the token 'it''s' the loop copies the first
        // quote of the doubled pair, steps over the second, and yields it's.
        for (size_t i = 1; i + 1 < tokenText.size(); ++i) {
            bytes += tokenText[i];
            if (tokenText[i] == '\'') ++i; // '' stands for one '
        }
        return Keep(std::make_unique<BasicConstant>(BasicWert::FromText(Utf8ToUtf16(bytes))));
    }
    case TokenClass::Plain:
    case TokenClass::End:
        break;
    }
    // Plain tokens and the end carry no value.
    return NoNode;
}

// --- messages ---------------------------------------------------------------------------------

std::u16string MacroCompilation::Format(std::u16string_view specific) const {
    // A token over MaxTokenLength is cut to its first 40 bytes plus "...", while a token of up to
    // 1024 bytes is shown whole. A message reads like: line:3, col:7: nesting too deep at "x".
    std::string shown = tokenText;
    if (shown.size() > MaxTokenLength) shown = shown.substr(0, ShownTokenLength) + "...";
    return u"line:" + DecimalText(line) + u", col:" + DecimalText(column) + u": " + std::u16string(specific) +
           u" at " + Quoted(Utf8ToUtf16(shown)) + u".";
}

void MacroCompilation::Fail(std::u16string_view specific) {
    FailWith(Format(specific));
}

void MacroCompilation::FailWith(std::u16string formatted) {
    message = std::move(formatted);
    throw Failure{};
}

void MacroCompilation::SyntaxError(std::string_view parserMessage) {
    // The parser reports its full stack as running out of memory.
    if (parserMessage == "memory exhausted") parserMessage = "yyparse stack overflow";
    // This only records the message; unlike Fail it does not throw, so control returns to the
    // parser.
    message = Format(Utf8ToUtf16(parserMessage));
}

// --- nodes ------------------------------------------------------------------------------------

int MacroCompilation::NextToken(int& value) {
    return scanner->Next(value);
}

int MacroCompilation::Keep(std::unique_ptr<BasicFunction> node) {
    // Depth is checked as each node is kept, so a tree higher than 1000 levels fails at the node
    // that crosses the limit. The handle is the node's index, which stays valid because slots are
    // only emptied, never erased.
    if (node && node->Depth() > MaxNesting) Fail(u"nesting too deep");
    nodes.push_back(std::move(node));
    return static_cast<int>(nodes.size() - 1);
}

template <class T> std::unique_ptr<T> MacroCompilation::Take(int handle) {
    if (handle == NoNode) return nullptr;
    // Releasing leaves a null slot, so each handle can be taken only once. The static_cast needs
    // the grammar to pass a handle whose node really is a T.
    return std::unique_ptr<T>(static_cast<T*>(nodes[static_cast<size_t>(handle)].release()));
}

std::u16string MacroCompilation::TakeName(int identifier) {
    // The identifier's constant is not needed once its name is known.
    return Take<BasicConstant>(identifier)->Value.Text;
}

void MacroCompilation::Finish(int list) {
    root = list;
}

int MacroCompilation::EmptyList() {
    return Keep(std::make_unique<BasProg>());
}

int MacroCompilation::ListOf(int item) {
    auto list = std::make_unique<BasProg>();
    // NoNode items, such as a declaration, are left out of the list.
    if (item != NoNode) list->Append(Take<BasicFunction>(item));
    return Keep(std::move(list));
}

int MacroCompilation::Append(int list, int item) {
    // The old list is taken and kept again under a new handle, so from here on only the returned
    // handle is valid.
    auto items = Take<BasProg>(list);
    if (item != NoNode) items->Append(Take<BasicFunction>(item));
    return Keep(std::move(items));
}

void MacroCompilation::Declare(int identifiers) {
    auto names = Take<BasProg>(identifiers)->TakeItems();
    for (auto identifier = names.rbegin(); identifier != names.rend(); ++identifier) {
        // Names are upper-cased before the check, so "var a, A", or a name declared again in a
        // later var list, fails as a duplicate definition.
        std::u16string name = UpperAscii(static_cast<BasicConstant&>(**identifier).Value.Text);
        for (const auto& variable : variables)
            if (variable->Name == name) Fail(u"duplicate definition: " + Quoted(name));
        variables.push_back(std::make_unique<BasVar>(std::move(name)));
    }
}

BasVar& MacroCompilation::Variable(const std::u16string& written) {
    const std::u16string name = UpperAscii(written);
    for (const auto& variable : variables)
        if (variable->Name == name) return *variable;
    // The lookup ignores ASCII case, while the message quotes the name as it was written.
    Fail(u"undefined var: " + Quoted(written));
}

int MacroCompilation::Let(int identifier, int first, int second, int value) {
    // The variable is resolved before the other handles are taken; if it fails, the untaken nodes
    // stay in `nodes` and are freed with the compilation.
    BasVar& variable = Variable(TakeName(identifier));
    return Keep(std::make_unique<LetStmt>(variable, Take<BasicFunction>(first), Take<BasicFunction>(second),
                                          Take<BasicFunction>(value)));
}

int MacroCompilation::For(int identifier, int start, int end, int body) {
    BasVar& variable = Variable(TakeName(identifier));
    return Keep(std::make_unique<ForStmt>(variable, Take<BasicFunction>(start), Take<BasicFunction>(end),
                                          Take<BasicFunction>(body)));
}

int MacroCompilation::If(int condition, int thenPart, int elsePart) {
    return Keep(std::make_unique<IfStmt>(Take<BasicFunction>(condition), Take<BasicFunction>(thenPart),
                                         Take<BasicFunction>(elsePart)));
}

int MacroCompilation::While(int condition, int body) {
    return Keep(std::make_unique<WhileStmt>(Take<BasicFunction>(condition), Take<BasicFunction>(body)));
}

int MacroCompilation::Builtin(int identifier, int arguments, CallKind kind) {
    // The registry is searched by lower-cased name, argument count and call kind together, and the
    // message names both name and count, e.g. "undefined function "sum/3"". A missing argument
    // list counts as 0.
    const std::u16string name = LowerAscii(TakeName(identifier));
    auto list = Take<BasProg>(arguments);
    const auto count = static_cast<int32_t>(list ? list->Count() : 0);
    const BasFunctionDef* entry = builtins.Find(name, count, kind);
    if (!entry) {
        Fail((kind == CallKind::Procedure ? u"undefined procedure " : u"undefined function ") +
             Quoted(name + u"/" + DecimalText(count)));
    }
    std::vector<std::unique_ptr<BasicFunction>> items;
    if (list) items = list->TakeItems();
    return Keep(std::make_unique<UserFunction>(*entry, std::move(items)));
}

int MacroCompilation::Procedure(int identifier, int arguments) {
    return Builtin(identifier, arguments, CallKind::Procedure);
}

int MacroCompilation::Function(int identifier, int arguments) {
    return Builtin(identifier, arguments, CallKind::Function);
}

int MacroCompilation::Call(int resultIdentifier, int functionIdentifier, int arguments) {
    // The result variable must be declared, so an undeclared one fails with "undefined var" before
    // the function is looked up.
    BasVar& result = Variable(TakeName(resultIdentifier));
    const std::u16string name = LowerAscii(TakeName(functionIdentifier));
    auto list = Take<BasProg>(arguments);
    const auto count = list ? list->Count() : 0;
    auto found =
        std::find_if(programFunctions.begin(), programFunctions.end(), [&](const ProgramFunction& f) {
            return f.Name == name && f.Parameters.size() == count;
        });
    if (found == programFunctions.end())
        Fail(u"undefined function " + Quoted(name + u"/" + DecimalText(static_cast<int64_t>(count))));
    std::vector<std::unique_ptr<BasicFunction>> items;
    if (list) items = list->TakeItems();
    return Keep(std::make_unique<xCall>(result, *found, std::move(items)));
}

int MacroCompilation::Negate(int operand) {
    return Keep(std::make_unique<NegOp>(Take<BasicFunction>(operand)));
}

int MacroCompilation::Binary(BinOpCode code, int left, int right) {
    return Keep(BinOp::Make(code, Take<BasicFunction>(left), Take<BasicFunction>(right)));
}

int MacroCompilation::Read(int identifier, int first, int second) {
    BasVar& variable = Variable(TakeName(identifier));
    // NoNode index handles become null pointers through Take.
    return Keep(std::make_unique<ReadVar>(variable, Take<BasicFunction>(first), Take<BasicFunction>(second)));
}

} // namespace brimvale
