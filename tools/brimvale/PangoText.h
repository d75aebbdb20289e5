// Text of the host printer laid out with Pango at 72 dpi, so one unit is one point. Measuring
// and drawing use the same layout of a font, with hinting off, so a measured width is exactly
// what is printed on every target (PDF, PNG, recording).
#pragma once

#include "PrinterFont.h"

#include <cairo.h>

#include <cstddef>
#include <list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

typedef struct _PangoContext PangoContext;
typedef struct _PangoLayout PangoLayout;

namespace brimvale {

class PangoText {
  public:
    struct Extent {
        double Width = 0;
        double Height = 0;
    };

    // How many laid-out texts are kept for reuse: a certificate repeats its grades, captions and
    // names many times over, and a whole school's print stays within this much memory.
    static constexpr size_t KeptTexts = 512;

    PangoText();
    ~PangoText();
    PangoText(const PangoText&) = delete;
    PangoText& operator=(const PangoText&) = delete;

    // The logical extent of one line of `utf8`.
    Extent Measure(const PrinterFont& font, std::string_view utf8);
    // Draws with the top-left corner of the logical extent at (x, y) in the current source.
    void Draw(cairo_t* cr, const PrinterFont& font, std::string_view utf8, double x, double y);

    // How many texts are laid out and kept now (at most KeptTexts).
    size_t Kept() const { return Texts.size(); }

  private:
    // The font's own layout, without text: the pattern every laid-out text of the font copies.
    PangoLayout* LayoutFor(const PrinterFont& font);
    // The laid-out text in the font, shaped once while it stays among the recently used ones.
    PangoLayout* TextLayout(const PrinterFont& font, std::string_view utf8);

    using Key = std::pair<PrinterFont, std::string>;
    struct Entry {
        PangoLayout* Layout = nullptr;
        std::list<const Key*>::iterator Use; // its place in Recent
    };

    PangoContext* Context = nullptr;
    std::map<PrinterFont, PangoLayout*> Layouts;
    std::map<Key, Entry> Texts;
    std::list<const Key*> Recent; // the most recently used text first
};

} // namespace brimvale
