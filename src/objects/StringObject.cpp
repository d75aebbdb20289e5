/*
 * A single-line text field with placeholder expansion, a strike mode for empty text, optional
 * fixed character pitch and alignment. Its record grew across file versions, so the reading
 * constructor fills missing lines with defaults. Save writes every line, including StrikeWidth
 * twice. Draw expands placeholders only for printing and preview and measures the text. It may
 * widen or heighten the box, then draws the text whole or character by character. When the text is
 * empty it draws a strike line.
 */
#include "objects/StringObject.h"

#include "document/ObjectModule.h"
#include "document/Placeholders.h"
#include "text/TextReader.h"
#include "text/TextRules.h"
#include "text/TextWriter.h"

#include <vector>

namespace brimvale {

namespace {

// File versions that added lines to the record.
constexpr int32_t VersionStrikeWidth = 5; // DB2000
constexpr int32_t VersionStrikeMode = 6;  // DB2001
constexpr int32_t VersionCharPitch = 8;   // DB2001b

// Printing, or a preview that shows the form as printed (an input field being filled in shows
// the editing view).
bool RealOutput(bool isInput) {
    // Example: a preview in fill mode of an input field returns false, so it draws as in editing.
    // The same preview of a plain text field returns true.
    const auto& module = Objects();
    return module.OutputMode == OutputPrinting ||
           (module.OutputMode == OutputPreview && (!module.FillMode || !isInput));
}

// The characters of the text; a surrogate pair stays one character.
std::vector<std::u16string_view> Characters(std::u16string_view text) {
    std::vector<std::u16string_view> characters;
    for (size_t at = 0; at < text.size();) {
        // A high surrogate followed by a low surrogate counts as one character; a lone surrogate
        // counts as one by itself.
        const bool pair = text[at] >= 0xD800 && text[at] < 0xDC00 && at + 1 < text.size() &&
                          text[at + 1] >= 0xDC00 && text[at + 1] < 0xE000;
        const size_t length = pair ? 2 : 1;
        characters.push_back(text.substr(at, length));
        at += length;
    }
    return characters;
}

} // namespace

StringObject::StringObject(std::u16string text, double x, double y) : Content(std::move(text)) {
    X = x;
    Y = y;
    Width = 10;
    Height = 5;
    Alignment = Objects().DefaultAlignment;
}

StringObject::StringObject(TTextReader& reader) {
    const int32_t version = Objects().FileVersion;
    Content = reader.ReadString();
    // Version 5 records hold one width line. From version 6 on, that line is read here and then
    // overwritten by the second width line below. Older records get 0.2.
    StrikeWidth = version >= VersionStrikeWidth ? reader.ReadNumber() : 0.2;
    if (version >= VersionStrikeMode) {
        StrikeMode = reader.ReadInt();
        StrikeWidth = reader.ReadNumber();
        StrikeLength = reader.ReadNumber();
        ReplacementText = reader.ReadString();
        ClipOverlong = reader.ReadBool();
    } else {
        // Older forms always cancelled an empty field with a line.
        StrikeMode = StrikeLine;
        StrikeLength = -1;
        ReplacementText.clear();
        ClipOverlong = false;
    }
    // Before VersionCharPitch there is no pitch, and 0 means proportional drawing.
    CharPitch = version >= VersionCharPitch ? reader.ReadNumber() : 0;
    ReadFontObject(reader);
}

void StringObject::Save(TTextWriter& writer) const {
    // Control characters are turned into blanks so the content stays on one record line.
    writer.WriteString(ControlsToBlanks(Content));
    // The first width line is what files of the version before the strike mode read.
    writer.WriteNumber(static_cast<float>(StrikeWidth), 1);
    writer.WriteInt(StrikeMode);
    writer.WriteNumber(static_cast<float>(StrikeWidth), 1);
    writer.WriteNumber(static_cast<float>(StrikeLength), 1);
    writer.WriteString(ReplacementText);
    writer.WriteBool(ClipOverlong);
    writer.WriteNumber(static_cast<float>(CharPitch), 1);
    FontObject::Save(writer);
}

void StringObject::Assign(const ObjectRec& source) {
    if (auto* other = dynamic_cast<const StringObject*>(&source)) {
        Content = other->Content;
        StrikeWidth = other->StrikeWidth;
        StrikeLength = other->StrikeLength;
        ReplacementText = other->ReplacementText;
        StrikeMode = other->StrikeMode;
        CharPitch = other->CharPitch;
        ClipOverlong = other->ClipOverlong;
    }
    FontObject::Assign(source);
}

std::unique_ptr<ObjectRec> StringObject::Clone() const {
    auto copy = std::make_unique<StringObject>(u"", 0, 0);
    copy->Assign(*this);
    return copy;
}

void StringObject::Scale(double fx, double fy) {
    FontObject::Scale(fx, fy);
    // StrikeWidth follows the vertical factor; StrikeLength is not scaled.
    StrikeWidth *= fy;
}

double StringObject::Draw(Ausgabe& output, double dx, double dy) {
    if (!IsPrintable()) return Height;
    const double result = FontObject::Draw(output, dx, dy);
    const uint8_t mode = Objects().OutputMode;
    const bool realOutput = RealOutput(IsInput());
    double x = output.MmToDev(X) + dx;
    const double y = output.MmToDev(Y) + dy;
    const int32_t color = GetColor();

    const bool expand = mode == OutputPrinting || mode == OutputPreview;
    // Placeholders stay unexpanded in the designer. Leading and trailing control characters are
    // trimmed.
    std::u16string text(TrimControls(ControlsToBlanks(expand ? ExpandText(Content) : Content)));
    // The replacement text is used only when the trimmed, expanded text is empty.
    if (text.empty() && StrikeMode == StrikeReplacementText) text = ExpandText(ReplacementText);

    double width = 0, height = 0;
    output.TextAusmessen(text, width, height, MeasuringFont());
    width += 1;
    height += 1;
    const double pitch = output.MmToDev(CharPitch);
    const std::vector<std::u16string_view> characters = Characters(text);
    // With a pitch, the width is count times pitch. Example: 4 characters at 2.5 mm give 10 mm,
    // whatever the glyph widths.
    if (pitch > 0) width = output.MmToDev(static_cast<double>(characters.size()) * CharPitch);

    // The width grows only on real output without clipping. The height grows in every mode, and
    // both changes are permanent.
    if (realOutput && !ClipOverlong && output.MmToDev(Width) < width) Width = output.DevToMm(width);
    if (output.MmToDev(Height) < height) Height = output.DevToMm(height);

    const double left = x;
    const double top = y;
    const double right = output.MmToDev(Width) + x - 1;
    const double bottom = output.MmToDev(Height) + y - 1;
    const double boxWidth = right - left + 1;
    // Example: box 100 units, text 60: right alignment starts at x + 40, centre at x + 20.
    if (Alignment == AlignRight)
        x += boxWidth - width;
    else if (Alignment == AlignCenter)
        x += (boxWidth - width) * 0.5;

    // Clipping to the box happens in editing views and whenever ClipOverlong is set.
    const bool clip = !realOutput || ClipOverlong;
    FontInfo font{FontName, FontSize, FontStyle, color};
    if (pitch > 0) {
        // Each character is placed at i times the pitch from the aligned start.
        for (size_t i = 0; i < characters.size(); ++i)
            output.Text(clip, std::u16string(characters[i]),
                        x + output.MmToDev(static_cast<double>(i) * CharPitch), y, font, left, top, right,
                        bottom);
    } else {
        output.Text(clip, text, x, y, font, left, top, right, bottom);
    }

    if (text.empty() && StrikeMode == StrikeLine) {
        double length = output.MmToDev(StrikeLength);
        // A length of 0 or less means the whole box width.
        if (length <= 0) length = output.MmToDev(Width);
        const double lineWidth = output.MmToDev(StrikeWidth);
        double offset = 0;
        // The strike line is aligned like the text. It sits halfway between the top and bottom
        // edges.
        if (Alignment == AlignRight)
            offset = boxWidth - length;
        else if (Alignment == AlignCenter)
            offset = (boxWidth - length) * 0.5;
        const double middle = (top + bottom) * 0.5;
        // A zero length or zero line width draws nothing.
        if (length > 0 && lineWidth > 0)
            output.Line(color, left + offset, middle, left + offset + length, middle, lineWidth);
    }
    return result;
}

void StringObject::CollectPlaceholders(Ausgabe& output, StringHash& collection, bool includeHostExpressions,
                                       bool stripAlternatives) {
    FontObject::CollectPlaceholders(output, collection, includeHostExpressions, stripAlternatives);
    // One line is all a single-line field offers a placeholder.
    CollectTextPlaceholders(collection, Content, CharactersPerLine(output), 1, includeHostExpressions,
                            stripAlternatives);
}

} // namespace brimvale
