// One entry of a cairo output's font cache: the Pango layout for one (name, size, style) triple,
// built once and reused for every later text in that font.
#pragma once

#include <cstdint>
#include <string>

typedef struct _cairo cairo_t;
typedef struct _PangoLayout PangoLayout;
typedef struct _PangoFontDescription PangoFontDescription;
typedef struct _PangoAttrList PangoAttrList;

namespace brimvale {

class CairoFont {
  public:
    // Builds the description and a layout for `context` at `resolution` dpi. `size` is in device
    // units; `attributes` (underline, strike-out) may be null and is shared, not taken over.
    CairoFont(cairo_t* context, const std::u16string& name, double size, int32_t style, double resolution,
              PangoAttrList* attributes);
    ~CairoFont();
    CairoFont(const CairoFont&) = delete;
    CairoFont& operator=(const CairoFont&) = delete;

    bool Matches(const std::u16string& name, double size, int32_t style) const {
        return Name == name && Size == size && Style == style;
    }
    PangoLayout* Layout() const { return LayoutPtr; }
    // Puts `utf8` into the layout. An object measures its text and then draws it; the layout
    // keeps its lines until its text changes, so the same text again is not shaped twice.
    void SetText(const std::string& utf8);
    const PangoFontDescription* Description() const { return DescriptionPtr; }

    const std::u16string Name;
    const double Size;
    const int32_t Style;

  private:
    PangoFontDescription* DescriptionPtr = nullptr;
    PangoLayout* LayoutPtr = nullptr;
    std::string LayoutText; // what the layout holds
};

} // namespace brimvale
