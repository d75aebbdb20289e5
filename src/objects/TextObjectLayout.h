// The line breaking of text blocks: words separated by blanks and line ends, inline format codes
// in square brackets, hyphenation of words that do not fit, alignment and justification.
#pragma once

#include "drawing/Ausgabe.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brimvale {

// The format of a word; the font style gives the starting flags, format codes change them.
enum FormatFlags : uint8_t {
    FormatStrikeOut = 1,
    FormatUnderline = 2,
    FormatBold = 4,
    FormatItalic = 8,
    FormatSuperscript = 16,
    FormatSubscript = 32,
};

enum class FormatCodes { Off, On };
enum class Clipping { Off, On };

struct LayoutResult {
    bool Placed = false;     // whether any word was placed
    double UsedHeight = 0.0; // mm from the top of the box to below the last line
};

class TextObjectLayout {
  public:
    // The box's top-left corner is in device units, its size and the line pitch in mm.
    TextObjectLayout(Ausgabe& output, int32_t alignment, FormatCodes codes, Clipping clip, double x, double y,
                     double widthMm, double heightMm, double pitchMm, const FontInfo& font);

    // Places the words of `text` line by line and draws them through the output.
    LayoutResult LayoutText(const std::u16string& text);

  private:
    struct Wort {
        std::u16string Text; // usually with its trailing blank
        double Width;        // device units
        uint8_t Flags;
    };
    struct FormattedFont {
        FontInfo Font;
        double ShiftMm; // vertical shift of superscript (up) and subscript (down)
    };
    enum class LineEnd { Forced, Wrapped };

    void AddWord(const std::u16string& word, double width);
    // `width` is the word's measured width: every word is measured once when it is read.
    void PlaceLongWord(std::u16string word, double width);
    void FlushLine(LineEnd end);
    void SetFormat(uint8_t flags);
    FormattedFont FormatFont(uint8_t flags) const;
    double Measure(const std::u16string& text, const FontInfo& font) const;
    double Measure(const std::u16string& text) const { return Measure(text, currentFont); }

    Ausgabe& output;
    const int32_t alignment;
    const bool codes;
    const bool clip;
    const double top;
    double left, right, bottom;
    double lineWidth;  // device units
    double pitch;      // mm
    FontInfo baseFont; // the object's font; format codes start from its name and size
    FontInfo currentFont;
    uint8_t currentFlags = 0;
    double remaining = 0.0; // device units left on the current line
    double lineY = 0.0;     // mm, the current line's position
    std::vector<Wort> line;
    bool placed = false;
};

} // namespace brimvale
