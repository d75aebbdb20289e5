#include "designer/DesignerModel.h"

#include "designer/CanvasInteraction.h"
#include "designer/CanvasRules.h"
#include "designer/SelectionHandles.h"
#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "drawing/OutputModule.h"
#include "host/HostState.h"
#include "macro/MacroState.h"
#include "objects/GroupObject.h"
#include "print/PageDrawing.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace brimvale {

namespace {

// A repainted rectangle is grown by two points on every side, for frames and line ends.
constexpr double RedrawMargin = 0.7055556;
constexpr int32_t White = 16777215;

bool FillMode() {
    return Objects().FillMode;
}

int RoundPixels(double value) {
    return static_cast<int>(std::lround(value));
}

// Hides the editors of `objects` and their groups' members and clears their selection; true
// when an editor committed a value.
bool DeselectObjects(const ObjektListe& objects) {
    bool changed = false;
    for (const auto& object : objects) {
        if (object->HideEditor()) changed = true;
        if (object->IsSelected())
            object->SetSelected(false);
        else if (const auto* group = dynamic_cast<const GroupObject*>(object.get()))
            changed = DeselectObjects(group->Mitglieder) || changed;
    }
    return changed;
}

} // namespace

DesignerModel::DesignerModel(DesignerView& view)
    : view(view), clipboard(ClipboardDocument()),
      interaction(std::make_unique<CanvasInteraction>(*this, view)) {
    Designer().Model = this;
    Designer().View = &view;
}

DesignerModel::~DesignerModel() {
    if (!ModuleState<DesignerState>::Installed()) return;
    DesignerState& state = Designer();
    if (state.Model != this) return;
    state.Model = nullptr;
    state.View = nullptr;
}

ObjektListe* DesignerModel::ShownPage() const {
    const ZeugnisFormular& document = CurrentDocument();
    const int page = Designer().CurrentPage;
    if (page < 1 || page > document.PageCount) return nullptr;
    return document.PageIfAny(page);
}

// --- the window ---------------------------------------------------------------------------------

void DesignerModel::InitDesigner(bool exitIsBack) {
    DesignerState& state = Designer();
    state.InsertMode = 0;
    state.ViewLocked = false;
    CurrentDocument().Unchanged = true;
    state.CurrentPage = 1;
    state.ActiveObject = nullptr;
    state.Moving = state.Resizing = false;
    interaction->Reset();
    state.SerialInsert = false;
    state.PreviewChecked = FillMode();

    view.ScrollTo(0, 0);
    UpdateCanvasSize();
    UpdateCaption();
    ApplyMenuVisibility();

    view.SetEntryChecked(MenuCommand::Sperre, state.ViewLocked);
    view.SetEntryChecked(MenuCommand::Serieneinfuegung, state.SerialInsert);
    view.SetEntryChecked(MenuCommand::Rotmodus, Objects().RedMode);
    // A window the host closed keeps its lock boxes checked; the next window starts unlocked,
    // or a fill-mode window, which has no tool bar to uncheck them, could not be clicked at all.
    ReleaseLocks();
    // In fill mode these keys belong to the in-place editors.
    for (MenuCommand entry : {MenuCommand::mnuLoeschen, MenuCommand::mnuKopieren, MenuCommand::mnuEinfuegen,
                              MenuCommand::mnuAusschneiden})
        view.SetShortcutEnabled(entry, !FillMode());
    view.SetEntryChecked(MenuCommand::Druckvorschau, state.PreviewChecked);
    Objects().OutputMode = FillMode() ? OutputPreview : OutputDesigner;
    view.SetEntryCaption(MenuCommand::Programmende1, exitIsBack ? u"Zurück" : u"Programm-Ende");
    view.SetStatusText(StatusPanel::Status, u"");

    if (state.PreviewRequested && !FillMode()) SetPreview(true);
    state.PreviewRequested = false;
    ForgetHistory();
}

