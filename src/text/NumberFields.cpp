/*
 * Decimal parsing first checks the text against its own grammar in NormalizeDecimal, which
 * rewrites "," to "." and drops a "+". The result then goes to from_chars, and anything not finite
 * is refused. Singles are parsed as doubles and narrowed against an overflow bound. Integers skip
 * that grammar and rely on from_chars after the sign and first digit are checked. Formatting runs
 * the other way: to_chars gives the shortest scientific form in the value's own type, and
 * RoundScientific lays its digits out in fixed notation and rounds half up on that decimal text.
 * UTF-16 overloads narrow to ASCII first.
 */
#include "text/NumberFields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace brimvale {

namespace {

// FormatReal clamps the requested places into 0 to this bound, so a request for 50 places gives
// 30.
constexpr int MaxDecimals = 30;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Any unit outside ASCII makes the text invalid, so it becomes an unparsable 8-bit text.
std::string NarrowAscii(std::u16string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char16_t unit : text)
        result += unit < 0x80 ? static_cast<char>(unit) : '\x7F';
    return result;
}

// Checks the grammar ourselves because from_chars also accepts "inf" and "nan" and rejects a
// leading "+"; returns the text with "," as "." and without a leading "+".
bool NormalizeDecimal(std::string_view text, std::string& normalized) {
    text = TrimBlanks(text);
    normalized.clear();
    size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') normalized += '-';
        ++i;
    }
    size_t digits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            ++digits;
            normalized += c;
        } else if ((c == '.' || c == ',') && !point) {
            point = true;
            normalized += '.';
        } else {
            break;
        }
    }
    // A sign or a separator without digits, such as "-" or ",", is refused here.
    if (digits == 0) return false;
    // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" fail, while
    // "1,5E-3" becomes "1.5e-3".
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        normalized += 'e';
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) normalized += text[i++];
        size_t exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits)
            normalized += text[i];
        if (exponentDigits == 0) return false;
    }
    // Any rest, such as "12a" or "1 2", rejects the whole text.
    return i == text.size();
}

bool ParseDouble(std::string_view text, double& result) {
    std::string normalized;
    if (!NormalizeDecimal(text, normalized)) return false;
    double value = 0;
    const char* end = normalized.data() + normalized.size();
    const auto [ptr, error] = std::from_chars(normalized.data(), end, value);
    // from_chars reports values beyond a double's range as an error, so "1e400" fails here.
    if (error != std::errc() || ptr != end || !std::isfinite(value)) return false;
    result = value;
    return true;
}

bool ParseSingle(std::string_view text, float& result) {
    // Values up to half a unit above the largest single still round to it; this matters because
    // the shortest text of the largest single ("3.4028235e38") lies above its exact value.
    constexpr double FirstOverflow = 0x1.ffffffp+127;
    constexpr double Largest = std::numeric_limits<float>::max();
    double value = 0;
    // A magnitude at or above FirstOverflow is refused. Anything below it is clamped into the
    // float range before the cast.
    if (!ParseDouble(text, value) || std::fabs(value) >= FirstOverflow) return false;
    result = static_cast<float>(std::clamp(value, -Largest, Largest));
    return true;
}

