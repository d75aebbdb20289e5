// What the mouse and the keyboard do on the designer's canvas. The canvas is in one of a few
// states: locked (only zoom clicks), inserting (the next click makes an object), filling in
// (clicks open input fields, Tab and Enter walk them), or editing, where a press on an object
// starts a drag (CanvasDrag: moving, resizing by Ctrl or by a handle) that lasts until the
// mouse-up or Escape. Every gesture that edits the form completes inside one call.
#pragma once

#include "designer/CanvasDrag.h"
#include "designer/CanvasRules.h"
#include "designer/DesignerState.h"
#include "designer/DesignerView.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace brimvale {

class DesignerModel;
enum class MouseButton;
struct Modifiers;

class CanvasInteraction {
  public:
    CanvasInteraction(DesignerModel& model, DesignerView& view);
    ~CanvasInteraction();

    void Press(int x, int y, MouseButton button, Modifiers modifiers, Clock::time_point now);
    void Motion(int x, int y, Clock::time_point now);
    void Release();
    void DoubleClick(int x, int y, MouseButton button, Modifiers modifiers);
    bool Wheel(int x, int y, int notches, Modifiers modifiers);
    bool KeyDown(unsigned keyval, Modifiers modifiers);
    bool KeyUp(unsigned keyval, Modifiers modifiers);

    // Whether the active object shows its sizing handles now.
    bool ShowsHandles() const;
    // Forgets a drag in progress without touching the objects (the window is re-initialised).
    void Reset();

  private:
    // editing and inserting
    void InsertAt(int x, int y);
    void LeftClick(int x, int y, Modifiers modifiers, Clock::time_point now);
    void FillModeClick(ObjectRec& candidate);
    void OpenProperties(ObjectRec* candidate);
    void StartDrag(std::unique_ptr<CanvasDrag> started);
    void EndDrag();
    void CancelDrag();
    void Hover(int x, int y);
    void Nudge(double dx, double dy);
    void SetCursor(CursorShape shape);
    std::u16string PositionText(int x, int y) const;
    DragContext Context() const;
    // The end of every mouse-down or double click: the macro after a committed value, a redraw
    // when one is due, and the scrolling of a zoom.
    void FinishClick();

    // zoom
    void ZoomInAt(int x, int y);
    // Sets the zoom to `zoom`, keeping canvas pixel (x, y) under the pointer where it was.
    void ZoomAround(double zoom, int x, int y);

    DesignerModel& model;
    DesignerView& view;
    std::unique_ptr<CanvasDrag> drag;
    CursorShape cursor = CursorShape::Default;
    CanvasHit hit;
    // Set by a mouse-down whose editor or check box committed a value: the macro runs at its end.
    bool changeReported = false;
    // Where a zoom scrolls to, once the page image of the new size is shown.
    std::optional<std::pair<int, int>> pendingScroll;
    // Tab was pressed with Shift: its release goes back even when Shift was let go first.
    bool tabBackward = false;
};

} // namespace brimvale
