// An output for the text block and barcode tests: records every drawing call and measures text
// with fixed metrics (width 0.5 x size per UTF-16 unit, height 1.2 x size, both in points).
#pragma once

#include "drawing/Ausgabe.h"

#include <string>
#include <vector>

namespace brimvale::testing {

// One record for every kind of call; fields a kind does not use keep their defaults, so only Text
// calls carry Font and clip values, and fills always have PenWidth 0.
struct DrawCall {
    std::string Kind; // "Text", "Line", "Fill", "Rect", "DrawImage"
    std::u16string Text;
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    double PenWidth = 0;
    int32_t Color = 0;
    FontInfo Font;
    bool Clip = false;
    double ClipX1 = 0, ClipY1 = 0, ClipX2 = 0, ClipY2 = 0;
};

class RecordingAusgabe : public Ausgabe {
  public:
    void Text(bool clip, const std::u16string& text, double x, double y, const FontInfo& font, double clipX1,
              double clipY1, double clipX2, double clipY2) override {
        // While Suppress is set, drawing calls record nothing; measuring is not affected.
        if (Suppress) return;
        DrawCall call;
        call.Kind = "Text";
        call.Text = text;
        call.X1 = x;
        call.Y1 = y;
        call.Font = font;
        // The colour is copied from the font so that colour checks read the same field for text as
        // for fills and lines.
        call.Color = font.Color;
        call.Clip = clip;
        call.ClipX1 = clipX1;
        call.ClipY1 = clipY1;
        call.ClipX2 = clipX2;
        call.ClipY2 = clipY2;
        Calls.push_back(call);
    }
    void TextAusmessen(const std::u16string& text, double& width, double& height,
                       const FontInfo& font) override {
        // Depends only on size and UTF-16 length: "abc" at size 10 is 15 wide and 12 high,
        // whatever the font's name or style.
        width = 0.5 * font.Size * static_cast<double>(text.size());
        height = 1.2 * font.Size;
    }
    void Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override {
        Record("Rect", color, x1, y1, x2, y2, lineWidth);
    }
    void Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override {
        Record("Line", color, x1, y1, x2, y2, lineWidth);
    }
    void Fill(int32_t color, double x1, double y1, double x2, double y2) override {
        Record("Fill", color, x1, y1, x2, y2, 0);
    }
    void DrawImage(const BildDaten*, double x1, double y1, double x2, double y2) override {
        // Only the rectangle is recorded; the image pointer is not kept and the colour is 0.
        Record("DrawImage", 0, x1, y1, x2, y2, 0);
    }

    // Returns copies of the matching calls in recorded order, so later changes to Calls do not
    // alter a result already taken.
    std::vector<DrawCall> Of(const std::string& kind) const {
        std::vector<DrawCall> result;
        for (const DrawCall& call : Calls)
            if (call.Kind == kind) result.push_back(call);
        return result;
    }
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> result;
        for (const DrawCall& call : Of("Text"))
            result.push_back(call.Text);
        return result;
    }

    // Public so tests can clear it between draws and index it directly.
    std::vector<DrawCall> Calls;

  private:
    // Shared by Rect, Line, Fill and DrawImage; the Text-only fields keep their defaults.
    void Record(const char* kind, int32_t color, double x1, double y1, double x2, double y2, double pen) {
        if (Suppress) return;
        DrawCall call;
        call.Kind = kind;
        call.Color = color;
        call.X1 = x1;
        call.Y1 = y1;
        call.X2 = x2;
        call.Y2 = y2;
        call.PenWidth = pen;
        Calls.push_back(call);
    }
};

} // namespace brimvale::testing
