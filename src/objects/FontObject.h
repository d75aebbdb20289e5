// The base of every object that prints text: font name, size, style bits and alignment.
#pragma once

#include "document/ObjectRec.h"
#include "output/Ausgabe.h"

namespace brimvale {

enum TextAlignment : int32_t { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };

class FontObject : public ObjectRec {
  public:
    // A new text object takes the module's defaults for new text objects (not the alignment).
    FontObject();

    FontInfo GetFontInfo() const;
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
