// Built-ins on numbers.
#include "host/Errors.h"
#include "macro/BuiltinEntries.h"
#include "macro/MacroNumbers.h"
#include "macro/UserFunction.h"
#include "text/NumberFields.h"
#include "text/TextRules.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace brimvale::builtins {

namespace {

// str and realtostr write at most this many decimals.
constexpr int MaxDecimals = 30;

[[noreturn]] void InvalidOperation() {
    throw BrimvaleError(std::string("Invalid floating point operation"), "EInvalidOp");
}

// Single precision has a smaller range; beyond it the value becomes an infinity instead of
// an undefined conversion.
float ToSingle(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    if (value > FLT_MAX) return std::numeric_limits<float>::infinity();
    if (value < -FLT_MAX) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// Infinities and NaN have no digits; they are written as in the conversion to text.
std::u16string FixedText(double value, int decimals) {
    if (!std::isfinite(value)) return FormatScientific(value);
    const std::string digits = FormatDecimal(value, decimals);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace

void Abs(const UserFunction& call, BasicWert& result) {
    const BasicWert value = call.ArgValue(1);
    switch (value.Kind) {
    case WertKind::Integer:
        // -2147483648 has no positive counterpart and stays.
        result.SetInteger(value.Integer < 0 ? static_cast<int32_t>(-static_cast<int64_t>(value.Integer))
                                            : value.Integer);
        return;
    case WertKind::Real:
        result.SetReal(std::fabs(value.Real));
        return;
    case WertKind::Text:
        break;
    }
    // Read with "." as the decimal point only; blanks and control characters around it count
    // nothing.
    double number = 0;
    if (!ReadStrictNumber(TrimControls(value.Text), number))
        throw BrimvaleError(u"\"" + value.Text + u"\" is an invalid float", "EConvertError");
    result.SetReal(std::fabs(number));
}

void Sqr(const UserFunction& call, BasicWert& result) {
    const double x = call.ArgReal(1);
    if (x < 0) InvalidOperation();
    result.SetReal(std::sqrt(x));
}

void Ln(const UserFunction& call, BasicWert& result) {
    const double x = call.ArgReal(1);
    if (!(x > 0)) InvalidOperation();
    result.SetReal(std::log(x));
}

void Exp(const UserFunction& call, BasicWert& result) {
    result.SetReal(std::exp(call.ArgReal(1)));
}

void Round(const UserFunction& call, BasicWert& result) {
    result.SetInteger(RoundToInt32(call.ArgReal(1)));
}

// Works in single precision throughout, so 2.345 (2.3450000286 as a single, times 100 exactly
// 234.5 as a single) rounds to 2.34 like a hand calculation; in double precision 2.345 lies a
// little above 2.345 and would round to 2.35.
void Round2(const UserFunction& call, BasicWert& result) {
    const float hundredfold = ToSingle(call.ArgReal(1)) * 100.0f;
    const auto hundredths = static_cast<float>(RoundHalfEven(hundredfold));
    result.SetReal(static_cast<double>(hundredths / 100.0f));
}

void Not(const UserFunction& call, BasicWert& result) {
    result.SetInteger(call.ArgValue(1).IsTrue() ? 0 : 1);
}

void IsNum(const UserFunction& call, BasicWert& result) {
    double number = 0;
    result.SetInteger(ReadStrictNumber(call.ArgText(1), number) ? 1 : 0);
}

void Str(const UserFunction& call, BasicWert& result) {
    const double x = call.ArgReal(1);
    const int decimals = std::clamp(call.ArgInt(2), 0, MaxDecimals);
    result.SetText(FixedText(x, decimals));
}

void RealToStr(const UserFunction& call, BasicWert& result) {
    double x = call.ArgReal(1);
    const int decimals = std::clamp(call.ArgInt(2), 0, MaxDecimals);
    const double scale = std::pow(10.0, decimals);
    const double scaled = x * scale;
    if (std::isfinite(scaled)) x = std::trunc(scaled) / scale;
    result.SetText(FixedText(x, decimals));
}

} // namespace brimvale::builtins
