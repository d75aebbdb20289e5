// How the macro language reads numbers from texts, rounds reals to integers and writes reals;
// every function is independent of the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brimvale {

// The nearest whole number, ties to even; NaN and the infinities stay as they are.
double RoundHalfEven(double value);

// Nearest integer, ties to even, of which the low 32 bits are kept. NaN, the infinities and
// values whose magnitude reaches 2^63 give 0, as the processor's own conversion does for them.
int32_t RoundToInt32(double value);

// The strict number reading: leading blanks, an optional sign, digits with "." as decimal
// point (at least one digit), an optional exponent, and nothing after it. Values too large for
// a double do not count as numbers; values too small read as 0.
bool ReadStrictNumber(std::u16string_view text, double& value);

// The tolerant reading of the conversion to real: "," and "." both stand for the decimal point,
// blanks and control characters at both ends do not count, and an empty rest reads as 0.
bool ReadTolerantNumber(std::u16string_view text, double& value);

// A real in the fixed scientific form: a blank or "-", one digit, ".", 16 digits, "E", the
// exponent's sign and three digits. Infinities and NaN are written "+Inf", "-Inf" and "Nan".
std::u16string FormatScientific(double value);

// Decimal digits of an integer, "-" for negatives.
std::u16string DecimalText(int64_t value);

} // namespace brimvale
