// An output that passes every drawing operation on to another one and notes the rectangle they
// covered together, so a partial repaint can tell which objects reach into it.
#pragma once

#include "document/ObjectRec.h"
#include "drawing/Ausgabe.h"

namespace brimvale {

class ExtentProbe : public Ausgabe {
  public:
    // Takes over the target's scale and suppression; the target draws as if it were used itself.
    explicit ExtentProbe(Ausgabe& target);

    void Text(bool clip, const std::u16string& text, double x, double y, const FontInfo& font, double clipX1,
              double clipY1, double clipX2, double clipY2) override;
    void TextAusmessen(const std::u16string& text, double& width, double& height,
                       const FontInfo& font) override;
    void Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override;
    void Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override;
    void Fill(int32_t color, double x1, double y1, double x2, double y2) override;
    void DrawImage(const BildDaten* picture, double x1, double y1, double x2, double y2) override;

    // Whether anything was drawn, and the device rectangle that holds all of it (with room for
    // pen widths, the overhang of letters and the edge pixels of antialiasing).
    bool Drew() const { return drew; }
    const BoundsRect& Extent() const { return extent; }

  private:
    void Cover(double x1, double y1, double x2, double y2, double margin);

    Ausgabe& target;
    bool drew = false;
    BoundsRect extent;
};

} // namespace brimvale
