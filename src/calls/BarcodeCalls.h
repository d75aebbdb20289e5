// The operation behind the host call DES_PrintBarcode.
#pragma once

#include <cstdint>
#include <string>

namespace brimvale {

class Ausgabe;

// Draws a barcode of `kind` (the barcode object's CodeArt values) for `text` in black, stretched
// into the rectangle x, y, width, height in mm on the print job's output; without an output (no
// job prepared) nothing is drawn.
void PrintBarcode(Ausgabe* printOutput, int32_t kind, const std::u16string& text, double x, double y,
                  double width, double height);

} // namespace brimvale
