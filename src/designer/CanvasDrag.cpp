/*
 * Implements the three designer drags behind CanvasDrag: moving the selection, resizing it with
 * Ctrl, and resizing the active object by a handle. The base constructor records the press
 * position and time, the document's unchanged flag and the geometry of the active and selected
 * objects, which Cancel puts back. On each pointer motion, Step gets the selection's rectangle in
 * `covered`, changes the objects and widens `covered` by their old and new bounds, so that the
 * caller redraws only that area. ClampMove keeps a move on the page and also serves the arrow
 * keys. The factory functions hand out the concrete drags only as CanvasDrag.
 */
#include "designer/CanvasDrag.h"

#include "designer/CanvasRules.h"
#include "document/ZeugnisFormular.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"

#include <algorithm>
#include <cmath>

namespace brimvale {

namespace {

// During a move, the first movements after the mouse-down are dropped so that a plain click
// does not shift the selection.
constexpr auto MoveDelay = std::chrono::milliseconds(200);
// A moved selection's top-left corner stays this far inside the page's right and bottom edges.
constexpr double MoveEdge = 0.2;

std::u16string Millimetres(double value) {
    return Utf8ToUtf16(FormatDecimal(value, 1)) + u"mm";
}

std::u16string SizeText(double width, double height) {
    return u"Größenänderung: x=" + Millimetres(width) + u" / y=" + Millimetres(height);
}

// Widens `bounds` to the union of both rectangles; Cancel uses it so that the redraw covers where
// the objects were and where they go back to.
void Extend(BoundsRect& bounds, const BoundsRect& by) {
    bounds.Left = std::min(bounds.Left, by.Left);
    bounds.Top = std::min(bounds.Top, by.Top);
    bounds.Right = std::max(bounds.Right, by.Right);
    bounds.Bottom = std::max(bounds.Bottom, by.Bottom);
}

// A top-left coordinate on the grid: the nearest multiple of `step`, but not beyond `limit`
// (the move's bound) and not below 0.
double OnGrid(double value, double step, double limit) {
    // For example, value 98, step 5 and limit 99.8 give 100, which is beyond the limit, so the
    // result drops one step to 95.
    double snapped = SnapToStep(value, step);
    if (snapped > limit) snapped -= step;
    return std::max(0.0, snapped);
}

} // namespace

void ClampMove(const BoundsRect& bounds, double pageWidth, double pageHeight, double& dx, double& dy) {
    // For example, Left 3 with dx -5 becomes dx -3, so the selection stops at the page's left
    // edge.
    if (dx < 0 && bounds.Left + dx < 0) dx = -bounds.Left;
    // For example, page width 210, Left 205 and dx 10: 215 is beyond 209.8, so dx becomes 4.8.
    if (dx > 0 && bounds.Left + dx > pageWidth - MoveEdge) dx = pageWidth - bounds.Left - MoveEdge;
    if (dy < 0 && bounds.Top + dy < 0) dy = -bounds.Top;
    if (dy > 0 && bounds.Top + dy > pageHeight - MoveEdge) dy = pageHeight - bounds.Top - MoveEdge;
}

// --- what every drag shares ----------------------------------------------------------------------

template <class Visit> void CanvasDrag::ForSelected(Visit&& visit) const {
    // Without a shown page nothing is visited, so the drags then change nothing.
    if (!context.Page) return;
    for (const auto& object : *context.Page)
        if (object->IsSelected()) visit(*object);
}

CanvasDrag::CanvasDrag(const DragContext& context, int x, int y, Clock::time_point at)
    : context(context), pressX(x), pressY(y), lastX(x), lastY(y), pressedAt(at),
      wasUnchanged(context.Document.Unchanged) {
    // Each object is noted once with its geometry at the press; the active object is usually
    // selected too and would otherwise appear twice.
    auto note = [this](ObjectRec* object) {
        for (const Noted& n : noted)
            if (n.Object == object) return;
        noted.push_back({object, object->X, object->Y, object->Width, object->Height});
    };
    if (ObjectRec* active = Designer().ActiveObject) note(active);
    ForSelected([&](ObjectRec& object) { note(&object); });
}

BoundsRect CanvasDrag::SelectionBounds() const {
    const ObjectRec* active = Designer().ActiveObject;
    // Starts from the active object's bounds and widens them by every selected object of the page.
    BoundsRect bounds = active ? active->GetBounds() : BoundsRect{};
    ForSelected([&](const ObjectRec& object) { object.ExtendBounds(bounds); });
    return bounds;
}

double CanvasDrag::Mm(int pixels) const {
    // Converts through the designer zoom of the measuring output, so the same pixel distance gives
    // fewer millimetres at a higher zoom.
    return context.Measure.DevToMmZoom(pixels);
}

void CanvasDrag::MarkModified() {
    context.Document.Unchanged = false;
}

BoundsRect CanvasDrag::Cancel() {
    // Starts from where the selection stands now, so that the redraw also clears the positions the
    // drag had reached.
    BoundsRect covered = SelectionBounds();
    // Objects may have left the page during the drag (a command deleted them): only those still
    // there are touched.
    for (const Noted& n : noted) {
        // A noted pointer is trusted only if some entry of the page still holds that very object.
        const bool onPage =
            context.Page && std::any_of(context.Page->begin(), context.Page->end(),
                                        [&](const auto& object) { return object.get() == n.Object; });
        if (!onPage) continue;
        // The rectangle is widened once before the geometry is restored and once after.
        Extend(covered, n.Object->GetBounds());
        n.Object->X = n.X;
        n.Object->Y = n.Y;
        n.Object->Width = n.Width;
        n.Object->Height = n.Height;
        Extend(covered, n.Object->GetBounds());
    }
    context.Document.Unchanged = wasUnchanged;
    return covered;
}

// --- moving ----------------------------------------------------------------------------------------

namespace {

class MoveDrag : public CanvasDrag {
  public:
    MoveDrag(const DragContext& context, int x, int y, Clock::time_point at) : CanvasDrag(context, x, y, at) {
        // The wanted corner starts at the selection's real top-left corner.
        const BoundsRect bounds = SelectionBounds();
        wantedLeft = bounds.Left;
        wantedTop = bounds.Top;
    }

