/*
 * Implements the macro value's factories, the slower paths of its conversions and the comparison.
 * Integers and reals convert directly. Texts are parsed, strictly for integers and tolerantly for
 * reals, and unreadable text gives 0. Values of mixed kinds compare after both sides are converted
 * to a common numeric kind, so a text is never compared as text against a number.
 */
#include "macro/BasicWert.h"

#include "host/Errors.h"
#include "macro/MacroNumbers.h"

#include <cmath>

namespace brimvale {

namespace {

constexpr double RealTolerance = 1e-5;

int CompareIntegers(int32_t left, int32_t right) {
    return left < right ? -1 : (left > right ? 1 : 0);
}

int CompareReals(double left, double right) {
    // Differences below 1e-5 count as equal: 1.000001 and 1.000009 give 0, while 1.0 and 1.00002
    // give -1. This equality is not transitive.
    if (std::fabs(left - right) < RealTolerance) return 0;
    return left < right ? -1 : 1;
}

} // namespace

BasicWert BasicWert::FromText(std::u16string text) {
    BasicWert value;
    value.SetText(std::move(text));
    return value;
}

BasicWert BasicWert::FromInteger(int32_t number) {
    BasicWert value;
    value.SetInteger(number);
    return value;
}

BasicWert BasicWert::FromReal(double number) {
    BasicWert value;
    value.SetReal(number);
    return value;
}

BasicWert& BasicWert::AssignText(const BasicWert& other) {
    if (this != &other) {
        Kind = other.Kind;
        Text = other.Text;
        Integer = other.Integer;
        Real = other.Real;
    }
    return *this;
}

void BasicWert::SetText(std::u16string text) {
    Kind = WertKind::Text;
    Text = std::move(text);
}

int32_t BasicWert::ConvertToInteger() const {
    switch (Kind) {
    case WertKind::Integer:
        return Integer;
    case WertKind::Real:
        return RoundToInt32(Real);
    case WertKind::Text:
        break;
    }
    double number = 0;
    // A text that is not wholly a number gives 0, e.g. "12abc" gives 0 and not 12.
    return ReadStrictNumber(Text, number) ? RoundToInt32(number) : 0;
}

double BasicWert::ConvertToReal() const {
    switch (Kind) {
    case WertKind::Integer:
        return Integer;
    case WertKind::Real:
        return Real;
    case WertKind::Text:
        break;
    }
    double number = 0;
    return ReadTolerantNumber(Text, number) ? number : 0;
}

std::u16string BasicWert::ToText() const {
    switch (Kind) {
    case WertKind::Integer:
        return DecimalText(Integer);
    case WertKind::Real:
        return FormatScientific(Real);
    case WertKind::Text:
        break;
    }
    return Text;
}

void CheckMacroTextLength(size_t length) {
    // A text of exactly MaxMacroTextLength units passes; one unit more throws.
    if (length > MaxMacroTextLength)
        throw BrimvaleError("Text zu lang (mehr als " + std::to_string(MaxMacroTextLength) + " Zeichen)");
}

int CompareWerte(const BasicWert& left, const BasicWert& right) {
    if (left.Kind == right.Kind) {
        switch (left.Kind) {
        case WertKind::Integer:
            return CompareIntegers(left.Integer, right.Integer);
        case WertKind::Real:
            return CompareReals(left.Real, right.Real);
        case WertKind::Text: {
            const int order = left.Text.compare(right.Text);
            return order < 0 ? -1 : (order > 0 ? 1 : 0);
        }
        }
    }
    // E.g. integer 3 against real 3.000001 compares as reals and gives 0; integer 3 against text
    // "3" compares as integers and also gives 0.
    if (left.Kind == WertKind::Real || right.Kind == WertKind::Real)
        return CompareReals(left.ToReal(), right.ToReal());
    return CompareIntegers(left.ToInteger(), right.ToInteger());
}

} // namespace brimvale