void DesignerModel::ApplyMenuVisibility() {
    const HostState& host = Host();
    const bool fill = FillMode();
    const bool editing = !Designer().ViewLocked && !fill;
    view.SetToolBarVisible(editing);
    for (MenuCommand entry :
         {MenuCommand::Sperre, MenuCommand::m_Ausrichten, MenuCommand::m_Objekt, MenuCommand::m_Einfuegen,
          MenuCommand::Skalieren1, MenuCommand::SeiteLoeschen, MenuCommand::SeiteEinfuegen,
          MenuCommand::MenuSpeichern, MenuCommand::MenuEinstellungen})
        view.SetEntryVisible(entry, editing);
    saveVisible = editing;
    for (MenuCommand entry :
         {MenuCommand::Tabelle1, MenuCommand::DatenbankEinstellungen1, MenuCommand::EingabefeldErstellen1})
        view.SetEntryVisible(entry, host.DbMenus);
    view.SetEntryVisible(MenuCommand::PruefCode1, host.DbMenus && editing);
    view.SetEntryVisible(MenuCommand::Ueberpruefung1, host.DbMenus && fill);
    view.SetEntryVisible(MenuCommand::Rotmodus, !fill);
    view.SetEntryVisible(MenuCommand::Druckvorschau, !fill);
    for (MenuCommand entry : {MenuCommand::MenuLaden, MenuCommand::MenuSpeichernUnter, MenuCommand::MenuNeu})
        view.SetEntryVisible(entry, !Designer().NoFileNames);
    if (host.PlanMode)
        for (MenuCommand entry :
             {MenuCommand::Eingabezeile1, MenuCommand::Texteingabe1, MenuCommand::PlatzhalterAbbildung1})
            view.SetEntryVisible(entry, false);
}

void DesignerModel::FormShow() {
    UpdateCanvasSize();
    Redraw();
}

void DesignerModel::UpdateCaption() {
    const HostState& host = Host();
    const std::u16string name = host.DbFormId != 0 ? host.DbFormName : Utf8ToUtf16(host.FileName);
    view.SetCaption(u"Lumeno (" + host.UserName + u"): " + name);
}

void DesignerModel::UpdateCanvasSize() {
    const CairoAusgabe* canvas = Designer().DesignCanvas.get();
    if (!canvas) {
        canvasWidth = canvasHeight = -1;
        return;
    }
    const ZeugnisFormular& document = CurrentDocument();
    canvasWidth = RoundPixels(canvas->MmToDevZoom(document.PageWidth));
    canvasHeight = RoundPixels(canvas->MmToDevZoom(document.PageHeight));
}

bool DesignerModel::FormCloseQuery() {
    DesignerState& state = Designer();
    if (state.ActiveObject) state.ActiveObject->HideEditor();
    ZeugnisFormular& document = CurrentDocument();
    if (!document.Unchanged) {
        if (!RunCheck() && FillMode()) return false;
        // Only where the window offers saving at all. Cancel, Escape or closing the question
        // keep the window open, and so does a save that did not happen (its chooser cancelled,
        // the file not written): the work is never thrown away unasked.
        if (saveVisible) {
            switch (CurrentUi().AskYesNoCancel(u"Daten sichern?")) {
            case QuestionAnswer::Cancel:
                return false;
            case QuestionAnswer::Yes:
                if (!SaveClick()) return false;
                break;
            case QuestionAnswer::No:
                break;
            }
        }
    }
    ReleaseLocks();
    return true;
}

void DesignerModel::HelpRequested() {
    const std::string& help = Host().HelpFile;
    if (!help.empty()) view.OpenWithDesktop(help);
}

// --- the page image -------------------------------------------------------------------------------

void DesignerModel::EnsureCanvas() {
    DesignerState& state = Designer();
    const ZeugnisFormular& document = CurrentDocument();
    const Ausgabe& measure = MeasureOutput();
    const int width = RoundPixels(measure.MmToDevZoom(document.PageWidth));
    const int height = RoundPixels(measure.MmToDevZoom(document.PageHeight));
    CairoAusgabe* canvas = state.DesignCanvas.get();
    // The canvas's drawing scale is fixed when it is made, so a new zoom needs a new canvas even
    // where the page's pixel size stays the same.
    cairo_matrix_t scale{};
    if (canvas) cairo_get_matrix(canvas->Context(), &scale);
    if (!canvas || canvas->SurfaceWidth() != width || canvas->SurfaceHeight() != height ||
        scale.xx != measure.Zoom) {
        state.DesignCanvas.reset();
        state.DesignCanvas = std::make_unique<CairoAusgabe>(width, height, measure.Zoom);
    }
    UpdateCanvasSize();
}

void DesignerModel::ShowCanvas(const PixelRect* dirty) {
    CairoAusgabe& canvas = *Designer().DesignCanvas;
    cairo_surface_flush(canvas.Surface());
    view.ShowPageImage(canvas.Surface(), canvas.SurfaceWidth(), canvas.SurfaceHeight(), dirty);
}

