// The designer window without widgets: the designer's state, the page image, the canvas
// interaction and the menu commands. The window feeds it its events and shows what it produces.
#pragma once

#include "designer/DesignerClipboard.h"
#include "designer/DesignerMenu.h"
#include "designer/DesignerState.h"
#include "designer/DesignerView.h"
#include "designer/EditHistory.h"
#include "document/ObjectRec.h"
#include "print/DrawnExtents.h"

#include <optional>
#include <string>

namespace brimvale {

class ObjectRec;
class ObjektListe;
class ZeugnisFormular;
struct EditContext;
struct EditResult;

enum class MouseButton { Left, Right, Middle };
struct Modifiers {
    bool Shift = false, Ctrl = false, Alt = false;
};

class DesignerModel {
  public:
    // Registers itself as the open window in the designer state until destroyed.
    explicit DesignerModel(DesignerView& view);
    ~DesignerModel();
    DesignerModel(const DesignerModel&) = delete;
    DesignerModel& operator=(const DesignerModel&) = delete;

    // Resets state and menus for a newly opened window; the exit entry reads "Zurück" when
    // `exitIsBack`, else "Programm-Ende". The opening call runs it with true.
    void InitDesigner(bool exitIsBack);
    void FormShow(); // UpdateCanvasSize and Redraw
    // The closing rules, for every way the window is asked to close (its close button,
    // "Programm-Ende"): false = the window stays open. When it answers true the window closes;
    // "Programm-Ende" closes it through CloseWindow itself.
    bool FormCloseQuery();
    void MouseDown(int x, int y, MouseButton button, Modifiers modifiers, Clock::time_point now);
    void MouseMove(int x, int y, Modifiers modifiers, Clock::time_point now);
    void MouseUp(int x, int y, MouseButton button, Modifiers modifiers, Clock::time_point now);
    // Toolkit key values (0xff09 Tab, 0xff0d Return, 0xff8d keypad Enter); true = consumed, the
    // focused control must not see the key. In fill mode Tab moves on when released; its press
    // is consumed too, so that the toolkit does not move the focus out of the editor.
    bool KeyDown(unsigned keyval, Modifiers modifiers);
    bool KeyUp(unsigned keyval, Modifiers modifiers);
    void Run(MenuCommand command); // menu entries, tool-bar buttons, lock check boxes
    void HelpRequested();          // opens the help file, if the host named one
    // The host's preview switch: on leaves the window in preview, off in editing.
    void SetPreview(bool on);

    // Operations the commands and the document calls share.
    void Redraw();
    void RedrawRect(double left, double top, double right, double bottom); // mm
    void UpdateCanvasSize();
    void UpdateCaption();
    void DeselectAll();
    void NextInputField();
    bool RunCheck();

    // Undo and redo ("Rückgängig", "Wiederherstellen"): the form goes back to its state before
    // the last edit, or forward again; what changed is selected on the first page it changed.
    void Undo();
    void Redo();
    // The document was loaded or made anew: nothing of the old one can be undone.
    void ForgetHistory();
    // The host replaced objects of the shown document (groups dissolved): nothing may point at
    // the old ones, the page is drawn anew, and the change can be undone.
    void ObjectsReplaced();

    int CanvasWidth() const { return canvasWidth; }
    int CanvasHeight() const { return canvasHeight; }
    bool NeedsRedraw() const { return needsRedraw; }

  private:
    // Guards a public entry point that can edit: when it returns, what it changed becomes one
    // undo step. Every such entry point starts with one.
    class EditRecorder {
      public:
        explicit EditRecorder(DesignerModel& model);
        ~EditRecorder();
        EditRecorder(const EditRecorder&) = delete;
        EditRecorder& operator=(const EditRecorder&) = delete;

      private:
        DesignerModel& model;
        int exceptionsAtStart;
    };

    // Compares the form with the state last recorded and, when it differs, makes it an undo step
    // (the redo steps are dropped). Never during a drag or in fill mode, which has no undo.
    void RecordEdit();
    enum class HistoryDirection { Back, Forward };
    void StepThroughHistory(HistoryDirection direction);
    // The form as it is now becomes the current state of the history without a step.
    void TakeIntoHistory();
    // Restores `to`, coming from `from`, and shows and selects what differs between them.
    void ShowHistoryState(const FormSnapshot& from, const FormSnapshot& to);
    void UpdateHistoryEntries();
    // Draws the shown page (only what reaches into `area`, if given). Drawing fits text lines
    // and lines to their content; where that is all that changed, it is no edit to undo.
    void DrawShownPage(CairoAusgabe& canvas, const BoundsRect* area);

    // The shown page's objects, or none when CurrentPage names no page of the document.
    ObjektListe* ShownPage() const;
    void ApplyMenuVisibility();
    void EnsureCanvas();
    void ShowCanvas(const PixelRect* dirty);
    // Whites `wanted` (device units, widened to whole pixels) and draws the page into it; the
    // pixels it covered.
    PixelRect RepaintArea(const BoundsRect& wanted);
    void SetInsertMode(int mode, const std::u16string& status);
    // Hides the active object's editor; true when that committed a value.
    bool HideActiveEditor();
    void RunCheckAndRedrawIfChanged();

    // canvas
    void InsertAt(int x, int y);
    void ZoomInAt(int x, int y);
    void LeftClick(int x, int y, Modifiers modifiers, Clock::time_point now);
    void RightClick();
    BoundsRect SelectionBounds() const;
    std::u16string PositionText(int x, int y, const BoundsRect& bounds) const;

    // commands
    void ZoomOut();
    void SperreClick();
    void RotClick();
    void PreviewClick();
    void LockClick(MenuCommand box);
    void EinstellungenClick();
    void SkalierenClick();
    void DatenbankEinstellungenClick();
    void PruefcodeClick();
    void NextPage();
    void PreviousPage();
    void InsertPage();
    void DeletePage();
    void LadenClick();
    void NeuClick();
    void SaveClick();
    void SpeichernUnterClick();
    void EndeClick();
    void RunEditingCommand(EditResult (*command)(EditContext&));

    DesignerView& view;
    DesignerClipboard clipboard;
    EditHistory history;
    int canvasWidth = -1, canvasHeight = -1;
    bool needsRedraw = false;
    bool saveVisible = false; // "Speichern" is offered
    // Set by a mouse-down whose editor or check box committed a value: the macro runs at its end.
    bool changeReported = false;
    ObjectRec* hitObject = nullptr;
    int hitGroupX = 0, hitGroupY = 0;
    // Where a zoom-in scrolls to, once the enlarged page image is shown.
    std::optional<std::pair<int, int>> pendingScroll;
    // What the page's objects covered when they were last drawn: made anew by every full redraw.
    DrawnExtents drawnExtents;
};

} // namespace brimvale
