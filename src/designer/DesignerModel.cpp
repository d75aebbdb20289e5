#include "designer/DesignerModel.h"

#include "designer/CanvasRules.h"
#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "drawing/OutputModule.h"
#include "host/HostState.h"
#include "macro/MacroState.h"
#include "objects/BarcodeObject.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "objects/PPictureObject.h"
#include "objects/PictureObject.h"
#include "objects/StringObject.h"
#include "objects/TabObject.h"
#include "objects/TextObject.h"
#include "objects/pTabObject.h"
#include "print/PageDrawing.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

namespace brimvale {

namespace {

constexpr double ZoomStep = 1.5;
constexpr double MaxCanvasSide = DeviceCap;
// During a move, the first movements after the mouse-down are dropped so that a plain click
// does not shift the selection.
constexpr auto MoveDelay = std::chrono::milliseconds(200);
// A repainted rectangle is grown by two points on every side, for frames and line ends.
constexpr double RedrawMargin = 0.7055556;
// The page image lies 5 pixels inside the scroll area.
constexpr int ImageInset = 5;
constexpr int32_t White = 16777215;

constexpr unsigned KeyTab = 0xff09;
constexpr unsigned KeyReturn = 0xff0d;
constexpr unsigned KeyKeypadEnter = 0xff8d;

const char16_t* const PictureFilter =
    u"Alle Bilder (*.png,*.bmp,*.wmf,*.emf,*.jpg)|*.png;*.bmp;*.wmf;*.emf;*.jpg;*.jpeg|PNG-Datei "
    u"(*.png)|*.png|Bitmap (*.bmp)|*.bmp|Metafile (*.wmf,*.emf)|*.wmf;*.emf|JPeg (*.jpg,*.jpeg)|*.jpg;*.jpeg";

bool FillMode() {
    return Objects().FillMode;
}

int RoundPixels(double value) {
    return static_cast<int>(std::lround(value));
}

std::u16string Millimetres(double value) {
    return Utf8ToUtf16(FormatDecimal(value, 1)) + u"mm";
}

bool NoModifier(Modifiers modifiers) {
    return !modifiers.Shift && !modifiers.Ctrl && !modifiers.Alt;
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

DesignerModel::DesignerModel(DesignerView& view) : view(view), clipboard(ClipboardDocument()) {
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
    state.SerialInsert = false;
    state.PreviewChecked = FillMode();

    view.ScrollTo(0, 0);
    UpdateCanvasSize();
    UpdateCaption();
    ApplyMenuVisibility();

    view.SetEntryChecked(MenuCommand::Sperre, state.ViewLocked);
    view.SetEntryChecked(MenuCommand::Serieneinfuegung, state.SerialInsert);
    view.SetEntryChecked(MenuCommand::Rotmodus, Objects().RedMode);
    view.SetEntryChecked(MenuCommand::LockStringObjekte, state.LockTextsChecked);
    view.SetEntryChecked(MenuCommand::LockLinien, state.LockLinesChecked);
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
        // Only where the window offers saving at all.
        if (saveVisible && CurrentUi().AskQuestion(u"Daten sichern?")) SaveClick();
    }
    if (state.LockTextsChecked) LockClick(MenuCommand::LockStringObjekte);
    if (state.LockLinesChecked) LockClick(MenuCommand::LockLinien);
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
    ShowCanvas(nullptr);
    view.SetStatusText(StatusPanel::SeitenPosition, Utf8ToUtf16(std::to_string(state.CurrentPage) + " / " +
                                                                std::to_string(document.PageCount)));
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
    BoundsRect wanted{canvas.MmToDev(left - RedrawMargin), canvas.MmToDev(top - RedrawMargin),
                      canvas.MmToDev(right + RedrawMargin), canvas.MmToDev(bottom + RedrawMargin)};
    // Objects may draw beyond their rectangles (a thick frame's pen): what the moved objects
    // covered before is repainted too, and so is what they cover now, which is known once they
    // are drawn; a second pass takes that in when it reaches further.
    std::vector<const ObjectRec*> changed;
    if (onPage) changed = drawnExtents.Changed(document.Page(state.CurrentPage), wanted);
    PixelRect dirty = RepaintArea(wanted);
    if (onPage && drawnExtents.Include(changed, wanted)) dirty = RepaintArea(wanted);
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
    canvas.ResetClip();
    return dirty;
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
    DesignerState& state = Designer();
    const ObjektListe* page = ShownPage();
    if (!page || !state.ActiveObject) return;
    ObjectRec* next = NextInputFieldAfter(*page, *state.ActiveObject);
    if (!next) return;
    const bool committed = state.ActiveObject->HideEditor();
    next->ShowEditor(&view.Editors(), MeasureOutput(), 0, 0);
    state.ActiveObject = next;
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
    DesignerState& state = Designer();
    if (state.ViewLocked && !(button == MouseButton::Left && state.InsertMode == 4)) return;
    changeReported = false;
    const ObjektListe* page = ShownPage();
    const CanvasHit hit = page ? FindObjectAt(*page, MeasureOutput(), x, y, FillMode()) : CanvasHit{};
    hitObject = hit.Object;
    hitGroupX = hit.GroupX;
    hitGroupY = hit.GroupY;

    if (button == MouseButton::Left) {
        if (state.InsertMode > 0) {
            InsertAt(x, y);
            if (!state.SerialInsert) SetInsertMode(0, u"");
        } else {
            LeftClick(x, y, modifiers, now);
        }
    } else if (button == MouseButton::Right) {
        RightClick();
    }

    if (changeReported) {
        RunCheck();
        if (MacroLanguage().MacroChanged) needsRedraw = true;
    }
    if (needsRedraw) Redraw();
    if (pendingScroll) {
        view.ScrollTo(pendingScroll->first, pendingScroll->second);
        pendingScroll.reset();
    }
    hitObject = nullptr;
}

void DesignerModel::InsertAt(int x, int y) {
    DesignerState& state = Designer();
    if (state.InsertMode == 4) {
        ZoomInAt(x, y);
        return;
    }
    ZeugnisFormular& document = CurrentDocument();
    if (FillMode() || state.CurrentPage < 1 || state.CurrentPage > document.PageCount) return;
    const Ausgabe& measure = MeasureOutput();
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
        if (!(object->Width > 0)) return;
        behindAll = true;
        break;
    }
    case 5:
        object = std::make_unique<TextObject>(u"mehrzeiliger Text", mmX, mmY);
        break;
    case 6:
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
    needsRedraw = true;
}

void DesignerModel::ZoomInAt(int x, int y) {
    Ausgabe& measure = MeasureOutput();
    const ZeugnisFormular& document = CurrentDocument();
    if (!(measure.MmToDevZoom(document.PageWidth) * ZoomStep < MaxCanvasSide &&
          measure.MmToDevZoom(document.PageHeight) * ZoomStep < MaxCanvasSide))
        return;
    DesignerState& state = Designer();
    if (state.ActiveObject) {
        if (state.ActiveObject->HideEditor()) changeReported = true;
        needsRedraw = true;
    }
    measure.Zoom *= ZoomStep;
    if (state.DesignCanvas) state.DesignCanvas->Zoom = measure.Zoom;
    UpdateCanvasSize();
    // The clicked point moves to the middle of the view, as far as the enlarged image allows.
    const ScrollState scroll = view.Scroll();
    const int imageWidth = RoundPixels(measure.MmToDevZoom(document.PageWidth)) + 2 * ImageInset;
    const int imageHeight = RoundPixels(measure.MmToDevZoom(document.PageHeight)) + 2 * ImageInset;
    const int scrollX =
        std::clamp(RoundPixels(x * ZoomStep) - scroll.Width / 2, 0, std::max(0, imageWidth - scroll.Width));
    const int scrollY = std::clamp(RoundPixels(y * ZoomStep) - scroll.Height / 2, 0,
                                   std::max(0, imageHeight - scroll.Height));
    pendingScroll = {scrollX, scrollY};
    needsRedraw = true;
}

void DesignerModel::LeftClick(int x, int y, Modifiers modifiers, Clock::time_point now) {
    DesignerState& state = Designer();
    state.Moving = state.Resizing = false;
    ObjectRec* candidate = hitObject;
    if (!candidate) {
        if (!modifiers.Shift) DeselectAll();
        return;
    }
    if (FillMode()) {
        if (candidate != state.ActiveObject) {
            if (HideActiveEditor()) changeReported = true;
            DeselectAll();
            state.ActiveObject = candidate;
        }
        if (auto* line = dynamic_cast<LineObject*>(candidate)) {
            if (line->IsCheckbox) {
                line->CheckBoxValue = !line->CheckBoxValue;
                needsRedraw = true;
                changeReported = true;
            }
        } else {
            candidate->ShowEditor(&view.Editors(), MeasureOutput(), hitGroupX, hitGroupY);
        }
        CurrentDocument().Unchanged = false;
        return;
    }
    if (!modifiers.Shift) DeselectAll();
    state.ActiveObject = candidate;
    candidate->SetSelected(!(modifiers.Shift && candidate->IsSelected()));
    needsRedraw = true;
    state.LastMouseX = x;
    state.LastMouseY = y;
    if (modifiers.Ctrl) {
        state.Resizing = true;
        view.SetCursor(CursorShape::SizeNWSE);
    } else {
        state.Moving = true;
        state.MoveStartTime = now;
        view.SetCursor(CursorShape::Move);
    }
}

void DesignerModel::RightClick() {
    DesignerState& state = Designer();
    ObjectRec* candidate = hitObject;
    if (state.InsertMode == 0 && candidate && !FillMode()) {
        if (state.ActiveObject) state.ActiveObject->SetSelected(false);
        state.ActiveObject = candidate;
        candidate->SetSelected(true);
        Redraw();
        candidate->EditProperties(MeasureOutput());
        ZeugnisFormular& document = CurrentDocument();
        document.ClampAll();
        document.Unchanged = false;
        needsRedraw = true;
    }
    SetInsertMode(0, u"");
}

BoundsRect DesignerModel::SelectionBounds() const {
    const ObjectRec* active = Designer().ActiveObject;
    BoundsRect bounds = active ? active->GetBounds() : BoundsRect{};
    if (const ObjektListe* page = ShownPage())
        for (const auto& object : *page)
            if (object->IsSelected()) object->ExtendBounds(bounds);
    return bounds;
}

void DesignerModel::MouseMove(int x, int y, Modifiers, Clock::time_point now) {
    if (FillMode()) return;
    DesignerState& state = Designer();
    ZeugnisFormular& document = CurrentDocument();
    const Ausgabe& measure = MeasureOutput();
    ObjektListe* page = ShownPage();
    BoundsRect bounds = SelectionBounds();
    bool changed = false;

    if (state.Moving && state.ActiveObject && now - state.MoveStartTime > MoveDelay) {
        document.Unchanged = false;
        double dx = measure.DevToMmZoom(x - state.LastMouseX);
        double dy = measure.DevToMmZoom(y - state.LastMouseY);
        // The selection stays on the page: not left of or above it, and its top-left corner
        // at least 0.2 mm inside the right and bottom edges.
        if (dx < 0 && bounds.Left + dx < 0) dx = -bounds.Left;
        if (dx > 0 && bounds.Left + dx > document.PageWidth - 0.2)
            dx = document.PageWidth - bounds.Left - 0.2;
        if (dy < 0 && bounds.Top + dy < 0) dy = -bounds.Top;
        if (dy > 0 && bounds.Top + dy > document.PageHeight - 0.2)
            dy = document.PageHeight - bounds.Top - 0.2;
        if (page)
            for (const auto& object : *page)
                if (object->IsSelected()) {
                    object->X += dx;
                    object->Y += dy;
                    object->ExtendBounds(bounds);
                    changed = true;
                }
    }
    if (state.Resizing && state.ActiveObject) {
        document.Unchanged = false;
        double dx = measure.DevToMmZoom(x - state.LastMouseX);
        double dy = measure.DevToMmZoom(y - state.LastMouseY);
        // The selection grows up to the page's right and bottom edges; a selection that already
        // reaches beyond them does not grow, but never shrinks because the mouse moved outwards.
        const double width = bounds.Right - bounds.Left, height = bounds.Bottom - bounds.Top;
        if (dx < 0 && width + dx <= 1) dx = 1 - width;
        if (dx > 0 && bounds.Right + dx > document.PageWidth)
            dx = std::max(0.0, document.PageWidth - bounds.Right);
        if (dy < 0 && height + dy <= 0) dy = 1 - height;
        if (dy > 0 && bounds.Bottom + dy >= document.PageHeight)
            dy = std::max(0.0, document.PageHeight - bounds.Bottom);
        const double fx = ((width + 1) + dx) / (width + 1);
        const double fy = ((height + 1) + dy) / (height + 1);
        if (page)
            for (const auto& object : *page)
                if (object->IsSelected() && object->CanResize()) {
                    object->Width *= fx;
                    object->Height =
                        object->AspectRatio > 0 ? object->Width * object->AspectRatio : object->Height * fy;
                    object->Height = std::max(object->Height, 1.0);
                    object->Width = std::max(object->Width, 1.0);
                    object->ExtendBounds(bounds);
                    changed = true;
                }
    }
    state.LastMouseX = x;
    state.LastMouseY = y;
    view.SetStatusText(StatusPanel::Position, PositionText(x, y, bounds));
    if (changed) RedrawRect(bounds.Left, bounds.Top, bounds.Right, bounds.Bottom);
}

std::u16string DesignerModel::PositionText(int x, int y, const BoundsRect& bounds) const {
    const DesignerState& state = Designer();
    if (state.Moving && state.ActiveObject)
        return u"Verschiebe: x=" + Millimetres(bounds.Left) + u" / y=" + Millimetres(bounds.Top);
    if (state.Resizing && state.ActiveObject)
        return u"Größenänderung: x=" + Millimetres(bounds.Right - bounds.Left + 1) + u" / y=" +
               Millimetres(bounds.Bottom - bounds.Top + 1);
    const Ausgabe& measure = MeasureOutput();
    return u"x=" + Millimetres(measure.DevToMmZoom(x)) + u" / y=" + Millimetres(measure.DevToMmZoom(y));
}

void DesignerModel::MouseUp(int, int, MouseButton, Modifiers, Clock::time_point) {
    const EditRecorder recorder(*this);
    if (FillMode()) return;
    DesignerState& state = Designer();
    ZeugnisFormular& document = CurrentDocument();
    if (state.Moving && document.SnapToGrid && state.ActiveObject) {
        document.Unchanged = false;
        const BoundsRect bounds = SelectionBounds();
        const double sx = bounds.Left - SnapToStep(bounds.Left, document.GridX);
        const double sy = bounds.Top - SnapToStep(bounds.Top, document.GridY);
        if (const ObjektListe* page = ShownPage())
            for (const auto& object : *page)
                if (object->IsSelected()) {
                    object->X -= sx;
                    object->Y -= sy;
                }
    }
    state.Moving = state.Resizing = false;
    view.SetCursor(CursorShape::Default);
    Redraw();
}

bool DesignerModel::KeyDown(unsigned keyval, Modifiers modifiers) {
    const EditRecorder recorder(*this);
    const ObjectRec* active = Designer().ActiveObject;
    if (!FillMode() || !active || !active->IsInput() || !NoModifier(modifiers)) return false;
    if (keyval == KeyTab) return true;
    if ((keyval == KeyReturn || keyval == KeyKeypadEnter) && !dynamic_cast<const InputTextObject*>(active)) {
        NextInputField();
        return true;
    }
    return false;
}

bool DesignerModel::KeyUp(unsigned keyval, Modifiers modifiers) {
    const EditRecorder recorder(*this);
    const ObjectRec* active = Designer().ActiveObject;
    if (!FillMode() || !active || !active->IsInput() || !NoModifier(modifiers) || keyval != KeyTab)
        return false;
    NextInputField();
    return true;
}

} // namespace brimvale
