// Locale-independent parsing and formatting of decimal numbers and integers, shared by the text
// reader and writer and by the edit fields of the dialogs.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

namespace brimvale {

// Accepted decimal text: optional blanks, an optional sign, digits with at most one decimal
// point ("," and "." both count as one; at least one digit), an optional exponent ("e5",
// "E-3"), optional blanks. Infinity, NaN and values out of range are rejected. The variable is
// set only when the whole text is accepted; the result says whether it was.
bool ParseDecimalField(std::string_view text, double& variable);
bool ParseDecimalField(std::u16string_view text, double& variable);
// As above; values beyond single precision's range are rejected.
bool ParseDecimalField(std::string_view text, float& variable);
bool ParseDecimalField(std::u16string_view text, float& variable);

// Accepted integer text: optional blanks, an optional sign, decimal digits, optional blanks;
// the value must fit into 32 bits. The variable is set only on success.
bool ParseIntField(std::string_view text, int32_t& variable);
bool ParseIntField(std::u16string_view text, int32_t& variable);

// The value with exactly `decimals` places (0 to 30), "." as separator, no grouping, a "-" only
// when the printed digits are not all zero (so never "-0.0"). Rounding starts from the shortest
// decimal form that reads back as the same value of the argument's type, half away from zero:
// 12.25 gives "12.3" and 0.35f gives "0.4" although its binary value lies just below 0.35.
// Infinity and NaN are written as 0.
std::string FormatDecimal(double value, int decimals);
std::string FormatDecimal(float value, int decimals);
template <std::integral T> std::string FormatDecimal(T value, int decimals) {
    return FormatDecimal(static_cast<double>(value), decimals);
}

} // namespace brimvale
