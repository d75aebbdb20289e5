/*
 * Reads, rounds and writes numbers for macros without depending on the locale. Both readers scan
 * the text with NumberSyntax into an ASCII copy plus the decimal magnitude of its first
 * significant digit. ConvertAscii then parses that copy with std::from_chars and uses the
 * magnitude to turn an out-of-range result into a failure for overflow or a signed zero for
 * underflow. Rounding is ties-to-even, and reals are written in a fixed 16-decimal scientific
 * layout.
 */
#include "macro/MacroNumbers.h"

#include "text/TextRules.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace brimvale {

namespace {

// 2^63 as a double; at or beyond it, the conversion to int64_t is undefined.
constexpr double TwoTo63 = 9223372036854775808.0;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The number's syntax without leading blanks, converted to ASCII; false when the text is not
// wholly a number.
bool NumberSyntax(std::u16string_view text, std::string& ascii, long& magnitude) {
    size_t i = 0;
    bool negative = false;
    // A sign is allowed only before the digits; a '+' is left out of the ASCII copy because
    // from_chars does not accept a leading plus.
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
    if (negative) ascii += '-';
    size_t integerDigits = 0, fractionDigits = 0;
    long firstSignificant = -1; // position of the first non-zero digit, counted over all digits
    long digitIndex = 0;
    while (i < text.size() && IsDigit(text[i])) {
        if (firstSignificant < 0 && text[i] != u'0') firstSignificant = digitIndex;
        ascii += static_cast<char>(text[i++]);
        ++integerDigits;
        ++digitIndex;
    }
    if (i < text.size() && text[i] == u'.') {
        ascii += '.';
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            if (firstSignificant < 0 && text[i] != u'0') firstSignificant = digitIndex;
            ascii += static_cast<char>(text[i++]);
            ++fractionDigits;
            ++digitIndex;
        }
    }
    // At least one digit is needed overall, so ".5" and "5." are accepted but a lone "." is not.
    if (integerDigits + fractionDigits == 0) return false;
    long exponent = 0;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        ascii += 'e';
        ++i;
        bool minus = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) minus = text[i++] == u'-';
        if (minus) ascii += '-';
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            // The exponent stops growing once it reaches 100000000, which keeps long from
            // overflowing while staying far beyond any double's range.
            if (exponent < 100000000) exponent = exponent * 10 + (text[i] - u'0');
            ascii += static_cast<char>(text[i++]);
            ++exponentDigits;
        }
        if (exponentDigits == 0) return false;
        if (minus) exponent = -exponent;
    }
    if (i != text.size()) return false;
    // Decimal magnitude of the leading significant digit, used to tell overflow from underflow.
    magnitude = firstSignificant < 0 ? 0 : exponent + static_cast<long>(integerDigits) - firstSignificant - 1;
    return true;
}

bool ConvertAscii(const std::string& ascii, long magnitude, double& value) {
    double parsed = 0;
    auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    if (error == std::errc::result_out_of_range) {
        if (magnitude > 0) return false;
        // Out of range with a magnitude of 0 or less can only be underflow; the zero keeps the
        // text's sign.
        value = ascii.front() == '-' ? -0.0 : 0.0;
        return true;
    }
    if (error != std::errc() || end != ascii.data() + ascii.size()) return false;
    value = parsed;
    return true;
}

} // namespace

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    double whole = std::floor(value);
    const double rest = value - whole;
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2 because floor -3
    // is odd and so rises.
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0)) whole += 1;
    return whole;
}

int32_t RoundToInt32(double value) {
    if (!std::isfinite(value) || std::fabs(value) >= TwoTo63) return 0;
    const auto wide = static_cast<int64_t>(RoundHalfEven(value));
    // Passing through the unsigned types keeps only the low 32 bits: 4294967297.0 gives 1, and
    // 2147483648.0 wraps to -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(wide)));
}

bool ReadStrictNumber(std::u16string_view text, double& value) {
    size_t start = 0;
    // Only spaces are skipped before the number; trailing blanks make the text not a number.
    while (start < text.size() && text[start] == u' ')
        ++start;
    std::string ascii;
    long magnitude = 0;
    if (!NumberSyntax(text.substr(start), ascii, magnitude)) return false;
    return ConvertAscii(ascii, magnitude, value);
}

bool ReadTolerantNumber(std::u16string_view text, double& value) {
    const std::u16string_view trimmed = TrimControls(text);
    if (trimmed.empty()) {
        value = 0;
        return true;
    }
    std::u16string unified(trimmed);
    // Every comma becomes a point, so "1,5" reads as 1.5, while "1,000.5" then has two points and
    // fails.
    for (char16_t& c : unified)
        if (c == u',') c = u'.';
    std::string ascii;
    long magnitude = 0;
    if (!NumberSyntax(unified, ascii, magnitude)) return false;
    return ConvertAscii(ascii, magnitude, value);
}

std::u16string FormatScientific(double value) {
    if (std::isnan(value)) return u"Nan";
    if (std::isinf(value)) return value > 0 ? u"+Inf" : u"-Inf";
    char buffer[64];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 16);
    std::string digits(buffer, error == std::errc() ? end : buffer);
    // to_chars writes at least two exponent digits ("e+05"); the form wants three.
    const size_t e = digits.find('e');
    std::string mantissa = digits.substr(0, e);
    // With precision 16, 12345 becomes "1.2345000000000000e+04" and is rewritten as "
    // 1.2345000000000000E+004"; signbit puts '-' even on -0.0.
    const char sign = digits[e + 1];
    std::string exponent = digits.substr(e + 2);
    while (exponent.size() < 3)
        exponent.insert(exponent.begin(), '0');
    std::string text;
    text += std::signbit(value) ? '-' : ' ';
    text += mantissa;
    text += 'E';
    text += sign;
    text += exponent;
    return std::u16string(text.begin(), text.end());
}

std::u16string DecimalText(int64_t value) {
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace brimvale
