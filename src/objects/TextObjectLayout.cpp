#include "objects/TextObjectLayout.h"

#include "objects/Hyphenation.h"
#include "text/TextRules.h"

#include <algorithm>

namespace brimvale {

namespace {

constexpr double IndexSizeFactor = 0.66666;

uint8_t FlagsOfStyle(int32_t style) {
    uint8_t flags = 0;
    if (style & StyleItalic) flags |= FormatItalic;
    if (style & StyleBold) flags |= FormatBold;
    if (style & StyleUnderline) flags |= FormatUnderline;
    if (style & StyleStrikeOut) flags |= FormatStrikeOut;
    return flags;
}

int32_t StyleOfFlags(uint8_t flags) {
    int32_t style = 0;
    if (flags & FormatItalic) style |= StyleItalic;
    if (flags & FormatBold) style |= StyleBold;
    if (flags & FormatUnderline) style |= StyleUnderline;
    if (flags & FormatStrikeOut) style |= StyleStrikeOut;
    return style;
}

uint8_t FlagOfCodeLetter(char16_t letter) {
    switch (letter) {
    case u'^':
        return FormatSuperscript;
    case u'_':
        return FormatSubscript;
    case u'd':
        return FormatStrikeOut;
    case u'f':
        return FormatBold;
    case u'k':
        return FormatItalic;
    case u'u':
        return FormatUnderline;
    default:
        return 0;
    }
}

// "[", then only code letters: the flags the code switches to ("[" alone means plain text).
bool ParseFormatCode(const std::u16string& word, uint8_t& flags) {
    if (word.empty() || word[0] != u'[') return false;
    uint8_t result = 0;
    for (size_t i = 1; i < word.size(); ++i) {
        const uint8_t flag = FlagOfCodeLetter(word[i]);
        if (flag == 0) return false;
        result |= flag;
    }
    flags = result;
    return true;
}

// A word that ends at "[" keeps its blank when the bracket group that starts there is followed by
// one ("fett[] normal"): the blank belongs between the words, the code does not replace it.
bool BlankAfterBracketGroup(const std::u16string& text, size_t open) {
    const size_t close = text.find(u']', open + 1);
    return close != std::u16string::npos && close + 1 < text.size() && text[close + 1] == u' ';
}

} // namespace

TextObjectLayout::TextObjectLayout(Ausgabe& output, int32_t alignment, FormatCodes codes, Clipping clip,
                                   double x, double y, double widthMm, double heightMm, double pitchMm,
                                   const FontInfo& font)
    : output(output), alignment(alignment), codes(codes == FormatCodes::On), clip(clip == Clipping::On),
      top(y), left(x), right(output.MmToDev(widthMm) + x - 1), bottom(output.MmToDev(heightMm) + y - 1),
      lineWidth(output.MmToDev(widthMm)), pitch(pitchMm), baseFont(font), currentFont(font),
      currentFlags(FlagsOfStyle(font.Style)) {}

double TextObjectLayout::Measure(const std::u16string& text, const FontInfo& font) const {
    double width = 0, height = 0;
    output.TextAusmessen(text, width, height, font);
    return width;
}

TextObjectLayout::FormattedFont TextObjectLayout::FormatFont(uint8_t flags) const {
    FormattedFont result{baseFont, 0.0};
    result.Font.Style = StyleOfFlags(flags);
    if (flags & FormatSuperscript) {
        result.Font.Size = baseFont.Size * IndexSizeFactor;
        result.ShiftMm = -baseFont.Size / 30.0;
    } else if (flags & FormatSubscript) {
        result.Font.Size = baseFont.Size * IndexSizeFactor;
        FontInfo measured = baseFont;
        measured.Style = result.Font.Style;
        double width = 0, height = 0;
        output.TextAusmessen(u"Mj", width, height, measured);
        result.ShiftMm = output.DevToMm(height) * 0.5;
    }
    return result;
}

void TextObjectLayout::SetFormat(uint8_t flags) {
    currentFlags = flags;
    currentFont = FormatFont(flags).Font;
}

LayoutResult TextObjectLayout::LayoutText(const std::u16string& text) {
    remaining = lineWidth;
    double width = 0, heightOfM = 0;
    output.TextAusmessen(u"M", width, heightOfM, currentFont);
    // The first line's position is one pitch below the top less the letter height, so that a
    // line as high as the pitch starts right at the top of the box.
    lineY = output.DevToMm(top - heightOfM) + pitch;

    std::u16string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        const char16_t c = atEnd ? u'\0' : text[i];
        bool blank = c == u' ';
        bool consumed = false;
        const bool separator =
            atEnd || blank || c == u'\n' || c == u'\r' || (codes && (c == u'[' || c == u']'));
        if (separator) {
            uint8_t flags = 0;
            // The end of the text closes a code as "]" does: "xy [f" switches to bold and
            // prints "xy" alone.
            if (codes && (c == u']' || atEnd) && ParseFormatCode(word, flags)) {
                word.clear();
                blank = true;
                consumed = true;
                SetFormat(flags);
            }
            if (!word.empty()) {
                if (blank || (codes && c == u'[' && BlankAfterBracketGroup(text, i))) word += u' ';
                const double wordWidth = Measure(word);
                if (wordWidth > remaining)
                    PlaceLongWord(word, wordWidth);
                else
                    AddWord(word, wordWidth);
                word.clear();
            }
            if (atEnd) break;
            if (c == u'\n') FlushLine(LineEnd::Forced);
        }
        // Everything printable starts or continues a word, brackets that are no code included;
        // other control characters (a tab) are dropped without ending the word.
        if (c > u' ' && !consumed) word += c;
    }
    FlushLine(LineEnd::Forced);
    return {placed, lineY - output.DevToMm(top)};
}

