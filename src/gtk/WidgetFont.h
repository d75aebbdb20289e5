// Fonts that a dialog names for its window or for single controls, put on the toolkit's widgets
// through style sheets, with a generic family behind each name for systems that lack it.
#pragma once

#include "drawing/Ausgabe.h"

#include <string>

namespace Gtk {
class Widget;
}

namespace brimvale {

// The style sheet that shows a widget and what it holds in `family`, or in the generic family
// `fallback` ("sans-serif", "monospace") where that is not installed; with `font` also in its
// size (points) and its bold and italic style.
std::string FontStyleSheet(const std::u16string& family, const char* fallback,
                           const FontInfo* font = nullptr);

// Puts the style sheet on `widget`, replacing the one put there before; setting the same again
// costs nothing, so views may call it whenever they show a field.
void SetWidgetFamily(Gtk::Widget& widget, const std::u16string& family, const char* fallback);
void SetWidgetFont(Gtk::Widget& widget, const FontInfo& font, const char* fallback);

} // namespace brimvale