void DesignerModel::Redraw() {
    DesignerState& state = Designer();
    EnsureCanvas();
    CairoAusgabe& canvas = *state.DesignCanvas;
    ZeugnisFormular& document = CurrentDocument();
    canvas.ResetClip();
    canvas.Eject(document.PageWidth, document.PageHeight);
    // A full redraw notes every object afresh, whatever changed since the last one.
    drawnExtents.Clear();
    if (state.CurrentPage >= 1 && state.CurrentPage <= document.PageCount) DrawShownPage(canvas, nullptr);
    DrawActiveHandles();
    ShowCanvas(nullptr);
    view.SetStatusText(StatusPanel::SeitenPosition, Utf8ToUtf16(std::to_string(state.CurrentPage) + " / " +
                                                                std::to_string(document.PageCount)));
    view.SetStatusText(StatusPanel::Zoom,
                       u"Zoom " + Utf8ToUtf16(std::to_string(std::lround(MeasureOutput().Zoom * 100))) +
                           u"%");
    needsRedraw = false;
}

void DesignerModel::RedrawRect(double left, double top, double right, double bottom) {
    DesignerState& state = Designer();
    if (!state.DesignCanvas) {
        Redraw();
        return;
    }
    CairoAusgabe& canvas = *state.DesignCanvas;
    ZeugnisFormular& document = CurrentDocument();
    const bool onPage = state.CurrentPage >= 1 && state.CurrentPage <= document.PageCount;
    // The margin takes in the handles around the active object too, wherever they were and are.
    const double margin = RedrawMargin + HandleReachMm(canvas.Zoom);
    BoundsRect wanted{canvas.MmToDev(left - margin), canvas.MmToDev(top - margin),
                      canvas.MmToDev(right + margin), canvas.MmToDev(bottom + margin)};
    // Objects may draw beyond their rectangles (a thick frame's pen): what the moved objects
    // covered before is repainted too, and so is what they cover now, which is known once they
    // are drawn; a second pass takes that in when it reaches further.
    std::vector<const ObjectRec*> changed;
    if (onPage) changed = drawnExtents.Changed(document.Page(state.CurrentPage), wanted);
    std::vector<BoundsRect> sizes;
    for (const ObjectRec* object : changed)
        sizes.push_back(object->GetBounds());
    PixelRect dirty = RepaintArea(wanted);
    // Drawing may change an object itself (a text line grows to the height of its text): its
    // frame and handles were drawn at the old size, so it is drawn again, and where it reaches now
    // is repainted too.
    bool again = false;
    for (size_t k = 0; k < changed.size(); ++k) {
        const BoundsRect now = changed[k]->GetBounds();
        if (now.Left == sizes[k].Left && now.Top == sizes[k].Top && now.Right == sizes[k].Right &&
            now.Bottom == sizes[k].Bottom)
            continue;
        wanted.Left = std::min(wanted.Left, canvas.MmToDev(now.Left - margin));
        wanted.Top = std::min(wanted.Top, canvas.MmToDev(now.Top - margin));
        wanted.Right = std::max(wanted.Right, canvas.MmToDev(now.Right + margin));
        wanted.Bottom = std::max(wanted.Bottom, canvas.MmToDev(now.Bottom + margin));
        again = true;
    }
    if (onPage && (drawnExtents.Include(changed, wanted) || again)) dirty = RepaintArea(wanted);
    ShowCanvas(&dirty);
}

PixelRect DesignerModel::RepaintArea(const BoundsRect& wanted) {
    DesignerState& state = Designer();
    CairoAusgabe& canvas = *state.DesignCanvas;
    ZeugnisFormular& document = CurrentDocument();
    const PixelRect dirty{
        std::max(0, static_cast<int>(std::floor(wanted.Left * canvas.Zoom))),
        std::max(0, static_cast<int>(std::floor(wanted.Top * canvas.Zoom))),
        std::min(canvas.SurfaceWidth(), static_cast<int>(std::ceil(wanted.Right * canvas.Zoom))),
        std::min(canvas.SurfaceHeight(), static_cast<int>(std::ceil(wanted.Bottom * canvas.Zoom))),
    };
    // The repaint covers whole pixels: a clip edge inside a pixel would blend the old pixel with
    // the new one, and lines crossing the edge would differ from a full redraw there.
    const bool snap = canvas.Zoom > 0 && std::isfinite(canvas.Zoom);
    const BoundsRect area = snap ? BoundsRect{dirty.Left / canvas.Zoom, dirty.Top / canvas.Zoom,
                                              dirty.Right / canvas.Zoom, dirty.Bottom / canvas.Zoom}
                                 : wanted;
    canvas.ResetClip();
    canvas.SetClip(area.Left, area.Top, area.Right, area.Bottom);
    canvas.Fill(White, area.Left, area.Top, area.Right, area.Bottom);
    // Only the objects that reach into the rectangle are drawn; the others' pixels are untouched.
    if (state.CurrentPage >= 1 && state.CurrentPage <= document.PageCount) DrawShownPage(canvas, &area);
    DrawActiveHandles();
    canvas.ResetClip();
    return dirty;
}

