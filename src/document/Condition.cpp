/*
 * Splits, rebuilds and evaluates condition texts. ParseCondition takes the quoted value first,
 * then the last blank-separated word of what precedes the quote as the operator, and the rest,
 * stripped of angle brackets, as the field, replaced by a known field's key where one matches.
 * EvaluateCondition resolves that field like a placeholder and compares it with the value after
 * upper-casing, padding both with zeros when the value reads as an integer.
 */
#include "document/Condition.h"

#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "text/NumberFields.h"
#include "text/TextRules.h"

#include <algorithm>

namespace brimvale {

namespace {

// The comparison value is read up to its closing quote but never beyond this many units.
constexpr size_t MaxValueLength = 255;

void PadLeftWithZeros(std::u16string& text, size_t length) {
    if (text.size() < length) text.insert(0, length - text.size(), u'0');
}

} // namespace

ConditionParts ParseCondition(std::u16string_view text) {
    ConditionParts parts;
    std::u16string_view rest = TrimControls(text);
    if (rest.empty()) return parts;

    // Example: «<Note> >= "3"» gives the value 3 and leaves «<Note> >=», whose last blank splits
    // off ">=" and leaves the field Note.
    const size_t quote = rest.find(u'"');
    if (quote != std::u16string_view::npos) {
        std::u16string_view value = rest.substr(quote + 1);
        // Without a closing quote find returns npos and the value runs to the end of the text.
        value = value.substr(0, value.find(u'"'));
        parts.Value = value.substr(0, MaxValueLength);
        rest = rest.substr(0, quote);
    }

    rest = TrimControls(rest);
    // Without a blank the whole rest is the field and the operator stays empty, which
    // EvaluateCondition treats as equality.
    const size_t blank = rest.rfind(u' ');
    if (blank != std::u16string_view::npos) {
        parts.Operator = rest.substr(blank + 1);
        rest = rest.substr(0, blank);
    }

    rest = TrimControls(rest);
    if (!rest.empty() && rest.front() == u'<') rest.remove_prefix(1);
    if (!rest.empty() && rest.back() == u'>') rest.remove_suffix(1);
    rest = TrimControls(rest);

    const DBFeld* field = Parameters().FindField(rest);
    // A name the store does not know is kept as typed.
    parts.Field = field ? field->Key : std::u16string(rest);
    return parts;
}

std::u16string BuildCondition(std::u16string_view field, std::u16string_view op, std::u16string_view value) {
    std::u16string text(field);
    text += u' ';
    text += op;
    text += u" \"";
    text += value;
    text += u'"';
    return text;
}

bool EvaluateCondition(std::u16string_view text) {
    if (TrimControls(text).empty()) return true;
    const ConditionParts parts = ParseCondition(text);
    std::u16string actual = ResolvePlaceholder(parts.Field);
    std::u16string expected = parts.Value;

    // Numbers compare by value as long as neither has more digits than the other: 9 against 10
    // compares as 09 against 10.
    int32_t number = 0;
    // Only the expected value has to read as an integer: "abc" against "5" compares "abc" with
    // "005".
    if (ParseIntField(std::u16string_view(expected), number)) {
        const size_t length = std::max(actual.size(), expected.size());
        PadLeftWithZeros(actual, length);
        PadLeftWithZeros(expected, length);
    }

    actual = UpperAscii(actual);
    expected = UpperAscii(expected);
    // The comparison follows code-unit order, so without padding "9" would sort after "10".
    const int order = actual.compare(expected);
    const std::u16string_view op = parts.Operator;
    if (op == u"<>") return order != 0;
    if (op == u">") return order > 0;
    if (op == u">=") return order >= 0;
    if (op == u"<") return order < 0;
    if (op == u"<=") return order <= 0;
    return order == 0;
}

} // namespace brimvale
