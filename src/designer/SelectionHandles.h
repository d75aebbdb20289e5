// The sizing handles of the designer's active object (eight, fewer on a small one): where they lie on the canvas, which
// one the pointer is over, how they are drawn, and what dragging one does to the object.
#pragma once

#include "designer/DesignerView.h"
#include "document/ObjectRec.h"

namespace brimvale {

class Ausgabe;
class CairoAusgabe;

// Which sides of the object a handle moves; None is no handle.
enum class Handle { None, TopLeft, Top, TopRight, Right, BottomRight, Bottom, BottomLeft, Left };

// A handle's side, in canvas pixels: small enough not to hide a text line, large enough to hit
// without aiming.
inline constexpr int HandleSize = 7;

// Whether `object` shows handles: only objects that can be resized.
bool HasHandles(const ObjectRec& object);

// The handle of `object` under canvas pixel (x, y), or None. `output` converts millimetres at the
// canvas's zoom.
Handle HandleAt(const ObjectRec& object, const Ausgabe& output, int x, int y);

// The pointer shape over a handle: the sizing cursor of its direction.
CursorShape HandleCursor(Handle handle);

// Draws the handles of `object` onto the designer canvas (device units, the canvas zooms).
void DrawHandles(CairoAusgabe& canvas, const ObjectRec& object);

// How far handles reach beyond their object's rectangle, in millimetres at `zoom`: a repaint of
// the object's area grows by this much to take in its handles.
double HandleReachMm(double zoom);

// The page the resized object must stay on, in millimetres.
struct PageSize {
    double Width = 0, Height = 0;
};

// The geometry of an object dragged by `handle` by (dx, dy) mm from `start`: the sides the handle
// names follow the pointer, the opposite sides stay. Neither side gets smaller than 1 mm, the
// moved sides stay on the page (unless the object reached beyond it already), and an `aspectRatio`
// above 0 (height / width) is kept.
BoundsRect ResizeByHandle(const BoundsRect& start, Handle handle, double dx, double dy, double aspectRatio,
                          PageSize page);

} // namespace brimvale
