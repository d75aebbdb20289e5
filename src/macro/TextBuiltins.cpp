// Built-ins on texts; positions and lengths count UTF-16 code units.
#include "macro/AsciiCase.h"
#include "macro/BuiltinEntries.h"
#include "macro/UserFunction.h"
#include "text/TextRules.h"

#include <algorithm>

namespace brimvale::builtins {

// Counts UTF-16 code units, so a character outside the Basic Multilingual Plane counts as 2.
void Len(const UserFunction& call, BasicWert& result) {
    result.SetInteger(static_cast<int32_t>(call.ArgText(1).size()));
}

void Trim(const UserFunction& call, BasicWert& result) {
    result.SetText(std::u16string(TrimBlanks(call.ArgText(1))));
}

void Lower(const UserFunction& call, BasicWert& result) {
    result.SetText(LowerAscii(call.ArgText(1)));
}

void Upper(const UserFunction& call, BasicWert& result) {
    result.SetText(UpperAscii(call.ArgText(1)));
}

// Start counts from 1, and a start below 1 is taken as 1 without shortening the count, so
// SubStr("abcdef", 0, 2) gives "ab".
void SubStr(const UserFunction& call, BasicWert& result) {
    const std::u16string text = call.ArgText(1);
    const int64_t start = std::max<int64_t>(call.ArgInt(2), 1);
    const int64_t count = call.ArgInt(3);
    // This check keeps start - 1 inside the text, where substr would throw.
    if (count <= 0 || start > static_cast<int64_t>(text.size())) {
        result.SetText(u"");
        return;
    }
    // substr stops at the text's end: SubStr("abcdef", 5, 10) gives "ef".
    result.SetText(text.substr(static_cast<size_t>(start - 1), static_cast<size_t>(count)));
}

} // namespace brimvale::builtins
