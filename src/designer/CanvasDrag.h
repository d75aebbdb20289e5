// A drag on the designer canvas, from the mouse-down on an object to the mouse-up: moving the
// selection, resizing it with Ctrl held, or resizing the active object by one of its handles.
// Each kind decides what a pointer motion does; all of them remember the geometry of the objects
// at the press, so that Escape can put everything back.
#pragma once

#include "designer/DesignerState.h"
#include "designer/DesignerView.h"
#include "designer/SelectionHandles.h"
#include "document/ObjectRec.h"

#include <memory>
#include <string>
#include <vector>

namespace brimvale {

class Ausgabe;
class ObjektListe;
class ZeugnisFormular;

// What a drag works on: the document, its shown page (none when the page number names no page)
// and the output that converts canvas pixels at the designer's zoom.
struct DragContext {
    ZeugnisFormular& Document;
    ObjektListe* Page;
    const Ausgabe& Measure;
};

class CanvasDrag {
  public:
    // The press at canvas pixel (x, y) and moment `at`; notes the geometry of the selection and
    // of the active object.
    CanvasDrag(const DragContext& context, int x, int y, Clock::time_point at);
    virtual ~CanvasDrag() = default;
    CanvasDrag(const CanvasDrag&) = delete;
    CanvasDrag& operator=(const CanvasDrag&) = delete;

    // One pointer motion to (x, y) at `at`. `covered` comes in as the selection's rectangle
    // (mm) and leaves extended by the new bounds of everything changed; true when something
    // changed.
    virtual bool Step(int x, int y, Clock::time_point at, BoundsRect& covered) = 0;
    // The mouse-up.
    virtual void Finish() {}
    // The Position panel's text during the drag; `covered` as Step left it.
    virtual std::u16string StatusText(const BoundsRect& covered) const = 0;
    virtual CursorShape Cursor() const = 0;
    // True for moving, false for the resizes: the designer state's Moving / Resizing flags.
    virtual bool IsMove() const { return false; }

    // Puts every noted object that is still on the page back where it was at the press, and the
    // document's modified mark as it was; the rectangle (mm) covering them before and after.
    BoundsRect Cancel();

  protected:
    // The bounding rectangle of the selected objects of the page and the active object.
    BoundsRect SelectionBounds() const;
    // Each selected object of the page, in list order.
    template <class Visit> void ForSelected(Visit&& visit) const;
    // Millimetres for a distance in canvas pixels at the zoom.
    double Mm(int pixels) const;
    void MarkModified();

    DragContext context;
    int pressX, pressY;
    int lastX, lastY;
    Clock::time_point pressedAt;

  private:
    struct Noted {
        ObjectRec* Object;
        double X, Y, Width, Height;
    };
    std::vector<Noted> noted;
    bool wasUnchanged;
};

// Moving the selection (the press without Ctrl): movements of the first 0.2 seconds are dropped,
// the selection stays on the page, and with snapping on its top-left corner keeps to the grid.
std::unique_ptr<CanvasDrag> MakeMoveDrag(const DragContext& context, int x, int y, Clock::time_point at);
// Resizing every selected object from its own top-left corner (the press with Ctrl).
std::unique_ptr<CanvasDrag> MakeCtrlResizeDrag(const DragContext& context, int x, int y,
                                               Clock::time_point at);
// Resizing the active object by `handle`.
std::unique_ptr<CanvasDrag> MakeHandleResizeDrag(const DragContext& context, ObjectRec& active, Handle handle,
                                                 int x, int y, Clock::time_point at);

// The clamping of a move: (dx, dy) mm shortened so that the selection `bounds` stays right of and
// below the page's top-left corner and its top-left corner at least 0.2 mm inside the right and
// bottom edges. Shared by dragging and by the arrow keys.
void ClampMove(const BoundsRect& bounds, double pageWidth, double pageHeight, double& dx, double& dy);

} // namespace brimvale