// Rounds the shortest scientific form ("d.ddde±x" as produced by to_chars) to `decimals`
// places in fixed notation.
std::string RoundScientific(std::string_view scientific, int decimals) {
    // The sign is taken off first, so digit layout and rounding work on the magnitude; the sign is
    // added back only at the end.
    const bool negative = !scientific.empty() && scientific.front() == '-';
    if (negative) scientific.remove_prefix(1);
    const size_t exponentAt = scientific.find('e');
    std::string digits;
    // Keeps only the mantissa digits without the point, so "1.225e+01" gives "1225" with exponent
    // 1.
    for (char c : scientific.substr(0, exponentAt))
        if (IsDigit(c)) digits += c;
    int exponent = 0;
    if (exponentAt != std::string_view::npos) {
        std::string_view exponentText = scientific.substr(exponentAt + 1);
        if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
        std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    }
    // digits[0] stands for 10^exponent. Lay the number out as integer part and exactly
    // `decimals` places plus the one digit that decides the rounding.
    const int integerDigits = exponent + 1;
    std::string fixed;
    // For 12.25 with 1 place: integerDigits is 2 and total is 2 + 1 + 1 = 4, giving fixed "1225".
    // The deciding '5' rounds "122" up to "123", which prints as "12.3".
    const int total = std::max(integerDigits, 1) + decimals + 1;
    fixed.reserve(static_cast<size_t>(total));
    for (int position = 0; position < total; ++position) {
        // position 0 is the highest integer place when integerDigits > 0, else the units place.
        const int digitIndex = integerDigits > 0 ? position : position - 1 + integerDigits;
        const bool inRange = digitIndex >= 0 && static_cast<size_t>(digitIndex) < digits.size();
        fixed += inRange ? digits[static_cast<size_t>(digitIndex)] : '0';
    }
    // Only the digit after the last place decides; later digits are ignored, so 0.0349 with 2
    // places sees '4' and stays "0.03".
    const bool roundUp = fixed.back() >= '5';
    fixed.pop_back();
    if (roundUp) {
        size_t i = fixed.size();
        // A carry runs through trailing nines and adds a leading 1 when it passes every place. For
        // 9.96 with 1 place, "99" becomes "100", which prints as "10.0".
        while (i > 0 && fixed[i - 1] == '9')
            fixed[--i] = '0';
        if (i == 0)
            fixed.insert(fixed.begin(), '1');
        else
            ++fixed[i - 1];
    }
    const size_t integerLength = fixed.size() - static_cast<size_t>(decimals);
    std::string result;
    // This is checked after rounding, so -0.004 with 2 places prints "0.00" without a sign.
    const bool allZero = std::all_of(fixed.begin(), fixed.end(), [](char c) { return c == '0'; });
    if (negative && !allZero) result += '-';
    result.append(fixed, 0, integerLength);
    if (decimals > 0) {
        result += '.';
        result.append(fixed, integerLength, std::string::npos);
    }
    return result;
}

template <class Real> std::string FormatReal(Real value, int decimals) {
    decimals = std::clamp(decimals, 0, MaxDecimals);
    // to_chars would write letters for NaN and infinities, which RoundScientific has no digits
    // for.
    if (!std::isfinite(value)) value = 0;
    char buffer[64];
    // Real keeps the argument's type, so a float gets the shortest digits that read back as that
    // float, not the digits of the double it widens to.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    // When to_chars fails, the value is formatted as zero.
    if (error != std::errc()) return RoundScientific("0e+00", decimals);
    return RoundScientific(std::string_view(buffer, static_cast<size_t>(end - buffer)), decimals);
}

} // namespace

bool ParseDecimalField(std::string_view text, double& variable) {
    return ParseDouble(text, variable);
}

bool ParseDecimalField(std::u16string_view text, double& variable) {
    return ParseDouble(NarrowAscii(text), variable);
}

bool ParseDecimalField(std::string_view text, float& variable) {
    return ParseSingle(text, variable);
}

bool ParseDecimalField(std::u16string_view text, float& variable) {
    return ParseSingle(NarrowAscii(text), variable);
}

bool ParseIntField(std::string_view text, int32_t& variable) {
    text = TrimBlanks(text);
    // from_chars takes a '-' but not a '+', so the '+' is dropped here and "+-5" is refused.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    const size_t signLength = !text.empty() && text.front() == '-' ? 1 : 0;
    // An empty text or a lone sign fails here, before from_chars sees it.
    if (text.size() == signLength || !IsDigit(text[signLength])) return false;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // A value beyond 32 bits gives result_out_of_range, so "2147483648" fails. Trailing text such
    // as "12x" leaves ptr short of end.
    if (error != std::errc() || ptr != end) return false;
    variable = value;
    return true;
}

bool ParseIntField(std::u16string_view text, int32_t& variable) {
    // The narrowed string lives until the end of the full expression, which covers the call that
    // reads the view.
    return ParseIntField(std::string_view(NarrowAscii(text)), variable);
}

std::string FormatDecimal(double value, int decimals) {
    return FormatReal(value, decimals);
}

std::string FormatDecimal(float value, int decimals) {
    return FormatReal(value, decimals);
}

} // namespace brimvale