    bool IsMove() const override { return true; }
    CursorShape Cursor() const override { return CursorShape::Move; }

    bool Step(int x, int y, Clock::time_point at, BoundsRect& covered) override {
        bool changed = false;
        // Motions within MoveDelay of the press are dropped, and lastX/lastY still advance below,
        // so the distance covered during the delay is never applied later.
        if (Designer().ActiveObject && at - pressedAt > MoveDelay) {
            MarkModified();
            double dx = Mm(x - lastX), dy = Mm(y - lastY);
            const ZeugnisFormular& document = context.Document;
            if (document.SnapToGrid) {
                // Where the pointer would have taken the corner, and the grid point nearest to it.
                ClampMove({wantedLeft, wantedTop, wantedLeft, wantedTop}, document.PageWidth,
                          document.PageHeight, dx, dy);
                // The wanted corner collects every small motion. With grid 5, a corner at 10 and
                // steps of 1 mm, the wanted values 11, 12 and 13 snap to 10, 10 and 15, so the
                // selection jumps once the pointer passes halfway.
                wantedLeft += dx;
                wantedTop += dy;
                // dx becomes the distance from the current corner (`covered.Left`) to the grid
                // point, so it is 0 while the grid point stays the same.
                dx = OnGrid(wantedLeft, document.GridX, document.PageWidth - MoveEdge) - covered.Left;
                dy = OnGrid(wantedTop, document.GridY, document.PageHeight - MoveEdge) - covered.Top;
            } else {
                // Without snapping, the clamp uses the selection's actual rectangle.
                ClampMove(covered, document.PageWidth, document.PageHeight, dx, dy);
            }
            ForSelected([&](ObjectRec& object) {
                object.X += dx;
                object.Y += dy;
                // `covered` already holds the old position, and ExtendBounds adds the new one.
                object.ExtendBounds(covered);
                // Set for every selected object that is visited, even when dx and dy ended up 0.
                changed = true;
            });
        }
        lastX = x;
        lastY = y;
        return changed;
    }

    // The selection's top-left corner goes to the grid, also after a click without movement.
    void Finish() override {
        ZeugnisFormular& document = context.Document;
        // Without snapping or without an active object, the mouse-up leaves the geometry as the
        // drag left it.
        if (!document.SnapToGrid || !Designer().ActiveObject) return;
        MarkModified();
        const BoundsRect bounds = SelectionBounds();
        // For example, Left 12.3 on grid 5 snaps to 10, so sx is 2.3 and every selected object
        // shifts 2.3 mm left. Unlike OnGrid, no page limit is applied here.
        const double sx = bounds.Left - SnapToStep(bounds.Left, document.GridX);
        const double sy = bounds.Top - SnapToStep(bounds.Top, document.GridY);
        ForSelected([&](ObjectRec& object) {
            object.X -= sx;
            object.Y -= sy;
        });
    }

    std::u16string StatusText(const BoundsRect& covered) const override {
        // Shows the corner of `covered`, that is the selection's bounds as the step left them.
        return u"Verschiebe: x=" + Millimetres(covered.Left) + u" / y=" + Millimetres(covered.Top);
    }

  private:
    double wantedLeft, wantedTop; // the corner as the pointer moved it, before the grid
};

// --- resizing with Ctrl ------------------------------------------------------------------------------

class CtrlResizeDrag : public CanvasDrag {
  public:
    using CanvasDrag::CanvasDrag;

    CursorShape Cursor() const override { return CursorShape::SizeNWSE; }

