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

double Bottom(const InputFieldPlace& field) {
    return field.Top + field.Height;
}

void CollectInputFields(const ObjektListe& objects, const Ausgabe& output, double left, double top,
                        int groupX, int groupY, std::vector<InputFieldPlace>& fields) {
    for (const auto& object : objects) {
        if (const auto* group = dynamic_cast<const GroupObject*>(object.get())) {
            CollectInputFields(group->Mitglieder, output, left + group->X, top + group->Y,
                               groupX + Pixels(output, group->X), groupY + Pixels(output, group->Y), fields);
        } else if (object->IsInput()) {
            fields.push_back({object.get(), left + object->X, top + object->Y, object->Width, object->Height,
                              groupX, groupY});
        }
    }
}

// The leftmost field at or right of `minX` that shares the band top..bottom.
const InputFieldPlace* LeftmostOnLine(const std::vector<InputFieldPlace>& fields, double top, double bottom,
                                      double minX) {
    const InputFieldPlace* found = nullptr;
    for (const InputFieldPlace& field : fields)
        if (field.Top <= bottom && Bottom(field) >= top && field.Left >= minX &&
            (!found || field.Left < found->Left))
            found = &field;
    return found;
}

// The leftmost field of the first line that starts at or below `fromY`.
const InputFieldPlace* FirstOfNextLine(const std::vector<InputFieldPlace>& fields, double fromY) {
    const InputFieldPlace* first = nullptr;
    for (const InputFieldPlace& field : fields)
        if (field.Top >= fromY && (!first || field.Top < first->Top)) first = &field;
    if (!first) return nullptr;
    const InputFieldPlace* leftmost = LeftmostOnLine(fields, first->Top, Bottom(*first), 0);
    return leftmost ? leftmost : first;
}

const InputFieldPlace* NextOf(const std::vector<InputFieldPlace>& fields, const InputFieldPlace& active) {
    if (const InputFieldPlace* right =
            LeftmostOnLine(fields, active.Top, Bottom(active), active.Left + active.Width))
        return right;
    if (const InputFieldPlace* below = FirstOfNextLine(fields, Bottom(active))) return below;
    return FirstOfNextLine(fields, 0);
}

const InputFieldPlace* Find(const std::vector<InputFieldPlace>& fields, const ObjectRec& object) {
    for (const InputFieldPlace& field : fields)
        if (field.Object == &object) return &field;
    return nullptr;
}

} // namespace

std::vector<InputFieldPlace> InputFieldsOf(const ObjektListe& page, const Ausgabe& output) {
    std::vector<InputFieldPlace> fields;
    CollectInputFields(page, output, 0, 0, 0, 0, fields);
    return fields;
}

std::optional<InputFieldPlace> NextInputFieldAfter(const ObjektListe& page, const Ausgabe& output,
                                                   const ObjectRec& active) {
    const std::vector<InputFieldPlace> fields = InputFieldsOf(page, output);
    const InputFieldPlace* from = Find(fields, active);
    if (!from) return std::nullopt;
    const InputFieldPlace* next = NextOf(fields, *from);
    if (!next) return std::nullopt;
    return *next;
}

std::optional<InputFieldPlace> PreviousInputFieldBefore(const ObjektListe& page, const Ausgabe& output,
                                                        const ObjectRec& active) {
    const std::vector<InputFieldPlace> fields = InputFieldsOf(page, output);
    const InputFieldPlace* to = Find(fields, active);
    if (!to) return std::nullopt;
    // The field from which Tab comes here (itself when it is the only one); where the reading order reaches
    // this field from none (fields overlapping on a line can be passed over), the nearest field before it,
    // from the bottom right.
    for (const InputFieldPlace& field : fields)
        if (NextOf(fields, field) == to) return field;
    const InputFieldPlace* before = nullptr;
    auto earlier = [](const InputFieldPlace& a, const InputFieldPlace& b) {
        return a.Top < b.Top || (a.Top == b.Top && a.Left < b.Left);
    };
    for (const InputFieldPlace& field : fields)
        if (&field != to && earlier(field, *to) && (!before || earlier(*before, field))) before = &field;
    if (!before)
        for (const InputFieldPlace& field : fields)
            if (!before || earlier(*before, field)) before = &field;
    return *before;
}

double SnapToStep(double value, double step) {
    if (!(step >= MinGridSpacing) || !std::isfinite(value)) return value;
    // The first multiple of step above the value, without walking there step by step.
    const double above = value < 0 ? 0 : (std::floor(value / step) + 1) * step;
    return above - value > step / 2 ? above - step : above;
}

} // namespace brimvale
