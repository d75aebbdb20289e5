#include "designer/CanvasRules.h"

#include "document/ObjektListe.h"
#include "drawing/Ausgabe.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/InputTabObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "print/PageDrawing.h"

#include <cmath>
#include <optional>

namespace brimvale {

namespace {

constexpr int NoDistance = 16000;

bool IsInputType(const ObjectRec& object) {
    return dynamic_cast<const InputStringObject*>(&object) || dynamic_cast<const InputTextObject*>(&object) ||
           dynamic_cast<const InputTabObject*>(&object);
}

int Pixels(const Ausgabe& output, double mm) {
    return static_cast<int>(std::lround(output.MmToDevZoom(mm)));
}

// The distance of the point from the object's nearest edge in whole pixels, or -1 outside, when
// it cannot beat `best`, or when the object is locked.
int Candidate(const ObjectRec& object, const Ausgabe& output, int x, int y, int best) {
    const int h = static_cast<int>(std::lround(object.HitDistance(output, x, y)));
    if (h < 0 || h >= best || object.IsLocked()) return -1;
    return h;
}

// The input member of `group` at (px, py), a point in the coordinates of the group's parent;
// (ox, oy) is the group's canvas origin. `best` is shared with the caller: reset here, it ends
// as the distance of the member found last.
CanvasHit SearchGroup(const GroupObject& group, const Ausgabe& output, int px, int py, int ox, int oy,
                      int& best) {
    best = NoDistance;
    const int x = px - Pixels(output, group.X);
    const int y = py - Pixels(output, group.Y);
    CanvasHit result;
    for (const auto& member : group.Mitglieder) {
        const int h = Candidate(*member, output, x, y, best);
        if (h < 0) continue;
        if (const auto* inner = dynamic_cast<const GroupObject*>(member.get())) {
            result = SearchGroup(*inner, output, x, y, Pixels(output, inner->X) + ox,
                                 Pixels(output, inner->Y) + oy, best);
        } else if (IsInputType(*member)) {
            best = h;
            result = {member.get(), ox, oy};
        }
    }
    return result;
}

} // namespace

CanvasHit FindObjectAt(const ObjektListe& page, const Ausgabe& output, int x, int y, bool fillMode) {
    int best = NoDistance;
    CanvasHit hit;
    for (size_t i = page.Count(); i-- > 0;) {
        ObjectRec& object = page[i];
        const int h = Candidate(object, output, x, y, best);
        if (h < 0) continue;
        if (!fillMode || IsInputType(object) || dynamic_cast<const LineObject*>(&object)) {
            hit = {&object, 0, 0};
            best = h;
        } else if (const auto* group = dynamic_cast<const GroupObject*>(&object)) {
            hit = SearchGroup(*group, output, x, y, Pixels(output, group->X), Pixels(output, group->Y), best);
        }
    }
    return hit;
}

namespace {

double Bottom(const ObjectRec& object) {
    return object.Y + object.Height;
}

// The leftmost input object at or right of `minX` that shares the band top..bottom.
ObjectRec* LeftmostOnLine(const ObjektListe& page, double top, double bottom, double minX) {
    ObjectRec* found = nullptr;
    for (const auto& object : page) {
        if (!object->IsInput()) continue;
        if (object->Y <= bottom && Bottom(*object) >= top && object->X >= minX &&
            (!found || object->X < found->X))
            found = object.get();
    }
    return found;
}

// The leftmost input object of the first line that starts at or below `fromY`.
ObjectRec* FirstOfNextLine(const ObjektListe& page, double fromY) {
    ObjectRec* first = nullptr;
    for (const auto& object : page)
        if (object->IsInput() && object->Y >= fromY && (!first || object->Y < first->Y)) first = object.get();
    if (!first) return nullptr;
    ObjectRec* leftmost = LeftmostOnLine(page, first->Y, Bottom(*first), 0);
    return leftmost ? leftmost : first;
}

} // namespace

ObjectRec* NextInputFieldAfter(const ObjektListe& page, const ObjectRec& active) {
    if (ObjectRec* right = LeftmostOnLine(page, active.Y, Bottom(active), active.X + active.Width))
        return right;
    if (ObjectRec* below = FirstOfNextLine(page, Bottom(active))) return below;
    return FirstOfNextLine(page, 0);
}

double SnapToStep(double value, double step) {
    if (!(step >= MinGridSpacing) || !std::isfinite(value)) return value;
    // The first multiple of step above the value, without walking there step by step.
    const double above = value < 0 ? 0 : (std::floor(value / step) + 1) * step;
    return above - value > step / 2 ? above - step : above;
}

} // namespace brimvale