    // Every selected object that can be resized grows or shrinks from its own top-left corner by
    // the factors of the whole selection's box.
    bool Step(int x, int y, Clock::time_point, BoundsRect& covered) override {
        bool changed = false;
        if (Designer().ActiveObject) {
            MarkModified();
            // Unlike moving, resizing with Ctrl starts at the first motion, without MoveDelay.
            double dx = Mm(x - lastX), dy = Mm(y - lastY);
            const ZeugnisFormular& document = context.Document;
            // The selection grows up to the page's right and bottom edges; a selection that
            // already reaches beyond them does not grow, but never shrinks because the mouse
            // moved outwards.
            const double width = covered.Right - covered.Left, height = covered.Bottom - covered.Top;
            // For example, width 10 with dx -12 gives -2, which is at most 1, so dx becomes -9 and
            // width+1+dx is 2.
            if (dx < 0 && width + dx <= 1) dx = 1 - width;
            // If Right is already beyond the page, the max with 0 makes dx 0, so an outward motion
            // never shrinks the selection.
            if (dx > 0 && covered.Right + dx > document.PageWidth)
                dx = std::max(0.0, document.PageWidth - covered.Right);
            // A shrink that would bring the height to 0 or below is limited to dy = 1 - height.
            if (dy < 0 && height + dy <= 0) dy = 1 - height;
            if (dy > 0 && covered.Bottom + dy >= document.PageHeight)
                dy = std::max(0.0, document.PageHeight - covered.Bottom);
            // The factors are taken on size+1, the same size that StatusText shows. For example,
            // width 9 and dx 5 give (10+5)/10 = 1.5.
            const double fx = ((width + 1) + dx) / (width + 1);
            const double fy = ((height + 1) + dy) / (height + 1);
            ForSelected([&](ObjectRec& object) {
                // Objects that cannot be resized are left out and do not widen `covered`.
                if (!object.CanResize()) return;
                object.Width *= fx;
                // With a positive AspectRatio the height follows the new width and ignores fy.
                object.Height =
                    object.AspectRatio > 0 ? object.Width * object.AspectRatio : object.Height * fy;
                // Neither side drops below 1 mm, whatever the factors are.
                object.Height = std::max(object.Height, 1.0);
                object.Width = std::max(object.Width, 1.0);
                object.ExtendBounds(covered);
                changed = true;
            });
        }
        lastX = x;
        lastY = y;
        return changed;
    }

    std::u16string StatusText(const BoundsRect& covered) const override {
        return SizeText(covered.Right - covered.Left + 1, covered.Bottom - covered.Top + 1);
    }
};

// --- resizing by a handle ------------------------------------------------------------------------------

class HandleResizeDrag : public CanvasDrag {
  public:
    HandleResizeDrag(const DragContext& context, ObjectRec& active, Handle handle, int x, int y,
                     Clock::time_point at)
        : CanvasDrag(context, x, y, at), object(active), handle(handle), start(active.GetBounds()) {}

    CursorShape Cursor() const override { return HandleCursor(handle); }

    // The handle follows the pointer from where it was grabbed; no delay, as with Ctrl.
    bool Step(int x, int y, Clock::time_point, BoundsRect& covered) override {
        // The pointer position is recorded before the early returns, so it stays current even when
        // nothing is resized.
        lastX = x;
        lastY = y;
        // If the active object has changed since the press, the drag no longer resizes anything.
        if (Designer().ActiveObject != &object) return false;
        const ZeugnisFormular& document = context.Document;
        const BoundsRect r = ResizeByHandle(start, handle, Mm(x - pressX), Mm(y - pressY), object.AspectRatio,
                                            {document.PageWidth, document.PageHeight});
        // If the geometry would stay as it is, the step neither marks the document modified nor
        // asks for a redraw.
        if (r.Left == object.X && r.Top == object.Y && r.Right - r.Left == object.Width &&
            r.Bottom - r.Top == object.Height)
            return false;
        MarkModified();
        // The old bounds are added before the change and the new ones after it, so the redraw
        // clears the former edges.
        object.ExtendBounds(covered);
        object.X = r.Left;
        object.Y = r.Top;
        object.Width = r.Right - r.Left;
        object.Height = r.Bottom - r.Top;
        object.ExtendBounds(covered);
        return true;
    }

    std::u16string StatusText(const BoundsRect&) const override {
        // Shows the resized object's own size, not the rectangle of the selection.
        return SizeText(object.Width, object.Height);
    }

  private:
    ObjectRec& object;
    Handle handle;
    BoundsRect start;
};

} // namespace

std::unique_ptr<CanvasDrag> MakeMoveDrag(const DragContext& context, int x, int y, Clock::time_point at) {
    return std::make_unique<MoveDrag>(context, x, y, at);
}

std::unique_ptr<CanvasDrag> MakeCtrlResizeDrag(const DragContext& context, int x, int y,
                                               Clock::time_point at) {
    return std::make_unique<CtrlResizeDrag>(context, x, y, at);
}

std::unique_ptr<CanvasDrag> MakeHandleResizeDrag(const DragContext& context, ObjectRec& active, Handle handle,
                                                 int x, int y, Clock::time_point at) {
    return std::make_unique<HandleResizeDrag>(context, active, handle, x, y, at);
}

} // namespace brimvale
