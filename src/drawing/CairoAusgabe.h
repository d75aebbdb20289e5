// The output that renders pages into an in-memory RGB24 cairo image surface with text laid out by
// Pango: the designer's page image and the library's text-measuring output.
#pragma once

#include "drawing/Ausgabe.h"
#include "drawing/CairoFont.h"

#include <cstdint>
#include <forward_list>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;
typedef struct _GdkPixbuf GdkPixbuf;

namespace brimvale {

class CairoAusgabe : public Ausgabe {
  public:
    // A surface of widthPx x heightPx pixels (black until the first Eject); drawing coordinates are
    // points, scaled by zoom into pixels. A size cairo cannot make gives a surface that draws
    // nothing and that CopyToBitmap refuses.
    CairoAusgabe(int widthPx, int heightPx, double zoom);
    ~CairoAusgabe() override;
    CairoAusgabe(const CairoAusgabe&) = delete;
    CairoAusgabe& operator=(const CairoAusgabe&) = delete;

    void Text(bool clip, const std::u16string& text, double x, double y, const FontInfo& font, double clipX1,
              double clipY1, double clipX2, double clipY2) override;
    void TextAusmessen(const std::u16string& text, double& width, double& height,
                       const FontInfo& font) override;
    void Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override;
    void Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) override;
    void Fill(int32_t color, double x1, double y1, double x2, double y2) override;
    // EMF/WMF pictures have no raster form here and show as a light grey box with a thin frame.
    // Pictures that do not decode and empty rectangles draw nothing.
    void DrawImage(const BildDaten* picture, double x1, double y1, double x2, double y2) override;
    // Whites the whole surface; the page size is not used.
    void Eject(double pageWidth, double pageHeight) override;

    void SetClip(double x1, double y1, double x2, double y2);
    void ResetClip();
    int SurfaceWidth() const;
    int SurfaceHeight() const;

    // Copies the pixels into `bitmap` (8-bit RGB without alpha, the caller owns one reference).
    // A null bitmap, or one of another format or size, is replaced by a new one of the surface's
    // size. Throws "Image Surface required" when the surface is not a usable image surface (one
    // cairo could not make, or one of no pixels).
    void CopyToBitmap(GdkPixbuf*& bitmap) const;

    cairo_t* Context() const { return ContextPtr; }
    cairo_surface_t* Surface() const { return SurfacePtr; }
    size_t FontCacheSize() const;
    // The font selected by the last text operation (null before the first).
    const CairoFont* CurrentFontEntry() const { return CurrentFont; }

  private:
    void SetColor(int32_t color);
    CairoFont& SelectFont(const FontInfo& font);
    static void SetLineWidthAtLeastOne(cairo_t* context, double lineWidth);

    cairo_surface_t* SurfacePtr = nullptr;
    cairo_t* ContextPtr = nullptr;
    std::forward_list<CairoFont> FontCache; // newest first
    CairoFont* CurrentFont = nullptr;
    int32_t CurrentColor = 0;
    // False once a restored drawing state may have put back another source than CurrentColor.
    bool CurrentColorValid = true;
};

} // namespace brimvale
