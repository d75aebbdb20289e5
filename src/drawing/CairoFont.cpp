#include "drawing/CairoFont.h"

#include "drawing/Ausgabe.h"
#include "text/Unicode.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace brimvale {

namespace {

// Pango keeps sizes as integers of 1/1024 point; sizes beyond this would overflow them.
constexpr double LargestFontSize = 100000.0;

int PangoSize(double size) {
    if (!(size > 0)) return 0;
    return static_cast<int>(std::lround(std::min(size, LargestFontSize) * PANGO_SCALE));
}

} // namespace

CairoFont::CairoFont(cairo_t* context, const std::u16string& name, double size, int32_t style,
                     double resolution, PangoAttrList* attributes)
    : Name(name), Size(size), Style(style) {
    DescriptionPtr = pango_font_description_new();
    pango_font_description_set_family(DescriptionPtr, Utf16ToUtf8(name).c_str());
    pango_font_description_set_size(DescriptionPtr, PangoSize(size));
    pango_font_description_set_weight(DescriptionPtr,
                                      (style & StyleBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(DescriptionPtr,
                                     (style & StyleItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    LayoutPtr = pango_cairo_create_layout(context);
    PangoContext* pangoContext = pango_layout_get_context(LayoutPtr);
    pango_cairo_context_set_resolution(pangoContext, resolution);
    // Measurements must not depend on the zoom of the surface: the designer at any zoom, the
    // measuring output and the host's printer all lay text out alike. Hinted metrics and glyph
    // positions rounded to whole device units would make widths vary with the zoom (at zoom 1 by up
    // to half a point per glyph).
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pangoContext, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(pangoContext, FALSE);
    pango_layout_context_changed(LayoutPtr);

    pango_layout_set_font_description(LayoutPtr, DescriptionPtr);
    if (attributes) pango_layout_set_attributes(LayoutPtr, attributes);
}

void CairoFont::SetText(const std::string& utf8) {
    if (utf8 == LayoutText) return;
    pango_layout_set_text(LayoutPtr, utf8.data(), static_cast<int>(utf8.size()));
    LayoutText = utf8;
}

CairoFont::~CairoFont() {
    g_object_unref(LayoutPtr);
    pango_font_description_free(DescriptionPtr);
}

} // namespace brimvale
