// The abstract output every form object draws through. Coordinates are device units of
// 1/Resolution inch; both outputs use 72, so a device unit is one point.
#pragma once

#include <cstdint>
#include <string>

namespace brimvale {

class BildDaten;

enum FontStyleBits : int32_t { StyleBold = 1, StyleItalic = 2, StyleUnderline = 4, StyleStrikeOut = 8 };

struct FontInfo {
    std::u16string Name;
    double Size = 12.0; // points
    int32_t Style = 0;  // FontStyleBits
    int32_t Color = 0;  // red in bits 0-7, green 8-15, blue 16-23
};

class Ausgabe {
  public:
    virtual ~Ausgabe() = default;

    virtual void Text(bool clip, const std::u16string& text, double x, double y, const FontInfo& font,
                      double clipX1, double clipY1, double clipX2, double clipY2) = 0;
    virtual void TextAusmessen(const std::u16string& text, double& width, double& height,
                               const FontInfo& font) = 0;
    virtual void Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) = 0;
    virtual void Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) = 0;
    virtual void Fill(int32_t color, double x1, double y1, double x2, double y2) = 0;
    // Draws the picture stretched to the rectangle; a missing picture draws nothing.
    virtual void DrawImage(const BildDaten* picture, double x1, double y1, double x2, double y2) = 0;
    virtual void Eject(double /*pageWidth*/, double /*pageHeight*/) {}
    virtual void JobEnde(double /*pageWidth*/, double /*pageHeight*/) {}

    void GetOffset(double& dx, double& dy) const {
        dx = 0;
        dy = 0;
    }
    double MmToDev(double mm) const;
    double MmToDevZoom(double mm) const;
    double DevToMm(double device) const { return device / Resolution * 25.4; }
    double DevToMmZoom(double device) const { return DevToMm(device) / Zoom; }

    double Zoom = 1.0;
    double Resolution = 72.0;
    // While set, Text, Rect, Line, Fill and DrawImage draw nothing (layout passes that only measure).
    bool Suppress = false;
};

// Device coordinates never exceed this value; larger millimetre values are capped.
inline constexpr double DeviceCap = 16000.0;

} // namespace brimvale
