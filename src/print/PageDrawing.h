// Drawing one page of a form for the designer (scanned background, grid, objects), and the
// background picture it uses.
#pragma once

#include <string>

namespace brimvale {

class Ausgabe;
class DrawnExtents;
class ZeugnisFormular;
struct BoundsRect;

// Grid spacings below this (millimetres; zero, negative and non-numbers included) draw no lines
// in their direction: such a grid would cover the page, and a spacing of 0 would never end.
inline constexpr double MinGridSpacing = 0.1;

// The background (only while editing), the grid and every object of the page in list order.
void DrawPage(ZeugnisFormular& document, Ausgabe& output, int page);
// The same, noting in `extents` what every drawn object covered. With an `area` (device units)
// the objects that are noted as lying wholly outside it are left out: the output is expected to
// be clipped to the area, where they would not have shown anyway.
void DrawPage(ZeugnisFormular& document, Ausgabe& output, int page, DrawnExtents& extents,
              const BoundsRect* area);
// The grid lines when the grid is shown; ox, oy shift them (millimetres).
void DrawGrid(const ZeugnisFormular& document, Ausgabe& output, double ox, double oy);
// Empties the background picture and loads it from the file when the file exists; a new name
// marks the document modified. Throws when an existing file cannot be decoded.
void SetBackground(ZeugnisFormular& document, const std::string& fileName);

} // namespace brimvale
