// The designer canvas's rules that need no window: which object a click finds, which input field
// Tab moves to, and where the grid snaps a position.
#pragma once

#include <optional>
#include <vector>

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

// An input field as Tab and Enter reach it: where it lies on the page (mm, also for a member of a
// group, whose own position is relative to its group) and the canvas pixel origin of the group it
// lies in, where its editor opens (0, 0 on the page itself).
struct InputFieldPlace {
    ObjectRec* Object = nullptr;
    double Left = 0, Top = 0, Width = 0, Height = 0;
    int GroupX = 0, GroupY = 0;
};

// Every input field of `page`, those inside groups (at any depth) included, in list order.
// `output` converts millimetres at the canvas's zoom.
std::vector<InputFieldPlace> InputFieldsOf(const ObjektListe& page, const Ausgabe& output);

// The input field after `active` in reading order: the nearest to its right on its line, else
// the leftmost of the next line below, else the leftmost of the first line of the page (`active`
// itself when it is the only field). None when `active` is no input field of the page.
std::optional<InputFieldPlace> NextInputFieldAfter(const ObjektListe& page, const Ausgabe& output,
                                                   const ObjectRec& active);
// The field whose next one `active` is: the way back of NextInputFieldAfter.
std::optional<InputFieldPlace> PreviousInputFieldBefore(const ObjektListe& page, const Ausgabe& output,
                                                        const ObjectRec& active);

// `value` moved to the nearest multiple of `step` (half a step rounds up; a negative value goes to
// 0 or -step). A step below the smallest grid spacing leaves the value as it is.
double SnapToStep(double value, double step);

} // namespace brimvale