void TextObjectLayout::AddWord(const std::u16string& word, double width) {
    line.push_back({word, width, currentFlags});
    remaining -= width;
    placed = true;
}

void TextObjectLayout::PlaceLongWord(std::u16string word, double width) {
    std::vector<int> breaks = FindBreaks(word);
    size_t i = breaks.size();
    for (;;) {
        if (i < 1) {
            // No first part fits what is left of this line: the word starts the next line whole,
            // even where it is wider than the line.
            if (!line.empty()) FlushLine(LineEnd::Wrapped);
            AddWord(word, width);
            return;
        }
        const int position = breaks[i - 1];
        const std::u16string part = word.substr(0, position - 1) + u"-";
        const double partWidth = Measure(part);
        if (partWidth > remaining) {
            --i;
            continue;
        }
        AddWord(part, partWidth);
        FlushLine(LineEnd::Wrapped);
        word = word.substr(position - 1);
        width = Measure(word);
        if (width <= remaining) {
            AddWord(word, width);
            return;
        }
        std::vector<int> later;
        for (size_t k = i; k < breaks.size(); ++k)
            later.push_back(breaks[k] - position + 1);
        breaks = std::move(later);
        i = breaks.size();
    }
}

void TextObjectLayout::FlushLine(LineEnd end) {
    double total = 0;
    if (!line.empty()) {
        // The last word is measured in its own format: after a format code that ends the line
        // the current font is no longer the one the word is printed in.
        Wort& last = line.back();
        last.Width = Measure(std::u16string(TrimBlanks(last.Text)), FormatFont(last.Flags).Font);
        for (const Wort& word : line)
            total += word.Width;
    }
    double x = left;
    double free = 0;
    if (alignment == 1)
        x = lineWidth - total + left;
    else if (alignment == 2)
        x = (lineWidth - total) * 0.5 + left;
    else if (alignment == 3)
        free = lineWidth - total;
    const bool justify = alignment == 3 && end == LineEnd::Wrapped;
    for (size_t k = 0; k < line.size(); ++k) {
        if (justify && k > 0) {
            const double gap = free / static_cast<double>(line.size() - k);
            x += gap;
            free -= gap;
        }
        const FormattedFont format = FormatFont(line[k].Flags);
        output.Text(clip, line[k].Text, x, output.MmToDev(lineY + format.ShiftMm), format.Font, left, top,
                    right, bottom);
        x += line[k].Width;
    }
    line.clear();
    lineY += pitch;
    remaining = lineWidth;
}

} // namespace brimvale
