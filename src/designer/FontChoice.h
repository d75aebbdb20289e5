// How a font field names its font on its button, and what of a font chooser's answer it takes
// over: a chooser can only offer installed families, so a form's own font must survive it.
#pragma once

#include "drawing/Ausgabe.h"

#include <string>

namespace brimvale {

// "Arial fett kursiv 18": the family, "fett" and "kursiv" for the style bits, and the size in
// points as the form stores it (one decimal when it has a fraction).
std::u16string FontCaption(const FontInfo& font);

// Takes name, size, bold and italic over from `chosen` into `font` only where they differ from
// what the chooser was `offered`, so a family the chooser could not show is kept unless the
// user picked another; underline, strike-out and colour are left alone.
void TakeChosenFont(const FontInfo& offered, const FontInfo& chosen, FontInfo& font);

} // namespace brimvale
