// The designer canvas's rules that need no window: which object a click finds, which input field
// Tab moves to, and where the grid snaps a position.
#pragma once

namespace brimvale {

class Ausgabe;
class ObjectRec;
class ObjektListe;

// What a click on the canvas found: the object, and the canvas pixel origin of the group it lies
// in (0, 0 for an object of the page itself).
struct CanvasHit {
    ObjectRec* Object = nullptr;
    int GroupX = 0, GroupY = 0;
};

// The object at canvas pixel (x, y) of `page`: the one whose nearest edge is closest to the point,
// the topmost on ties; locked objects are not found. Outside fill mode a group is found as a
// whole; in fill mode only input objects and line objects are found, input objects also inside
// groups. `output` converts millimetres at the canvas's zoom.
CanvasHit FindObjectAt(const ObjektListe& page, const Ausgabe& output, int x, int y, bool fillMode);

// The input field after `active` in reading order: the nearest to its right on its line, else
// the leftmost of the next line below, else the leftmost of the first line of the page. Only
// page-level input objects count; none when there is no other candidate.
ObjectRec* NextInputFieldAfter(const ObjektListe& page, const ObjectRec& active);

// `value` moved to the nearest multiple of `step` (half a step rounds up; a negative value goes to
// 0 or -step). A step below the smallest grid spacing leaves the value as it is.
double SnapToStep(double value, double step);

} // namespace brimvale
