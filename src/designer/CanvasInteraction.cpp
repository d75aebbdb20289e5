/*
 * Turns the designer canvas's mouse, key and wheel events into edits of the shown page: inserting
 * objects, selecting, dragging, opening property dialogs, nudging with the arrow keys, filling
 * input fields and zooming. A press finds the object under the pointer with FindObjectAt. It then
 * either inserts, or selects and starts a CanvasDrag, or opens the properties. Motion feeds the
 * drag and redraws the covered rectangle, and Release or Escape ends or cancels the drag. The
 * Moving and Resizing flags of the designer state mirror whether a drag runs, and code elsewhere
 * may clear them to end it. FinishClick closes each press: it runs the check after a reported
 * change, redraws and applies a scroll stored by a zoom.
 */
#include "designer/CanvasInteraction.h"

#include "designer/DesignerModel.h"
#include "designer/SelectionHandles.h"
#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "drawing/OutputModule.h"
#include "host/HostState.h"
#include "macro/MacroState.h"
#include "objects/BarcodeObject.h"
#include "objects/InputStringObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "objects/PPictureObject.h"
#include "objects/PictureObject.h"
#include "objects/StringObject.h"
#include "objects/TabObject.h"
#include "objects/TextObject.h"
#include "objects/pTabObject.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <algorithm>
#include <cmath>

