// What each object of the designer's page covered when it was last drawn, so that a repaint of
// a small rectangle (a drag step) draws only the objects that reach into it.
#pragma once

#include "document/ObjectRec.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace brimvale {

class Ausgabe;
class ObjektListe;
class ZeugnisFormular;

class DrawnExtents {
  public:
    // Forgets every object: the next drawing of the page notes them all again.
    void Clear();
    // Starts a drawing of `page` of `document` on `output`; forgets everything when the page, the
    // scale or the object module's modes are not those of the notes.
    void Begin(const ZeugnisFormular& document, const Ausgabe& output, int page);
    // True when `object` was drawn since the last Clear with the geometry and selection it has
    // now, and what it drew then lies wholly outside `area` (device units).
    bool Misses(const ObjectRec& object, const BoundsRect& area) const;
    // Notes what `object` just drew (nothing when `drew` is false), with its geometry as it is now.
    void Note(const ObjectRec& object, bool drew, const BoundsRect& extent);

    // The objects of `objects` that moved, changed size or selection (or were never drawn) since
    // they were noted; `area` grows by what they covered when they were noted.
    std::vector<const ObjectRec*> Changed(const ObjektListe& objects, BoundsRect& area) const;
    // Grows `area` by what `objects` covered when they were last noted; true when it grew.
    bool Include(const std::vector<const ObjectRec*>& objects, BoundsRect& area) const;

    size_t Count() const { return notes.size(); }

  private:
    struct Setting {
        const ZeugnisFormular* Document = nullptr;
        int Page = 0;
        double Zoom = 0, Resolution = 0;
        uint8_t OutputMode = 0;
        bool FillMode = false, RedMode = false;
        int32_t RedModeColor = 0;
        bool operator==(const Setting&) const = default;
    };
    struct Drawn {
        double X = 0, Y = 0, Width = 0, Height = 0;
        bool Selected = false;
        bool Drew = false;
        BoundsRect Extent;
    };

    bool Unchanged(const ObjectRec& object, const Drawn& drawn) const;

    Setting setting;
    std::unordered_map<const ObjectRec*, Drawn> notes;
};

} // namespace brimvale
