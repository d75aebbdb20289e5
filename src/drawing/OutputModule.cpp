/*
 * Holds the process-wide output state: the measuring cairo output, made with the module, a host
 * printer output made on first request, and three Pango attribute lists, one per combination of
 * underline and strike-out, each made on first request and kept until the module ends. Every cairo
 * font with underline or strike-out shares one of these lists instead of owning its own.
 */
#include "drawing/OutputModule.h"

#include "drawing/Ausgabe.h"
#include "drawing/CairoAusgabe.h"
#include "drawing/MPAusgabe.h"

#include <pango/pango.h>

namespace brimvale {

namespace {

// Both attributes use Pango's default range, which covers the whole text of a layout.
PangoAttrList* MakeList(PangoUnderline underline, bool strikeOut) {
    PangoAttrList* list = pango_attr_list_new();
    pango_attr_list_insert(list, pango_attr_underline_new(underline));
    pango_attr_list_insert(list, pango_attr_strikethrough_new(strikeOut));
    return list;
}

PangoAttrList* CreatedOnFirstUse(PangoAttrList*& list, PangoUnderline underline, bool strikeOut) {
    if (!list) list = MakeList(underline, strikeOut);
    return list;
}

} // namespace

SharedTextAttributes::~SharedTextAttributes() {
    // Layouts that still use a list hold their own reference; this only drops the module's.
    for (PangoAttrList* list : {UnderlineStrikeOut, UnderlineOnly, StrikeOutOnly})
        if (list) pango_attr_list_unref(list);
}

// Text with neither bit gets no list, so its layout carries no attributes.
PangoAttrList* SharedTextAttributes::ForStyle(int32_t style) {
    const bool underline = style & StyleUnderline;
    const bool strikeOut = style & StyleStrikeOut;
    if (underline && strikeOut) return CreatedOnFirstUse(UnderlineStrikeOut, PANGO_UNDERLINE_SINGLE, true);
    if (underline) return CreatedOnFirstUse(UnderlineOnly, PANGO_UNDERLINE_SINGLE, false);
    if (strikeOut) return CreatedOnFirstUse(StrikeOutOnly, PANGO_UNDERLINE_NONE, true);
    return nullptr;
}

OutputModule::OutputModule() : Measure(std::make_unique<CairoAusgabe>(100, 100, 1.0)) {}

OutputModule::~OutputModule() = default;

Ausgabe& MeasureOutput() {
    return *Output().Measure;
}

MPAusgabe& SharedPrinterOutput() {
    OutputModule& module = Output();
    if (!module.SharedPrinter) module.SharedPrinter = std::make_unique<MPAusgabe>();
    return *module.SharedPrinter;
}

} // namespace brimvale
