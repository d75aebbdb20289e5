// Text of the host printer laid out with Pango at 72 dpi, so one unit is one point. Measuring
// and drawing use the same layout of a font, with hinting off, so a measured width is exactly
// what is printed on every target (PDF, PNG, recording).
#pragma once

#include "PrinterFont.h"

#include <cairo.h>

#include <map>
#include <string_view>

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace brimvale {

class PangoText {
  public:
    struct Extent {
        double Width = 0;
        double Height = 0;
    };

    PangoText();
    ~PangoText();
    PangoText(const PangoText&) = delete;
    PangoText& operator=(const PangoText&) = delete;

    // The logical extent of one line of `utf8`.
    Extent Measure(const PrinterFont& font, std::string_view utf8);
    // Draws with the top-left corner of the logical extent at (x, y) in the current source.
    void Draw(cairo_t* cr, const PrinterFont& font, std::string_view utf8, double x, double y);

  private:
    PangoLayout* LayoutFor(const PrinterFont& font);

    PangoContext* Context = nullptr;
    std::map<PrinterFont, PangoLayout*> Layouts;
};

} // namespace brimvale