namespace brimvale {

namespace {

constexpr double ZoomStep = 1.5;
// A zoom-in is refused once either page side, in pixels, would reach this size.
constexpr double MaxCanvasSide = DeviceCap;
// The page image lies 5 pixels inside the scroll area.
constexpr int ImageInset = 5;

constexpr unsigned KeyTab = 0xff09;
constexpr unsigned KeyReturn = 0xff0d;
constexpr unsigned KeyKeypadEnter = 0xff8d;
constexpr unsigned KeyEscape = 0xff1b;
constexpr unsigned KeyLeft = 0xff51, KeyUp = 0xff52, KeyRight = 0xff53, KeyDown = 0xff54;
constexpr unsigned KeyKeypadLeft = 0xff96, KeyKeypadUp = 0xff97, KeyKeypadRight = 0xff98,
                   KeyKeypadDown = 0xff99;
constexpr unsigned KeyZero = 0x30, KeyKeypadZero = 0xffb0;

// What an arrow key moves the selection by, in millimetres; with Shift ten times as far.
constexpr double NudgeStep = 0.5;
constexpr double ShiftNudgeStep = 5.0;

// Entries alternate between a label and its patterns, separated by '|', and the patterns of one
// entry are separated by ';'.
const char16_t* const PictureFilter =
    u"Alle Bilder (*.png,*.bmp,*.wmf,*.emf,*.jpg)|*.png;*.bmp;*.wmf;*.emf;*.jpg;*.jpeg|PNG-Datei "
    u"(*.png)|*.png|Bitmap (*.bmp)|*.bmp|Metafile (*.wmf,*.emf)|*.wmf;*.emf|JPeg (*.jpg,*.jpeg)|*.jpg;*.jpeg";

bool FillMode() {
    // Read afresh on every call, so a change of fill mode takes effect with the next event.
    return Objects().FillMode;
}

int RoundPixels(double value) {
    // std::lround rounds halves away from zero, for example 2.5 to 3 and -2.5 to -3.
    return static_cast<int>(std::lround(value));
}

std::u16string Millimetres(double value) {
    return Utf8ToUtf16(FormatDecimal(value, 1)) + u"mm";
}

bool NoModifier(Modifiers modifiers) {
    return !modifiers.Shift && !modifiers.Ctrl && !modifiers.Alt;
}

// The direction of an arrow key, (0, 0) for other keys.
std::pair<int, int> ArrowDirection(unsigned keyval) {
    switch (keyval) {
    case KeyLeft:
    case KeyKeypadLeft:
        return {-1, 0};
    case KeyRight:
    case KeyKeypadRight:
        return {1, 0};
    case KeyUp:
    case KeyKeypadUp:
        return {0, -1};
    case KeyDown:
    case KeyKeypadDown:
        return {0, 1};
    default:
        return {0, 0};
    }
}

// The scroll position that keeps `point` (canvas pixels before the zoom) where it is in the view
// while the page grows by `factor`, within the scroll range of the new page image.
int ScrollKeeping(int point, double factor, int scroll, int view, int newImage) {
    // For example, point 100, factor 1.5 and scroll 40 give 150 - 100 + 40 = 90: the point sat 60
    // pixels into the view and is again at 150 - 90 = 60. The upper bound becomes 0 when the image
    // with its insets fits into the view.
    return std::clamp(RoundPixels(point * factor) - point + scroll, 0,
                      std::max(0, newImage + 2 * ImageInset - view));
}

} // namespace

CanvasInteraction::CanvasInteraction(DesignerModel& model, DesignerView& view) : model(model), view(view) {}

CanvasInteraction::~CanvasInteraction() = default;

DragContext CanvasInteraction::Context() const {
    // Built anew for each drag; the page is null when the shown page number names no page.
    return {CurrentDocument(), model.ShownPage(), MeasureOutput()};
}

bool CanvasInteraction::ShowsHandles() const {
    const DesignerState& state = Designer();
    const ObjectRec* active = state.ActiveObject;
    // Every condition must hold: fill mode, a locked view or an output mode other than the
    // designer's hides the handles.
    return active && active->IsSelected() && !active->IsLocked() && HasHandles(*active) && !FillMode() &&
           !state.ViewLocked && Objects().OutputMode == OutputDesigner;
}

void CanvasInteraction::Reset() {
    // Drops a running drag without Finish or Cancel, so the geometry stays where the drag left it.
    drag.reset();
    tabBackward = false;
}

void CanvasInteraction::SetCursor(CursorShape shape) {
    cursor = shape;
    view.SetCursor(shape);
}

// --- mouse-down ------------------------------------------------------------------------------------

void CanvasInteraction::Press(int x, int y, MouseButton button, Modifiers modifiers, Clock::time_point now) {
    DesignerState& state = Designer();
    // In a locked view only a left click in insert mode 4, the zoom-in, gets through.
    if (state.ViewLocked && !(button == MouseButton::Left && state.InsertMode == 4)) return;
    // Each press starts unreported, and FinishClick reads what the handlers reported during it.
    changeReported = false;
    const ObjektListe* page = model.ShownPage();
    // The hit is kept for the handlers of this press and cleared in FinishClick.
    hit = page ? FindObjectAt(*page, MeasureOutput(), x, y, FillMode()) : CanvasHit{};

    if (button == MouseButton::Left) {
        if (state.InsertMode > 0) {
            InsertAt(x, y);
            // Unless SerialInsert is set, insert mode ends after one insertion.
            if (!state.SerialInsert) model.SetInsertMode(0, u"");
        } else {
            LeftClick(x, y, modifiers, now);
        }
    } else if (button == MouseButton::Right) {
        OpenProperties(hit.Object);
        // A right click also leaves insert mode, whether or not it hit an object.
        model.SetInsertMode(0, u"");
    }
    FinishClick();
}

void CanvasInteraction::FinishClick() {
    if (changeReported) {
        model.RunCheck();
        // A changed macro forces a full redraw, but only after a reported change.
        if (MacroLanguage().MacroChanged) model.needsRedraw = true;
    }
    if (model.needsRedraw) model.Redraw();
    // The stored scroll is applied once, after the redraw.
    if (pendingScroll) {
        view.ScrollTo(pendingScroll->first, pendingScroll->second);
        pendingScroll.reset();
    }
    hit = {};
}

void CanvasInteraction::InsertAt(int x, int y) {
    DesignerState& state = Designer();
    // Insert mode 4 inserts nothing: the click zooms in around the pointer.
    if (state.InsertMode == 4) {
        ZoomInAt(x, y);
        return;
    }
    ZeugnisFormular& document = CurrentDocument();
    // Nothing is inserted in fill mode or when CurrentPage lies outside 1..PageCount.
    if (FillMode() || state.CurrentPage < 1 || state.CurrentPage > document.PageCount) return;
    const Ausgabe& measure = MeasureOutput();
    // The click's pixel position is converted to millimetres at the current zoom and becomes the
    // new object's position.
    const double mmX = measure.DevToMmZoom(x), mmY = measure.DevToMmZoom(y);
    std::unique_ptr<ObjectRec> object;
    bool behindAll = false;
    switch (state.InsertMode) {
    case 1:
        object = std::make_unique<LineObject>(mmX, mmY);
        break;
    case 2:
        object = std::make_unique<StringObject>(u"Text", mmX, mmY);
        break;
    case 3: {
        const std::optional<std::string> file =
            CurrentUi().ChooseFile(FileChooserMode::Open, u"Grafik auswählen", PictureFilter);
        object = std::make_unique<PictureObject>(measure, file.value_or(""), mmX, mmY);
        // A picture whose width did not come out positive is not inserted; the negated comparison
        // also catches NaN.
        if (!(object->Width > 0)) return;
        // Such objects go to index 0 of the page list, ahead of every object already there.
        behindAll = true;
        break;
    }
    case 5:
        object = std::make_unique<TextObject>(u"mehrzeiliger Text", mmX, mmY);
        break;
    case 6:
        // Without the host's DbMenus the object stays null, so mode 6 inserts nothing.
        if (Host().DbMenus) object = std::make_unique<TabObject>(mmX, mmY);
        break;
    case 7:
        object = std::make_unique<InputStringObject>(u"Eingabe", u"", mmX, mmY);
        break;
    case 8:
        object = std::make_unique<InputTextObject>(u"Texteingabe", u"", mmX, mmY);
        break;
    case 10:
        object = std::make_unique<pTabObject>(mmX, mmY);
        break;
    case 11:
        object = std::make_unique<PPictureObject>(mmX, mmY);
        behindAll = true;
        break;
    case 12:
        object = std::make_unique<BarcodeObject>(mmX, mmY);
        break;
    // Any other mode, 9 among them, leaves the object null, and nothing is inserted.
    default:
        break;
    }
    if (!object) return;
    ObjektListe& page = document.Page(state.CurrentPage);
    if (behindAll)
        page.Insert(0, std::move(object));
    else
        page.Add(std::move(object));
    document.Unchanged = false;
    model.needsRedraw = true;
}

void CanvasInteraction::LeftClick(int x, int y, Modifiers modifiers, Clock::time_point now) {
    DesignerState& state = Designer();
    // The flags and any old drag are cleared before the press is classified, so a stale drag
    // cannot run on.
    state.Moving = state.Resizing = false;
    drag.reset();
    // A handle of the active object takes the press before the object under it, also where the
    // handle reaches beyond the object.
    if (!FillMode() && !modifiers.Shift && !modifiers.Ctrl && ShowsHandles()) {
        ObjectRec& active = *state.ActiveObject;
        const Handle handle = HandleAt(active, MeasureOutput(), x, y);
        if (handle != Handle::None) {
            state.LastMouseX = x;
            state.LastMouseY = y;
            StartDrag(MakeHandleResizeDrag(Context(), active, handle, x, y, now));
            return;
        }
    }
    ObjectRec* candidate = hit.Object;
    if (!candidate) {
        // A click on empty canvas deselects everything, unless Shift is held.
        if (!modifiers.Shift) model.DeselectAll();
        return;
    }
    if (FillMode()) {
        FillModeClick(*candidate);
        return;
    }
    if (!modifiers.Shift) model.DeselectAll();
    state.ActiveObject = candidate;
    // Shift toggles the selection: a Shift click on a selected object deselects it but still makes
    // it the active object.
    candidate->SetSelected(!(modifiers.Shift && candidate->IsSelected()));
    model.needsRedraw = true;
    state.LastMouseX = x;
    state.LastMouseY = y;
    // Ctrl starts a resize of the whole selection. A plain press starts a move and records its
    // time.
    if (modifiers.Ctrl) {
        StartDrag(MakeCtrlResizeDrag(Context(), x, y, now));
    } else {
        state.MoveStartTime = now;
        StartDrag(MakeMoveDrag(Context(), x, y, now));
    }
}

void CanvasInteraction::FillModeClick(ObjectRec& candidate) {
    DesignerState& state = Designer();
    // Switching to another object closes the open editor first, and a change reported by that
    // editor makes FinishClick run the check.
    if (&candidate != state.ActiveObject) {
        if (model.HideActiveEditor()) changeReported = true;
        model.DeselectAll();
        state.ActiveObject = &candidate;
    }
    if (auto* line = dynamic_cast<LineObject*>(&candidate)) {
        // Only checkbox lines react, by flipping their value; other lines ignore the click.
        if (line->IsCheckbox) {
            line->CheckBoxValue = !line->CheckBoxValue;
            model.needsRedraw = true;
            changeReported = true;
        }
    } else {
        // Other objects open their editor at the group offsets found by the hit test.
        candidate.ShowEditor(&view.Editors(), MeasureOutput(), hit.GroupX, hit.GroupY);
    }
    // The document is marked modified on every fill-mode click, even when nothing was toggled.
    CurrentDocument().Unchanged = false;
}

// The property dialog of the clicked object, for a right click and a double click.
void CanvasInteraction::OpenProperties(ObjectRec* candidate) {
    DesignerState& state = Designer();
    // Ignored in insert mode, without an object and in fill mode.
    if (state.InsertMode != 0 || !candidate || FillMode()) return;
    if (state.ActiveObject) state.ActiveObject->SetSelected(false);
    state.ActiveObject = candidate;
    candidate->SetSelected(true);
    // The canvas is redrawn with the new selection before the dialog opens.
    model.Redraw();
    candidate->EditProperties(MeasureOutput());
    ZeugnisFormular& document = CurrentDocument();
    document.ClampAll();
    // After the dialog the document is marked modified, whether or not anything was changed in it.
    document.Unchanged = false;
    model.needsRedraw = true;
}

void CanvasInteraction::DoubleClick(int x, int y, MouseButton button, Modifiers) {
    DesignerState& state = Designer();
    // The presses of the double click came first: the second one started a drag, which ends here
    // without having moved anything (its first fifth of a second drops movements).
    if (button != MouseButton::Left || state.ViewLocked || FillMode() || state.InsertMode != 0) return;
    Reset();
    state.Moving = state.Resizing = false;
    SetCursor(CursorShape::Default);
    changeReported = false;
    const ObjektListe* page = model.ShownPage();
    // The hit test always passes false, since fill mode has already returned above.
    hit = page ? FindObjectAt(*page, MeasureOutput(), x, y, false) : CanvasHit{};
    OpenProperties(hit.Object);
    FinishClick();
}

// --- drags -----------------------------------------------------------------------------------------

void CanvasInteraction::StartDrag(std::unique_ptr<CanvasDrag> started) {
    DesignerState& state = Designer();
    drag = std::move(started);
    state.Moving = drag->IsMove();
    // Every drag other than a move counts as resizing.
    state.Resizing = !drag->IsMove();
    SetCursor(drag->Cursor());
}

void CanvasInteraction::Motion(int x, int y, Clock::time_point now) {
    if (FillMode()) return;
    DesignerState& state = Designer();
    // Whoever ended the drag from outside (a new document, replaced objects) cleared the flags.
    if (drag && !state.Moving && !state.Resizing) drag.reset();
    // `covered` starts as the model's selection bounds, and Step may widen it.
    BoundsRect covered = model.SelectionBounds();
    const bool changed = drag && drag->Step(x, y, now, covered);
    state.LastMouseX = x;
    state.LastMouseY = y;
    // The drag's status shows only while an active object exists; otherwise the pointer's position
    // in millimetres is shown.
    if (drag && state.ActiveObject)
        view.SetStatusText(StatusPanel::Position, drag->StatusText(covered));
    else
        view.SetStatusText(StatusPanel::Position, PositionText(x, y));
    // Only the rectangle the step covered is redrawn.
    if (changed) model.RedrawRect(covered.Left, covered.Top, covered.Right, covered.Bottom);
    // The cursor follows the pointer only when no drag is running.
    if (!drag) Hover(x, y);
}

// The pointer over a handle shows the handle's sizing cursor, over an object the move cursor.
void CanvasInteraction::Hover(int x, int y) {
    const DesignerState& state = Designer();
    CursorShape shape = CursorShape::Default;
    if (!state.ViewLocked && state.InsertMode == 0) {
        const Handle handle =
            ShowsHandles() ? HandleAt(*state.ActiveObject, MeasureOutput(), x, y) : Handle::None;
        if (handle != Handle::None) {
            shape = HandleCursor(handle);
        } else if (const ObjektListe* page = model.ShownPage()) {
            if (FindObjectAt(*page, MeasureOutput(), x, y, false).Object) shape = CursorShape::Move;
        }
    }
    if (shape != cursor) SetCursor(shape);
}

std::u16string CanvasInteraction::PositionText(int x, int y) const {
    const Ausgabe& measure = MeasureOutput();
    return u"x=" + Millimetres(measure.DevToMmZoom(x)) + u" / y=" + Millimetres(measure.DevToMmZoom(y));
}

void CanvasInteraction::Release() {
    // In fill mode releases are ignored, so no drag is ended here.
    if (FillMode()) return;
    EndDrag();
}

void CanvasInteraction::EndDrag() {
    DesignerState& state = Designer();
    // A drag whose flags were cleared from outside is dropped without Finish, so no grid snap
    // follows.
    if (drag && (state.Moving || state.Resizing)) drag->Finish();
    drag.reset();
    state.Moving = state.Resizing = false;
    SetCursor(CursorShape::Default);
    model.Redraw();
}

void CanvasInteraction::CancelDrag() {
    DesignerState& state = Designer();
    // The caller must ensure a drag exists; KeyDown calls this only after checking.
    drag->Cancel();
    drag.reset();
    state.Moving = state.Resizing = false;
    SetCursor(CursorShape::Default);
    model.Redraw();
}

// --- keys ---------------------------------------------------------------------------------------------

bool CanvasInteraction::KeyDown(unsigned keyval, Modifiers modifiers) {
    DesignerState& state = Designer();
    // Escape first cancels a drag, then leaves insert mode. Otherwise it is reported as unhandled.
    if (keyval == KeyEscape && NoModifier(modifiers)) {
        if (drag && (state.Moving || state.Resizing)) {
            CancelDrag();
            return true;
        }
        if (state.InsertMode > 0) {
            model.SetInsertMode(0, u"");
            return true;
        }
        return false;
    }
    if ((keyval == KeyZero || keyval == KeyKeypadZero) && modifiers.Ctrl && !modifiers.Shift &&
        !modifiers.Alt) {
        const ScrollState scroll = view.Scroll();
        // Passing the scroll offset as the point keeps the view's top-left corner in place:
        // ScrollKeeping then yields scroll.X times the factor.
        ZoomAround(1.0, scroll.X, scroll.Y);
        return true;
    }
    if (FillMode()) {
        const ObjectRec* active = state.ActiveObject;
        // In fill mode keys act only for an active input object and without Ctrl or Alt.
        if (!active || !active->IsInput() || modifiers.Ctrl || modifiers.Alt) return false;
        // Tab moves on when released; its press is consumed too, so that the toolkit neither moves
        // the focus out of the editor nor types a tab character into a multi-line field.
        if (keyval == KeyTab) {
            tabBackward = modifiers.Shift;
            return true;
        }
        // Return moves to the next field, except with Shift and in a multi-line InputTextObject,
        // where the editor keeps it.
        if ((keyval == KeyReturn || keyval == KeyKeypadEnter) && !modifiers.Shift &&
            !dynamic_cast<const InputTextObject*>(active)) {
            model.NextInputField();
            return true;
        }
        return false;
    }
    const auto [dx, dy] = ArrowDirection(keyval);
    // Keys other than the arrows, a locked view, Ctrl and Alt are left to others.
    if ((dx == 0 && dy == 0) || state.ViewLocked || modifiers.Ctrl || modifiers.Alt) return false;
    // The arrows are the selection's, never the tool bar's; during a drag they wait.
    if (!(drag && (state.Moving || state.Resizing)))
        Nudge(dx * (modifiers.Shift ? ShiftNudgeStep : NudgeStep),
              dy * (modifiers.Shift ? ShiftNudgeStep : NudgeStep));
    // Arrows are consumed even while a drag runs and nothing moves.
    return true;
}

bool CanvasInteraction::KeyUp(unsigned keyval, Modifiers modifiers) {
    const ObjectRec* active = Designer().ActiveObject;
    if (keyval != KeyTab) return false;
    // Shift counts if it was held at the press or at the release.
    const bool backward = tabBackward || modifiers.Shift;
    // The stored direction is cleared before the checks, so it cannot carry over to a later Tab.
    tabBackward = false;
    if (!FillMode() || !active || !active->IsInput() || modifiers.Ctrl || modifiers.Alt) return false;
    if (backward)
        model.PreviousInputField();
    else
        model.NextInputField();
    return true;
}

// Moves the selected objects as a drag would, within the same page limits.
void CanvasInteraction::Nudge(double dx, double dy) {
    const ObjektListe* page = model.ShownPage();
    if (!page) return;
    bool any = false;
    BoundsRect bounds{};
    for (const auto& object : *page)
        if (object->IsSelected()) {
            // The first selected object's bounds seed the rectangle, and each selected object
            // widens it.
            if (!any) bounds = object->GetBounds();
            object->ExtendBounds(bounds);
            any = true;
        }
    if (!any) return;
    ZeugnisFormular& document = CurrentDocument();
    // One clamp for the whole selection keeps every object moving by the same amount. For example,
    // Left 0.3 with a nudge of -0.5 moves by -0.3.
    ClampMove(bounds, document.PageWidth, document.PageHeight, dx, dy);
    for (const auto& object : *page)
        if (object->IsSelected()) {
            object->X += dx;
            object->Y += dy;
        }
    document.Unchanged = false;
    model.Redraw();
}

// --- zoom ---------------------------------------------------------------------------------------------

void CanvasInteraction::ZoomInAt(int x, int y) {
    Ausgabe& measure = MeasureOutput();
    const ZeugnisFormular& document = CurrentDocument();
    // Refused when either page side would reach MaxCanvasSide after growing by ZoomStep.
    if (!(measure.MmToDevZoom(document.PageWidth) * ZoomStep < MaxCanvasSide &&
          measure.MmToDevZoom(document.PageHeight) * ZoomStep < MaxCanvasSide))
        return;
    DesignerState& state = Designer();
    if (state.ActiveObject) {
        // The open editor stands at the old scale, so it is closed, and a change it reports is
        // passed on.
        if (state.ActiveObject->HideEditor()) changeReported = true;
        model.needsRedraw = true;
    }
    measure.Zoom *= ZoomStep;
    // The design canvas keeps the same zoom as the measuring output.
    if (state.DesignCanvas) state.DesignCanvas->Zoom = measure.Zoom;
    model.UpdateCanvasSize();
    // The clicked point moves to the middle of the view, as far as the enlarged image allows.
    const ScrollState scroll = view.Scroll();
    const int imageWidth = RoundPixels(measure.MmToDevZoom(document.PageWidth)) + 2 * ImageInset;
    const int imageHeight = RoundPixels(measure.MmToDevZoom(document.PageHeight)) + 2 * ImageInset;
    // For example, x 200 becomes 300 after zooming, and with a view 400 wide the scroll is 100,
    // which puts the point in the middle. The image width includes the inset on both sides.
    const int scrollX =
        std::clamp(RoundPixels(x * ZoomStep) - scroll.Width / 2, 0, std::max(0, imageWidth - scroll.Width));
    const int scrollY = std::clamp(RoundPixels(y * ZoomStep) - scroll.Height / 2, 0,
                                   std::max(0, imageHeight - scroll.Height));
    // The scroll is only stored here; the FinishClick of the current press applies it after the
    // redraw.
    pendingScroll = {scrollX, scrollY};
    model.needsRedraw = true;
}

bool CanvasInteraction::Wheel(int x, int y, int notches, Modifiers modifiers) {
    if (!modifiers.Ctrl || modifiers.Alt || notches == 0) return false;
    const Ausgabe& measure = MeasureOutput();
    const ZeugnisFormular& document = CurrentDocument();
    double zoom = measure.Zoom;
    const ScrollState scroll = view.Scroll();
    // Each notch is tested against the size at the zoom reached so far, and notches beyond the
    // limit are skipped. For example, two allowed notches from zoom 1 give 2.25.
    for (int k = 0; k < std::abs(notches); ++k) {
        // MmToDevZoom uses the current zoom, so it is scaled by zoom/measure.Zoom to get the size
        // at the candidate zoom.
        const double width = zoom / measure.Zoom * measure.MmToDevZoom(document.PageWidth);
        const double height = zoom / measure.Zoom * measure.MmToDevZoom(document.PageHeight);
        // In: the limit of a zoom-in click. Out: as the zoom-out command, only while the page is
        // larger than the view.
        if (notches > 0 && width * ZoomStep < MaxCanvasSide && height * ZoomStep < MaxCanvasSide)
            zoom *= ZoomStep;
        else if (notches < 0 && (width > scroll.Width || height > scroll.Height))
            zoom /= ZoomStep;
    }
    // The wheel event counts as handled even when no notch changed the zoom.
    ZoomAround(zoom, x, y);
    return true;
}

void CanvasInteraction::ZoomAround(double zoom, int x, int y) {
    Ausgabe& measure = MeasureOutput();
    // An unchanged or non-positive zoom returns before FinishClick, so a scroll stored earlier
    // waits.
    if (zoom == measure.Zoom || !(zoom > 0)) return;
    // The flag is reset here because this call runs FinishClick itself, which would otherwise read
    // an older report.
    changeReported = false;
    // The open editor stands at the old scale: it closes, as for a zoom-in click.
    if (model.HideActiveEditor()) changeReported = true;
    // The factor is taken before Zoom changes, as the ratio of the new zoom to the old.
    const double factor = zoom / measure.Zoom;
    const ScrollState scroll = view.Scroll();
    DesignerState& state = Designer();
    measure.Zoom = zoom;
    if (state.DesignCanvas) state.DesignCanvas->Zoom = zoom;
    model.UpdateCanvasSize();
    const ZeugnisFormular& document = CurrentDocument();
    // The image is measured without its insets, because ScrollKeeping adds them.
    const int imageWidth = RoundPixels(measure.MmToDevZoom(document.PageWidth));
    const int imageHeight = RoundPixels(measure.MmToDevZoom(document.PageHeight));
    pendingScroll = {ScrollKeeping(x, factor, scroll.X, scroll.Width, imageWidth),
                     ScrollKeeping(y, factor, scroll.Y, scroll.Height, imageHeight)};
    model.needsRedraw = true;
    // FinishClick applies the kept scroll position and redraws the canvas at the new zoom.
    FinishClick();
}

} // namespace brimvale
