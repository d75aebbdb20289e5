/*
 * Lays out printer text with Pango in one context at 72 dpi with hinting off. Each font gets a
 * template layout that is kept for good. Each font and text pair gets a copy with the text set,
 * held in a least-recently-used cache of KeptTexts entries: Texts owns the layouts, and Recent
 * orders pointers to their keys. Measure and Draw both take their layout from TextLayout.
 */
#include "PangoText.h"

#include <pango/pangocairo.h>

#include <cmath>
#include <string>

namespace brimvale {

PangoText::PangoText() {
    PangoFontMap* fontMap = pango_cairo_font_map_get_default();
    Context = pango_font_map_create_context(fontMap);
    // At 72 dpi a font size in points equals the same number of user units.
    pango_cairo_context_set_resolution(Context, 72.0);
    // Hinted metrics depend on the target's scale; unhinted ones are the same on paper and screen.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(Context, options);
    cairo_font_options_destroy(options);
}

PangoText::~PangoText() {
    // Releases the kept texts and font templates before the context they were made in.
    for (auto& entry : Texts)
        g_object_unref(entry.second.Layout);
    for (auto& entry : Layouts)
        g_object_unref(entry.second);
    g_object_unref(Context);
}

PangoLayout* PangoText::LayoutFor(const PrinterFont& font) {
    auto found = Layouts.find(font);
    if (found != Layouts.end()) return found->second;

    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.Name.c_str());
    // Pango sizes are in units of 1/PANGO_SCALE point, so 10.5 points becomes 10752.
    pango_font_description_set_size(description, static_cast<gint>(std::lround(font.Size * PANGO_SCALE)));
    pango_font_description_set_weight(description, font.Bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(description, font.Italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);

    PangoLayout* layout = pango_layout_new(Context);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    if (font.Underline || font.StrikeOut) {
        PangoAttrList* attributes = pango_attr_list_new();
        if (font.Underline)
            pango_attr_list_insert(attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        if (font.StrikeOut) pango_attr_list_insert(attributes, pango_attr_strikethrough_new(TRUE));
        // The layout takes its own reference to the list, so the local one is released just after.
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
    Layouts.emplace(font, layout);
    return layout;
}

PangoLayout* PangoText::TextLayout(const PrinterFont& font, std::string_view utf8) {
    // Shaping is the costly part of a text; the library measures every text before it prints it
    // and repeats most of them (grades, captions) from page to page, so laid-out texts are kept.
    // A kept layout is laid out exactly as a fresh one: same context, font and attributes.
    Key key(font, std::string(utf8));
    auto found = Texts.find(key);
    if (found != Texts.end()) {
        // Splicing moves the entry to the front without invalidating the iterator stored in
        // Entry::Use.
        Recent.splice(Recent.begin(), Recent, found->second.Use);
        return found->second.Layout;
    }
    // When the cache is full, the least recently used text (the back of Recent) is released to
    // make room.
    if (Texts.size() >= KeptTexts) {
        auto oldest = Texts.find(*Recent.back());
        g_object_unref(oldest->second.Layout);
        Recent.pop_back();
        Texts.erase(oldest);
    }
    // The copy takes over the template's font description and attributes, so it is laid out
    // exactly as the template would be.
    PangoLayout* layout = pango_layout_copy(LayoutFor(font));
    // An empty string_view may carry a null pointer, so "" is passed instead; the explicit length
    // means the text need not end in a null byte.
    pango_layout_set_text(layout, utf8.empty() ? "" : utf8.data(), static_cast<int>(utf8.size()));
    auto added = Texts.emplace(std::move(key), Entry{layout, {}}).first;
    // Recent points at the key stored in the map node, which stays put until that entry is erased.
    Recent.push_front(&added->first);
    added->second.Use = Recent.begin();
    return layout;
}

PangoText::Extent PangoText::Measure(const PrinterFont& font, std::string_view utf8) {
    PangoLayout* layout = TextLayout(font, utf8);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    // Pango extents are in Pango units: a logical width of 51200 is 50 points.
    return Extent{static_cast<double>(logical.width) / PANGO_SCALE,
                  static_cast<double>(logical.height) / PANGO_SCALE};
}

void PangoText::Draw(cairo_t* cr, const PrinterFont& font, std::string_view utf8, double x, double y) {
    PangoLayout* layout = TextLayout(font, utf8);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
}

} // namespace brimvale
