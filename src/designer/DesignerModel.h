// The designer window without widgets: the designer's state, the page image, the canvas
// interaction and the menu commands. The window feeds it its events and shows what it produces.
#pragma once

#include "designer/CanvasRules.h"
#include "designer/DesignerClipboard.h"
#include "designer/DesignerMenu.h"
#include "designer/DesignerState.h"
#include "designer/DesignerView.h"
#include "designer/EditHistory.h"
#include "document/ObjectRec.h"
#include "print/DrawnExtents.h"

#include <memory>
#include <optional>
#include <string>

namespace brimvale {

class CanvasInteraction;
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
    // The second press of a double click, after its MouseDown: the left button opens the
    // clicked object's property dialog as a right click does.
    void DoubleClick(int x, int y, MouseButton button, Modifiers modifiers);
    // The mouse wheel over canvas pixel (x, y), `notches` away from the user (negative: towards).
    // With Ctrl it zooms around the pointer and is consumed; otherwise it is the scroll area's.
    bool Wheel(int x, int y, int notches, Modifiers modifiers);
    // Toolkit key values (0xff09 Tab, 0xff0d Return, 0xff8d keypad Enter, 0xff1b Escape, the
    // arrows 0xff51..0xff54, '0'); true = consumed, the focused control must not see the key.
    // In fill mode Tab moves on when released (with Shift back); its press is consumed too, so
    // that the toolkit neither moves the focus out of the editor nor types a tab. In design mode
    // the arrows nudge the selection, Escape ends an insert mode or cancels a drag, and Ctrl+0
    // returns to zoom 1.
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
    void PreviousInputField();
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
    friend class CanvasInteraction;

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
    // Closes the active field's editor and opens that of `next` at its group's offset.
    void MoveToInputField(const std::optional<InputFieldPlace>& next);
    // The bounding rectangle (mm) of the active object and the selected objects of the page.
    BoundsRect SelectionBounds() const;
    // The active object's sizing handles, when it shows them, onto the canvas.
    void DrawActiveHandles();

    // commands
    void ZoomOut();
    void SperreClick();
    void RotClick();
    void PreviewClick();
    void LockClick(MenuCommand box);
    // Unchecks "Texte" and "Linien", which unlocks the objects they locked.
    void ReleaseLocks();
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
    // Both true when the form was written.
    bool SaveClick();
    bool SpeichernUnterClick();
    void EndeClick();
    void RunEditingCommand(EditResult (*command)(EditContext&));

    DesignerView& view;
    DesignerClipboard clipboard;
    EditHistory history;
    int canvasWidth = -1, canvasHeight = -1;
    bool needsRedraw = false;
    bool saveVisible = false; // "Speichern" is offered
    // What the page's objects covered when they were last drawn: made anew by every full redraw.
    DrawnExtents drawnExtents;
    std::unique_ptr<CanvasInteraction> interaction; // what the mouse and keys do on the canvas
};

} // namespace brimvale
