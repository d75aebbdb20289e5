// The one value type of the macro language: a text, an integer or a real, with the language's
// conversions between them and its comparison.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace brimvale {

enum class WertKind : uint8_t { Text = 0, Integer = 1, Real = 2 };

struct BasicWert {
    WertKind Kind = WertKind::Integer;
    std::u16string Text; // meaningful for Text only
    int32_t Integer = 0; // meaningful for Integer only
    double Real = 0;     // meaningful for Real only

    static BasicWert FromText(std::u16string text);
    static BasicWert FromInteger(int32_t value);
    static BasicWert FromReal(double value);

    // Texts that are not wholly a number (see ReadStrictNumber) give 0.
    int32_t ToInteger() const;
    // Texts are read tolerantly (see ReadTolerantNumber); unreadable texts give 0.
    double ToReal() const;
    std::u16string ToText() const;
    // True when the integer conversion is not 0.
    bool IsTrue() const;

    void SetText(std::u16string text);
    void SetInteger(int32_t value);
    void SetReal(double value);
};

// Texts a macro builds are limited to this many UTF-16 units, so that a runaway macro ends with
// an error instead of exhausting the host's memory.
inline constexpr size_t MaxMacroTextLength = 16 * 1024 * 1024;
// The run-time error for a text that would grow beyond MaxMacroTextLength.
void CheckMacroTextLength(size_t length);

// -1, 0 or 1. Reals within 1e-5 of each other are equal; a real on either side makes both
// sides reals; an integer and a text compare as integers; texts compare by UTF-16 code units.
int CompareWerte(const BasicWert& left, const BasicWert& right);

} // namespace brimvale
