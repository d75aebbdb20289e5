#include "drawing/CairoAusgabe.h"

#include "drawing/BildDaten.h"
#include "drawing/OutputModule.h"
#include "host/Errors.h"
#include "text/Unicode.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstring>
#include <iterator>

namespace brimvale {

namespace {

// Only the emptiness test trims: a text of nothing but blanks, tabs and other characters up to
// code 32 draws nothing; any other text is drawn as passed.
bool IsBlank(const std::u16string& text) {
    for (char16_t c : text)
        if (c > 32) return false;
    return true;
}

// Colours of the stand-in for a metafile picture, which has no raster form here.
constexpr int32_t MetafileBoxColor = 0xEEEEEE;
constexpr int32_t MetafileFrameColor = 0x999999;

bool IsRgbBitmap(GdkPixbuf* bitmap, int width, int height) {
    return gdk_pixbuf_get_colorspace(bitmap) == GDK_COLORSPACE_RGB &&
           gdk_pixbuf_get_bits_per_sample(bitmap) == 8 && !gdk_pixbuf_get_has_alpha(bitmap) &&
           gdk_pixbuf_get_n_channels(bitmap) == 3 && gdk_pixbuf_get_width(bitmap) == width &&
           gdk_pixbuf_get_height(bitmap) == height;
}

} // namespace

CairoAusgabe::CairoAusgabe(int widthPx, int heightPx, double zoom) {
    Zoom = zoom;
    Resolution = 72.0;
    SurfacePtr = cairo_image_surface_create(CAIRO_FORMAT_RGB24, widthPx, heightPx);
    ContextPtr = cairo_create(SurfacePtr);
    cairo_identity_matrix(ContextPtr);
    cairo_scale(ContextPtr, Zoom, Zoom);
    cairo_set_source_rgb(ContextPtr, 0, 0, 0);
    CurrentColor = 0;
    CurrentColorValid = true;
}

CairoAusgabe::~CairoAusgabe() {
    CurrentFont = nullptr;
    FontCache.clear();
    cairo_destroy(ContextPtr);
    cairo_surface_destroy(SurfacePtr);
}

void CairoAusgabe::SetColor(int32_t color) {
    if (CurrentColorValid && color == CurrentColor) return;
    cairo_set_source_rgb(ContextPtr, (color & 255) / 255.0, ((color >> 8) & 255) / 255.0,
                         ((color >> 16) & 255) / 255.0);
    CurrentColor = color;
    CurrentColorValid = true;
}

CairoFont& CairoAusgabe::SelectFont(const FontInfo& font) {
    SetColor(font.Color);
    double size = font.Size * Resolution / 72.0;
    // A size that is not a number would never equal its cache entry and add one per text.
    if (std::isnan(size)) size = 0;
    for (CairoFont& entry : FontCache) {
        if (entry.Matches(font.Name, size, font.Style)) {
            CurrentFont = &entry;
            return entry;
        }
    }
    FontCache.emplace_front(ContextPtr, font.Name, size, font.Style, Resolution,
                            Output().Attributes.ForStyle(font.Style));
    CurrentFont = &FontCache.front();
    return *CurrentFont;
}

void CairoAusgabe::SetLineWidthAtLeastOne(cairo_t* context, double lineWidth) {
    // Also catches a width that is not a number, which would put the context into an error state
    // that stops every later drawing.
    cairo_set_line_width(context, lineWidth >= 1 ? lineWidth : 1);
}

void CairoAusgabe::Text(bool clip, const std::u16string& text, double x, double y, const FontInfo& font,
                        double clipX1, double clipY1, double clipX2, double clipY2) {
    if (Suppress || IsBlank(text)) return;
    cairo_save(ContextPtr);
    CairoFont& entry = SelectFont(font);
    if (clip) SetClip(clipX1, clipY1, clipX2, clipY2);
    const std::string utf8 = Utf16ToUtf8(text);
    entry.SetText(utf8);
    cairo_move_to(ContextPtr, x, y);
    pango_cairo_show_layout(ContextPtr, entry.Layout());
    cairo_restore(ContextPtr);
    // The restore put back the source from before the text's colour.
    CurrentColorValid = false;
}

void CairoAusgabe::TextAusmessen(const std::u16string& text, double& width, double& height,
                                 const FontInfo& font) {
    width = 0;
    height = 0;
    if (IsBlank(text)) return;
    CairoFont& entry = SelectFont(font);
    const std::string utf8 = Utf16ToUtf8(text);
    entry.SetText(utf8);
    PangoRectangle logical;
    pango_layout_get_extents(entry.Layout(), nullptr, &logical);
    width = static_cast<double>(logical.width) / PANGO_SCALE;
    height = static_cast<double>(logical.height) / PANGO_SCALE;
}

void CairoAusgabe::Rect(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) {
    if (Suppress) return;
    SetColor(color);
    SetLineWidthAtLeastOne(ContextPtr, lineWidth);
    cairo_new_path(ContextPtr);
    cairo_rectangle(ContextPtr, x1, y1, x2 - x1, y2 - y1);
    cairo_stroke(ContextPtr);
}

void CairoAusgabe::Line(int32_t color, double x1, double y1, double x2, double y2, double lineWidth) {
    if (Suppress) return;
    SetColor(color);
    SetLineWidthAtLeastOne(ContextPtr, lineWidth);
    cairo_new_path(ContextPtr);
    cairo_move_to(ContextPtr, x1, y1);
    cairo_line_to(ContextPtr, x2, y2);
    cairo_stroke(ContextPtr);
}

void CairoAusgabe::Fill(int32_t color, double x1, double y1, double x2, double y2) {
    if (Suppress) return;
    SetColor(color);
    cairo_new_path(ContextPtr);
    cairo_rectangle(ContextPtr, x1, y1, x2 - x1, y2 - y1);
    cairo_fill(ContextPtr);
}

void CairoAusgabe::DrawImage(const BildDaten* picture, double x1, double y1, double x2, double y2) {
    if (Suppress || !picture || picture->IsEmpty()) return;
    if (picture->Kind() == KindEmf) {
        Fill(MetafileBoxColor, x1, y1, x2, y2);
        Rect(MetafileFrameColor, x1, y1, x2, y2, 1.0);
        return;
    }
    cairo_surface_t* image = picture->GetSurface();
    if (!image) return;
    // The surface's own size: it is what is painted, whatever size the host announced.
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    // A scale of 0 cannot be inverted and would leave the context unable to draw anything more.
    if (width <= 0 || height <= 0 || x2 == x1 || y2 == y1) return;
    cairo_save(ContextPtr);
    cairo_translate(ContextPtr, x1, y1);
    cairo_scale(ContextPtr, (x2 - x1) / width, (y2 - y1) / height);
    cairo_set_source_surface(ContextPtr, image, 0, 0);
    // Filling exactly the picture's area with its edge pixels padded outward keeps the edges sharp;
    // painting would blend the stretched border pixels with the page beyond the rectangle.
    cairo_pattern_set_extend(cairo_get_source(ContextPtr), CAIRO_EXTEND_PAD);
    cairo_new_path(ContextPtr);
    cairo_rectangle(ContextPtr, 0, 0, width, height);
    cairo_fill(ContextPtr);
    cairo_restore(ContextPtr);
}

void CairoAusgabe::Eject(double, double) {
    cairo_surface_flush(SurfacePtr);
    unsigned char* data = cairo_image_surface_get_data(SurfacePtr);
    if (!data) return;
    std::memset(data, 255,
                static_cast<size_t>(cairo_image_surface_get_stride(SurfacePtr)) *
                    static_cast<size_t>(cairo_image_surface_get_height(SurfacePtr)));
    cairo_surface_mark_dirty(SurfacePtr);
}

void CairoAusgabe::SetClip(double x1, double y1, double x2, double y2) {
    cairo_new_path(ContextPtr);
    cairo_rectangle(ContextPtr, x1, y1, x2 - x1, y2 - y1);
    cairo_clip(ContextPtr);
}

void CairoAusgabe::ResetClip() {
    cairo_reset_clip(ContextPtr);
}

int CairoAusgabe::SurfaceWidth() const {
    return cairo_image_surface_get_width(SurfacePtr);
}

int CairoAusgabe::SurfaceHeight() const {
    return cairo_image_surface_get_height(SurfacePtr);
}

size_t CairoAusgabe::FontCacheSize() const {
    return static_cast<size_t>(std::distance(FontCache.begin(), FontCache.end()));
}

void CairoAusgabe::CopyToBitmap(GdkPixbuf*& bitmap) const {
    cairo_surface_flush(SurfacePtr);
    const unsigned char* source = cairo_image_surface_get_data(SurfacePtr);
    const int width = cairo_image_surface_get_width(SurfacePtr);
    const int height = cairo_image_surface_get_height(SurfacePtr);
    if (cairo_surface_get_type(SurfacePtr) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_surface_status(SurfacePtr) != CAIRO_STATUS_SUCCESS || !source || width <= 0 || height <= 0)
        throw BrimvaleError("Image Surface required");

    if (!bitmap || !IsRgbBitmap(bitmap, width, height)) {
        GdkPixbuf* fresh = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
        if (!fresh) throw BrimvaleError("Image Surface required");
        if (bitmap) g_object_unref(bitmap);
        bitmap = fresh;
    }
    // The surface holds one native-endian 32-bit word per pixel (unused, red, green, blue from the
    // high byte down); the bitmap three bytes red, green, blue. So rows are converted, not copied.
    const int sourceStride = cairo_image_surface_get_stride(SurfacePtr);
    const int targetStride = gdk_pixbuf_get_rowstride(bitmap);
    guchar* target = gdk_pixbuf_get_pixels(bitmap);
    for (int row = 0; row < height; ++row) {
        const unsigned char* from = source + static_cast<size_t>(row) * sourceStride;
        guchar* to = target + static_cast<size_t>(row) * targetStride;
        for (int column = 0; column < width; ++column) {
            uint32_t pixel;
            std::memcpy(&pixel, from + 4 * static_cast<size_t>(column), sizeof pixel);
            to[3 * column] = static_cast<guchar>(pixel >> 16);
            to[3 * column + 1] = static_cast<guchar>(pixel >> 8);
            to[3 * column + 2] = static_cast<guchar>(pixel);
        }
    }
}

} // namespace brimvale
