#include "print/ExtentProbe.h"

#include <algorithm>
#include <cmath>

namespace brimvale {

ExtentProbe::ExtentProbe(Ausgabe& target) : target(target) {
    Zoom = target.Zoom;
    Resolution = target.Resolution;
    Suppress = target.Suppress;
}

void ExtentProbe::Cover(double x1, double y1, double x2, double y2, double margin) {
    // Two pixels beyond the geometry take in antialiasing at any zoom; a zoom that is not a
    // positive number makes the probe cover everything, as nothing could be ruled out.
    const double pixel = Zoom > 0 && std::isfinite(Zoom) ? 2.0 / Zoom : DeviceCap;
    margin = std::isfinite(margin) ? std::abs(margin) + pixel + 1.0 : DeviceCap;
    double left = std::min(x1, x2) - margin, right = std::max(x1, x2) + margin;
    double top = std::min(y1, y2) - margin, bottom = std::max(y1, y2) + margin;
    if (std::isnan(left) || std::isnan(right)) {
        left = -DeviceCap;
        right = DeviceCap;
    }
    if (std::isnan(top) || std::isnan(bottom)) {
        top = -DeviceCap;
        bottom = DeviceCap;
    }
    // Nothing is drawn beyond the device's coordinates; an infinite edge would not even convert
    // into pixels.
    left = std::clamp(left, -DeviceCap, DeviceCap);
    right = std::clamp(right, -DeviceCap, DeviceCap);
    top = std::clamp(top, -DeviceCap, DeviceCap);
    bottom = std::clamp(bottom, -DeviceCap, DeviceCap);
    if (!drew) {
        extent = {left, top, right, bottom};
        drew = true;
        return;
    }
    extent.Left = std::min(extent.Left, left);
    extent.Top = std::min(extent.Top, top);
    extent.Right = std::max(extent.Right, right);
    extent.Bottom = std::max(extent.Bottom, bottom);
}

void ExtentProbe::Text(bool clip, const std::u16string& text, double x, double y, const FontInfo& font,
                       double clipX1, double clipY1, double clipX2, double clipY2) {
    if (Suppress) return;
    target.Text(clip, text, x, y, font, clipX1, clipY1, clipX2, clipY2);
    if (clip) {
        Cover(clipX1, clipY1, clipX2, clipY2, 0);
        return;
    }
    // Letters may reach beyond the text's logical box (slanted and accented ones); a whole font
    // size around it is more than any of them does. The target has just laid out this text, so
    // measuring it again does not shape it again.
    double width = 0, height = 0;
    target.TextAusmessen(text, width, height, font);
    const double size = font.Size * Resolution / 72.0;
    Cover(x, y, x + width, y + height, size);
}

void ExtentProbe::TextAusmessen(const std::u16string& text, double& width, double& height,
                                const FontInfo& font) {
    target.TextAusmessen(text, width, height, font);
}

void ExtentProbe::Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) {
    if (Suppress) return;
    target.Rect(color, x1, y1, x2, y2, lineWidth);
    Cover(x1, y1, x2, y2, std::max(lineWidth, 1.0) / 2);
}

void ExtentProbe::Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) {
    if (Suppress) return;
    target.Line(color, x1, y1, x2, y2, lineWidth);
    Cover(x1, y1, x2, y2, std::max(lineWidth, 1.0) / 2);
}

void ExtentProbe::Fill(int32_t color, double x1, double y1, double x2, double y2) {
    if (Suppress) return;
    target.Fill(color, x1, y1, x2, y2);
    Cover(x1, y1, x2, y2, 0);
}

void ExtentProbe::DrawImage(const BildDaten* picture, double x1, double y1, double x2, double y2) {
    if (Suppress) return;
    target.DrawImage(picture, x1, y1, x2, y2);
    Cover(x1, y1, x2, y2, 1.0); // a picture's metafile stand-in has a frame of one unit
}

} // namespace brimvale