void DesignerModel::DrawActiveHandles() {
    const DesignerState& state = Designer();
    if (interaction->ShowsHandles() && state.CurrentPage >= 1 &&
        state.CurrentPage <= CurrentDocument().PageCount)
        DrawHandles(*state.DesignCanvas, *state.ActiveObject);
}

// --- shared operations ----------------------------------------------------------------------------

bool DesignerModel::RunCheck() {
    return CurrentDocument().RunCheck();
}

void DesignerModel::RunCheckAndRedrawIfChanged() {
    RunCheck();
    if (MacroLanguage().MacroChanged) Redraw();
}

bool DesignerModel::HideActiveEditor() {
    ObjectRec* active = Designer().ActiveObject;
    return active && active->HideEditor();
}

void DesignerModel::DeselectAll() {
    bool changed = false;
    if (const ObjektListe* page = ShownPage()) changed = DeselectObjects(*page);
    Designer().ActiveObject = nullptr;
    if (changed) RunCheck();
    needsRedraw = true;
}

void DesignerModel::NextInputField() {
    const ObjektListe* page = ShownPage();
    const ObjectRec* active = Designer().ActiveObject;
    if (page && active) MoveToInputField(NextInputFieldAfter(*page, MeasureOutput(), *active));
}

void DesignerModel::PreviousInputField() {
    const ObjektListe* page = ShownPage();
    const ObjectRec* active = Designer().ActiveObject;
    if (page && active) MoveToInputField(PreviousInputFieldBefore(*page, MeasureOutput(), *active));
}

void DesignerModel::MoveToInputField(const std::optional<InputFieldPlace>& next) {
    DesignerState& state = Designer();
    if (!next || !state.ActiveObject) return;
    const bool committed = state.ActiveObject->HideEditor();
    next->Object->ShowEditor(&view.Editors(), MeasureOutput(), next->GroupX, next->GroupY);
    state.ActiveObject = next->Object;
    // The macro sees every committed value, and the page shows it.
    if (committed) {
        RunCheck();
        Redraw();
    }
}

void DesignerModel::SetInsertMode(int mode, const std::u16string& status) {
    Designer().InsertMode = mode;
    view.SetStatusText(StatusPanel::Status, status);
}

// --- the canvas -----------------------------------------------------------------------------------

void DesignerModel::MouseDown(int x, int y, MouseButton button, Modifiers modifiers, Clock::time_point now) {
    const EditRecorder recorder(*this);
    interaction->Press(x, y, button, modifiers, now);
}

void DesignerModel::MouseMove(int x, int y, Modifiers, Clock::time_point now) {
    interaction->Motion(x, y, now);
}

void DesignerModel::MouseUp(int, int, MouseButton, Modifiers, Clock::time_point) {
    const EditRecorder recorder(*this);
    interaction->Release();
}

void DesignerModel::DoubleClick(int x, int y, MouseButton button, Modifiers modifiers) {
    const EditRecorder recorder(*this);
    interaction->DoubleClick(x, y, button, modifiers);
}

bool DesignerModel::Wheel(int x, int y, int notches, Modifiers modifiers) {
    // Edits only in fill mode (an editor commits, Tab moves on), which keeps no history.
    return interaction->Wheel(x, y, notches, modifiers);
}

bool DesignerModel::KeyDown(unsigned keyval, Modifiers modifiers) {
    const EditRecorder recorder(*this);
    return interaction->KeyDown(keyval, modifiers);
}

bool DesignerModel::KeyUp(unsigned keyval, Modifiers modifiers) {
    // Edits only in fill mode (an editor commits, Tab moves on), which keeps no history.
    return interaction->KeyUp(keyval, modifiers);
}

BoundsRect DesignerModel::SelectionBounds() const {
    const ObjectRec* active = Designer().ActiveObject;
    BoundsRect bounds = active ? active->GetBounds() : BoundsRect{};
    if (const ObjektListe* page = ShownPage())
        for (const auto& object : *page)
            if (object->IsSelected()) object->ExtendBounds(bounds);
    return bounds;
}

} // namespace brimvale
