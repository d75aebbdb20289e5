// The base of every object that prints text: font name, size, style bits and alignment.
#pragma once

#include "document/ObjectRec.h"
#include "drawing/Ausgabe.h"

namespace brimvale {

enum TextAlignment : int32_t { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

class FontObject : public ObjectRec {
  public:
    // A new text object takes the module's defaults for new text objects (not the alignment).
    FontObject();

    FontInfo GetFontInfo() const;
    // The font as texts are measured in: the object's font in black.
    FontInfo MeasuringFont() const;
    // How many characters fit across the box: its width over the width of "8" in the object's
    // font on the output; -1 (no limit) when the output reports no width for it.
    int32_t CharactersPerLine(Ausgabe& output) const;
    void Save(TTextWriter& writer) const override;
    void Assign(const ObjectRec& source) override;
    bool IsLocked() const override;
    void Scale(double fx, double fy) override;

    std::u16string FontName;
    double FontSize = 12.0;
    int32_t FontStyle = 0;
    int32_t Alignment = AlignLeft;

  protected:
    // The four font lines, then the base lines.
    void ReadFontObject(TTextReader& reader);
};

} // namespace brimvale
