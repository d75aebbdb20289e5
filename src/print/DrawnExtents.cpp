/*
 * Keeps a note for each drawn object, found by its address: its geometry and selection at that
 * time and the rectangle it drew. Begin discards all notes when the document, page, scale or the
 * object module's modes differ from the last drawing. The painter asks Misses to skip objects
 * outside the repaint rectangle and calls Note after drawing one. Changed and Include widen a
 * repaint area by what objects covered before they moved.
 */
#include "print/DrawnExtents.h"

#include "document/ObjectModule.h"
#include "document/ObjektListe.h"
#include "drawing/Ausgabe.h"

#include <algorithm>

namespace brimvale {

void DrawnExtents::Clear() {
    notes.clear();
}

void DrawnExtents::Begin(const ZeugnisFormular& document, const Ausgabe& output, int page) {
    const ObjectModule& module = Objects();
    const Setting now{
        &document,       page,           output.Zoom,        output.Resolution, module.OutputMode,
        module.FillMode, module.RedMode, module.RedModeColor};
    // Any difference in a field of Setting, such as zoom or red mode, clears every note.
    if (now == setting) return;
    setting = now;
    notes.clear();
}

bool DrawnExtents::Misses(const ObjectRec& object, const BoundsRect& area) const {
    auto found = notes.find(&object);
    // An object without a note, or whose geometry or selection changed, is never skipped.
    if (found == notes.end()) return false;
    const Drawn& drawn = found->second;
    if (!Unchanged(object, drawn)) return false;
    // An unchanged object that drew nothing is skipped for any area.
    if (!drawn.Drew) return true;
    const BoundsRect& e = drawn.Extent;
    // Edges that only touch count as overlap, so such an object is drawn.
    return e.Right < area.Left || e.Left > area.Right || e.Bottom < area.Top || e.Top > area.Bottom;
}

bool DrawnExtents::Unchanged(const ObjectRec& object, const Drawn& drawn) const {
    // Exact comparisons: any change of the geometry, however small, means the object is drawn.
    return drawn.X == object.X && drawn.Y == object.Y && drawn.Width == object.Width &&
           drawn.Height == object.Height && drawn.Selected == object.IsSelected();
}

std::vector<const ObjectRec*> DrawnExtents::Changed(const ObjektListe& objects, BoundsRect& area) const {
    std::vector<const ObjectRec*> changed;
    for (size_t i = 0; i < objects.Count(); ++i) {
        const ObjectRec& object = objects[i];
        auto found = notes.find(&object);
        // Objects without a note are included as changed, as are noted ones that moved, were
        // resized or changed selection.
        if (found != notes.end() && Unchanged(object, found->second)) continue;
        changed.push_back(&object);
    }
    // Only noted objects can widen the area, by their old extent; whether it grew is not used
    // here.
    Include(changed, area);
    return changed;
}

bool DrawnExtents::Include(const std::vector<const ObjectRec*>& objects, BoundsRect& area) const {
    bool grew = false;
    for (const ObjectRec* object : objects) {
        auto found = notes.find(object);
        if (found == notes.end() || !found->second.Drew) continue;
        const BoundsRect& e = found->second.Extent;
        const BoundsRect before = area;
        area.Left = std::min(area.Left, e.Left);
        area.Top = std::min(area.Top, e.Top);
        area.Right = std::max(area.Right, e.Right);
        area.Bottom = std::max(area.Bottom, e.Bottom);
        // E.g. area (10,10)-(20,20) and extent (15,5)-(30,18) give (10,5)-(30,20), so grew is
        // true.
        grew = grew || area.Left != before.Left || area.Top != before.Top || area.Right != before.Right ||
               area.Bottom != before.Bottom;
    }
    return grew;
}

void DrawnExtents::Note(const ObjectRec& object, bool drew, const BoundsRect& extent) {
    // A new note replaces the object's previous one.
    notes[&object] =
        Drawn{object.X, object.Y, object.Width, object.Height, object.IsSelected(), drew, extent};
}

} // namespace brimvale
