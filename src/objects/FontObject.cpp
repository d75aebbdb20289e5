/*
 * Holds the font settings shared by text objects and links them to the module's defaults, the file
 * record, copying, scaling and measuring. The style is cut to the four style bits when defaults
 * are taken, when read and when saved. The record is name, size, style, alignment, then the base
 * record.
 */
#include "objects/FontObject.h"

#include "document/ObjectModule.h"
#include "text/TextReader.h"
#include "text/TextWriter.h"

#include <cmath>

namespace brimvale {

namespace {
constexpr int32_t StyleMask = StyleBold | StyleItalic | StyleUnderline | StyleStrikeOut;
}

FontObject::FontObject() {
    const auto& module = Objects();
    FontName = module.DefaultFontName;
    FontSize = module.DefaultFontSize;
    FontStyle = module.DefaultFontStyle & StyleMask;
    Color = module.DefaultColor;
}

FontInfo FontObject::GetFontInfo() const {
    return FontInfo{FontName, FontSize, FontStyle, GetColor()};
}

FontInfo FontObject::MeasuringFont() const {
    return FontInfo{FontName, FontSize, FontStyle, 0};
}

int32_t FontObject::CharactersPerLine(Ausgabe& output) const {
    double digitWidth = 0, digitHeight = 0;
    output.TextAusmessen(u"8", digitWidth, digitHeight, MeasuringFont());
    // The negated test also rejects NaN, not only zero and negative widths.
    if (!(digitWidth > 0)) return -1;
    // Device widths are capped at 16000, so the quotient fits whenever the digit is a point wide.
    const double characters = std::trunc(output.MmToDev(Width) / digitWidth);
    // Only whole characters count: 450 device units over a digit 8 units wide gives 56.25,
    // truncated to 56; larger quotients stop at the int32 maximum.
    return characters < 2147483647.0 ? static_cast<int32_t>(characters) : 2147483647;
}

void FontObject::Save(TTextWriter& writer) const {
    writer.WriteString(FontName);
    writer.WriteNumber(static_cast<float>(FontSize), 1);
    writer.WriteInt(FontStyle & StyleMask);
    writer.WriteInt(Alignment);
    ObjectRec::Save(writer);
}

void FontObject::ReadFontObject(TTextReader& reader) {
    FontName = reader.ReadString();
    FontSize = reader.ReadNumber();
    FontStyle = reader.ReadInt() & StyleMask;
    Alignment = reader.ReadInt();
    ReadBase(reader);
}

void FontObject::Assign(const ObjectRec& source) {
    if (auto* font = dynamic_cast<const FontObject*>(&source)) {
        FontName = font->FontName;
        FontSize = font->FontSize;
        FontStyle = font->FontStyle;
        Alignment = font->Alignment;
    }
    ObjectRec::Assign(source);
}

bool FontObject::IsLocked() const {
    return Objects().LockTexts;
}

void FontObject::Scale(double fx, double fy) {
    ObjectRec::Scale(fx, fy);
    // Only the vertical factor changes the font size: fy = 2 turns 12 into 24 whatever fx is.
    FontSize *= fy;
}

} // namespace brimvale
