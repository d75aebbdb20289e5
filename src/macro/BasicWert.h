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
    std::u16string Text; // meaningful for Text only, and empty for the other kinds
    int32_t Integer = 0; // meaningful for Integer only
    double Real = 0;     // meaningful for Real only

    BasicWert() = default;
    BasicWert(const BasicWert&) = default;
    BasicWert(BasicWert&&) noexcept = default;
    BasicWert& operator=(BasicWert&&) noexcept = default;
    // Values are copied at every read of a variable and every assignment; a number copies no
    // text.
    BasicWert& operator=(const BasicWert& other) {
        if (other.Kind != WertKind::Text) {
            Kind = other.Kind;
            Integer = other.Integer;
            Real = other.Real;
            Text.clear();
            return *this;
        }
        return AssignText(other);
    }

    static BasicWert FromText(std::u16string text);
    static BasicWert FromInteger(int32_t value);
    static BasicWert FromReal(double value);

    // Texts that are not wholly a number (see ReadStrictNumber) give 0.
    int32_t ToInteger() const { return Kind == WertKind::Integer ? Integer : ConvertToInteger(); }
    // Texts are read tolerantly (see ReadTolerantNumber); unreadable texts give 0.
    double ToReal() const { return Kind == WertKind::Real ? Real : ConvertToReal(); }
    std::u16string ToText() const;
    // True when the integer conversion is not 0.
    bool IsTrue() const { return ToInteger() != 0; }

    void SetText(std::u16string text);
    // A number drops the text it replaces, so that copies of the value stay cheap.
    void SetInteger(int32_t value) {
        Kind = WertKind::Integer;
        Integer = value;
        Text.clear();
    }
    void SetReal(double value) {
        Kind = WertKind::Real;
        Real = value;
        Text.clear();
    }

  private:
    // The assignment of a text, out of line: numbers, the usual case, copy without it.
    BasicWert& AssignText(const BasicWert& other);
    int32_t ConvertToInteger() const;
    double ConvertToReal() const;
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
