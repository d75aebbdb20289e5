// The menu and tool-bar commands of the designer model.
#include "designer/DesignerModel.h"

#include "designer/EditingCommands.h"
#include "designer/FormFileTypes.h"
#include "designer/TDatenbankAbfragen.h"
#include "designer/TEditSource.h"
#include "designer/TEinstellungen.h"
#include "designer/TSkalierung.h"
#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "drawing/OutputModule.h"
#include "host/HostState.h"
#include "macro/MacroState.h"
#include "print/Varlist.h"
#include "ui/Ui.h"

#include <cmath>

namespace brimvale {

namespace {

// Zoom factor per zoom-out step; scroll offsets are divided by the same factor so the view stays
// on about the same part of the page, e.g. zoom 1.5 becomes 1.0 and a scroll X of 300 becomes 200.
constexpr double ZoomStep = 1.5;

// Maps a menu command to the routine that carries it out on an EditContext; nullptr tells Run that
// the command is no editing command, so Run goes on to the insert table and then the switch.
EditResult (*EditingCommandOf(MenuCommand command))(EditContext&) {
    switch (command) {
    case MenuCommand::links1:
        return LinksAusrichten;
    case MenuCommand::rechts1:
        return RechtsAusrichten;
    case MenuCommand::oben1:
        return ObenAusrichten;
    case MenuCommand::unten1:
        return UntenAusrichten;
    case MenuCommand::Mitte1:
        return MitteAusrichten;
    case MenuCommand::Mittevertikal1:
        return VertikalAusrichten;
    case MenuCommand::Breite1:
        return BreiteAusrichten;
    case MenuCommand::Hhe1:
        return HoeheAusrichten;
    case MenuCommand::mnuLoeschen:
        return mnuLoeschenClick;
    case MenuCommand::mnuKopieren:
        return KopierenClick;
    case MenuCommand::mnuEinfuegen:
        return EinfuegenClick;
    case MenuCommand::mnuAusschneiden:
        return Ausschneiden1Click;
    case MenuCommand::Importieren1:
        return ImportierenClick;
    case MenuCommand::Exportieren1:
        return ExportClick;
    case MenuCommand::Duplizieren1:
        return DuplizierenClick;
    case MenuCommand::Gruppieren1:
        return GroupClick;
    case MenuCommand::Gruppeaufheben1:
        return UnGroupClick;
    case MenuCommand::AlleGruppieren1:
        return GroupAllClick;
    case MenuCommand::Allemarkieren1:
        return AlleMarkierenClick;
    case MenuCommand::Nachvorne1:
        return NachVorneHolenClick;
    case MenuCommand::Nachhinten1:
        return NachHintenLegenClick;
    case MenuCommand::GroessenAenderungZurcknehmen:
        return GroessenAenderungZurcknehmenClick;
    case MenuCommand::EingabefeldErstellen1:
        return EingabefeldErstellen1Click;
    default:
        return nullptr;
    }
}

// One insert mode of the canvas: the command that selects it, the mode number handed to
// SetInsertMode and the status text shown while the mode is active.
struct InsertCommand {
    MenuCommand Command;
    int Mode;
    const char16_t* Status;
};

// Searched linearly by Run; each command appears once, so the first match is the only one.
constexpr InsertCommand InsertCommands[] = {
    {MenuCommand::Linie1, 1, u"Linie einfügen"},
    {MenuCommand::Text1, 2, u"Text einfügen"},
    {MenuCommand::Abbildung1, 3, u"Bild einfügen"},
    {MenuCommand::Vergrern1, 4, u"Ausschnitt Vergrößern"},
    {MenuCommand::Text2, 5, u"mehrzeiligen Text einfügen"},
    {MenuCommand::Tabelle1, 6, u"Tabelle einfügen"},
    {MenuCommand::Eingabezeile1, 7, u"Eingabefeld einfügen"},
    {MenuCommand::Texteingabe1, 8, u"Texteingabe einfügen"},
    {MenuCommand::Platzhaltertabelle1, 10, u"Platzhalter-Tabelle einfügen"},
    {MenuCommand::PlatzhalterAbbildung1, 11, u"Platzhalter-Bild einfügen"},
    {MenuCommand::Barcode1, 12, u"Barcode einfügen"},
};

// Clearing Unchanged makes New and Load ask before discarding the form, and keeps RecordEdit from
// marking the history as saved.
void MarkModified() {
    CurrentDocument().Unchanged = false;
}

} // namespace

void DesignerModel::Run(MenuCommand command) {
    // Lives for the whole call: when Run returns normally, its destructor records the form as an
    // undo step, whichever branch below ran.
    const EditRecorder recorder(*this);
    command = CommandOfButton(command);
    DesignerState& state = Designer();
    // Editing commands return here, before the insert table is consulted.
    if (auto editing = EditingCommandOf(command)) {
        RunEditingCommand(editing);
        return;
    }
    for (const InsertCommand& insert : InsertCommands) {
        if (insert.Command != command) continue;
        // Refused commands return without touching the insert mode: text cannot be placed while
        // the view is locked or in fill mode, and tables only when the host offers its database
        // menus.
        if (command == MenuCommand::Text1 && (state.ViewLocked || Objects().FillMode)) return;
        if (command == MenuCommand::Tabelle1 && !Host().DbMenus) return;
        SetInsertMode(insert.Mode, insert.Status);
        return;
    }
    switch (command) {
    case MenuCommand::Rueckgaengig1:
        Undo();
        break;
    case MenuCommand::Wiederherstellen1:
        Redo();
        break;
    case MenuCommand::Ueberpruefung1:
        RunCheckAndRedrawIfChanged();
        break;
    case MenuCommand::MenuLaden:
        LadenClick();
        break;
    case MenuCommand::MenuSpeichern:
        SaveClick();
        break;
    case MenuCommand::MenuSpeichernUnter:
        SpeichernUnterClick();
        break;
    case MenuCommand::MenuNeu:
        NeuClick();
        break;
    case MenuCommand::Programmende1:
        EndeClick();
        break;
    case MenuCommand::Serieneinfuegung:
        // Toggling serial insertion in either direction also drops back to mode 0, which selects
        // and drags, with an empty status text.
        state.SerialInsert = !state.SerialInsert;
        view.SetEntryChecked(MenuCommand::Serieneinfuegung, state.SerialInsert);
        SetInsertMode(0, u"");
        break;
    case MenuCommand::Einfgenbeenden1:
        SetInsertMode(0, u"");
        break;
    case MenuCommand::Verkleinern1:
        ZoomOut();
        break;
    case MenuCommand::Sperre:
        SperreClick();
        break;
    case MenuCommand::Rotmodus:
        RotClick();
        break;
    case MenuCommand::Druckvorschau:
        PreviewClick();
        break;
    case MenuCommand::LockStringObjekte:
    case MenuCommand::LockLinien:
        LockClick(command);
        break;
    case MenuCommand::MenuEinstellungen:
        EinstellungenClick();
        break;
    case MenuCommand::Skalieren1:
        SkalierenClick();
        break;
    case MenuCommand::DatenbankEinstellungen1:
        DatenbankEinstellungenClick();
        break;
    case MenuCommand::PruefCode1:
        PruefcodeClick();
        break;
    case MenuCommand::NaechsteSeite:
        NextPage();
        break;
    case MenuCommand::VorherigeSeite:
        PreviousPage();
        break;
    case MenuCommand::SeiteEinfuegen:
        InsertPage();
        break;
    case MenuCommand::SeiteLoeschen:
        DeletePage();
        break;
    default:
        // Commands without a case here, such as the top-level menus, do nothing.
        break; // the menus themselves
    }
}

void DesignerModel::RunEditingCommand(EditResult (*command)(EditContext&)) {
    DesignerState& state = Designer();
    // The routine sees the current document, page, active object, the model's clipboard and the
    // host's PlanMode together.
    EditContext context{CurrentDocument(), state.CurrentPage, state.ActiveObject, clipboard, Host().PlanMode};
    const EditResult result = command(context);
    // The routine decides through its result whether the form counts as modified and whether the
    // page is repainted.
    if (result.Changed) MarkModified();
    if (result.Redraw) Redraw();
}

// --- view ---------------------------------------------------------------------------------------------

void DesignerModel::ZoomOut() {
    bool redraw = false;
    // An open in-place editor is closed and the form checked first; a changed macro language alone
    // is enough to repaint, even if the zoom stays.
    if (HideActiveEditor()) {
        RunCheck();
        redraw = MacroLanguage().MacroChanged;
    }
    Ausgabe& measure = MeasureOutput();
    const ZeugnisFormular& document = CurrentDocument();
    const ScrollState scroll = view.Scroll();
    std::optional<std::pair<int, int>> scrollTo;
    // Zooms out only while the page is wider or taller than the visible area; e.g. a page 1190
    // pixels wide in an 800-pixel view shrinks, but once both sides fit, further zoom-out leaves
    // the zoom as it is.
    if (measure.MmToDevZoom(document.PageWidth) > scroll.Width ||
        measure.MmToDevZoom(document.PageHeight) > scroll.Height) {
        measure.Zoom /= ZoomStep;
        // The design canvas may not exist yet, as the first redraw makes it; once made, it follows
        // the measuring output's zoom.
        if (CairoAusgabe* canvas = Designer().DesignCanvas.get()) canvas->Zoom = measure.Zoom;
        scrollTo = {static_cast<int>(std::lround(scroll.X / ZoomStep)),
                    static_cast<int>(std::lround(scroll.Y / ZoomStep))};
        UpdateCanvasSize();
        redraw = true;
    }
    if (redraw) Redraw();
    // The scroll position is set last, after the canvas has been resized and redrawn at the new
    // zoom.
    if (scrollTo) view.ScrollTo(scrollTo->first, scrollTo->second);
}

void DesignerModel::SperreClick() {
    DesignerState& state = Designer();
    // Uses the value before the toggle: locking (false to true) hides the tool bar, unlocking
    // shows it.
    view.SetToolBarVisible(state.ViewLocked);
    state.ViewLocked = !state.ViewLocked;
    view.SetEntryChecked(MenuCommand::Sperre, state.ViewLocked);
    // The sizing handles show only while the page can be edited.
    Redraw();
}

void DesignerModel::RotClick() {
    ObjectModule& objects = Objects();
    // Red mode's colour is set to 255 on every toggle, whether red mode is switched on or off.
    objects.RedModeColor = 255;
    objects.RedMode = !objects.RedMode;
    view.SetEntryChecked(MenuCommand::Rotmodus, objects.RedMode);
    Redraw();
}

void DesignerModel::SetPreview(bool on) {
    // Set to the opposite of the wanted state so that PreviewClick's toggle lands on `on`; e.g. on
    // = true stores false, which PreviewClick turns into true.
    Designer().PreviewChecked = !on;
    PreviewClick();
}

void DesignerModel::PreviewClick() {
    DesignerState& state = Designer();
    ObjectModule& objects = Objects();
    UpdateCanvasSize();
    state.PreviewChecked = !state.PreviewChecked;
    view.SetEntryChecked(MenuCommand::Druckvorschau, state.PreviewChecked);
    objects.OutputMode = state.PreviewChecked ? OutputPreview : OutputDesigner;
    // Preview and the view lock move together: switching preview off also unlocks a view that was
    // locked before preview.
    state.ViewLocked = state.PreviewChecked;
    view.SetEntryChecked(MenuCommand::Sperre, state.ViewLocked);
    view.SetToolBarVisible(!state.ViewLocked);
    if (objects.OutputMode == OutputPreview) {
        // The data filled in for the preview is no edit to undo; an edit before it still is.
        RecordEdit();
        CurrentDocument().RefreshAll();
        TakeIntoHistory();
    }
    Redraw();
}

void DesignerModel::LockClick(MenuCommand box) {
    DesignerState& state = Designer();
    ObjectModule& objects = Objects();
    // Any other command toggles the line lock; Run only passes these two. The check mark and the
    // object module's flag are kept equal.
    if (box == MenuCommand::LockStringObjekte) {
        state.LockTextsChecked = !state.LockTextsChecked;
        objects.LockTexts = state.LockTextsChecked;
        view.SetEntryChecked(box, state.LockTextsChecked);
    } else {
        state.LockLinesChecked = !state.LockLinesChecked;
        objects.LockLines = state.LockLinesChecked;
        view.SetEntryChecked(box, state.LockLinesChecked);
    }
    Redraw();
}

void DesignerModel::ReleaseLocks() {
    DesignerState& state = Designer();
    ObjectModule& objects = Objects();
    const bool wasLocked =
        state.LockTextsChecked || state.LockLinesChecked || objects.LockTexts || objects.LockLines;
    state.LockTextsChecked = state.LockLinesChecked = false;
    objects.LockTexts = objects.LockLines = false;
    view.SetEntryChecked(MenuCommand::LockStringObjekte, false);
    view.SetEntryChecked(MenuCommand::LockLinien, false);
    // The page is repainted only if some lock was actually released.
    if (wasLocked) Redraw();
}

// --- dialogs ----------------------------------------------------------------------------------------

void DesignerModel::EinstellungenClick() {
    ZeugnisFormular& document = CurrentDocument();
    ShowEinstellungen(document);
    // Confirmed or not: the page format may have changed on the way.
    UpdateCanvasSize();
    // Even a cancelled dialog leaves the form modified, so New and Load will ask before discarding
    // it.
    MarkModified();
    document.RefreshAll();
    Redraw();
}

void DesignerModel::SkalierenClick() {
    // Only repaints; this handler itself neither marks the form modified nor resizes the canvas.
    ShowSkalierung(CurrentDocument());
    Redraw();
}

void DesignerModel::DatenbankEinstellungenClick() {
    // Marks the document modified and evaluates the definitions once they pass the check.
    RunDatenbankAbfragen(CurrentDocument());
    Redraw();
}

void DesignerModel::PruefcodeClick() {
    EditMacroSource(CurrentDocument());
}

// --- pages ------------------------------------------------------------------------------------------

void DesignerModel::NextPage() {
    DesignerState& state = Designer();
    // On the last page nothing happens, not even deselection.
    if (state.CurrentPage >= CurrentDocument().PageCount) return;
    // Objects are deselected before the page changes, so nothing stays selected on a page that is
    // no longer shown.
    DeselectAll();
    ++state.CurrentPage;
    MarkModified();
    Redraw();
}

void DesignerModel::PreviousPage() {
    DesignerState& state = Designer();
    // Page 1 is the lower bound.
    if (state.CurrentPage <= 1) return;
    DeselectAll();
    --state.CurrentPage;
    Redraw();
}

void DesignerModel::InsertPage() {
    DesignerState& state = Designer();
    ZeugnisFormular& document = CurrentDocument();
    // At MaxPages nothing happens; below it, Pages has room for index PageCount, the slot the
    // shifting loop fills.
    if (document.PageCount >= MaxPages) return;
    DeselectAll();
    MarkModified();
    // Pages are numbered from 1 and stored from index 0: the new page goes to index CurrentPage.
    for (int index = document.PageCount; index > state.CurrentPage; --index)
        document.Pages[index] = std::move(document.Pages[index - 1]);
    document.Pages[state.CurrentPage] = std::make_unique<ObjektListe>();
    ++document.PageCount;
    ++state.CurrentPage;
    Redraw();
}

void DesignerModel::DeletePage() {
    DesignerState& state = Designer();
    ZeugnisFormular& document = CurrentDocument();
    // A form always keeps at least one page, and deletion needs the user's confirmation.
    if (document.PageCount < 2) return;
    if (!CurrentUi().AskQuestion(u"Formularseite löschen?")) return;
    DeselectAll();
    MarkModified();
    document.Pages[state.CurrentPage - 1].reset();
    // E.g. three pages, current page 1: index 0 is freed, indices 1 and 2 move down, index 2 is
    // freed, PageCount becomes 2 and page 1 now shows the former second page; deleting the last
    // page instead moves the current page back by one.
    for (int index = state.CurrentPage - 1; index < document.PageCount - 1; ++index)
        document.Pages[index] = std::move(document.Pages[index + 1]);
    document.Pages[document.PageCount - 1].reset();
    --document.PageCount;
    if (state.CurrentPage > document.PageCount) state.CurrentPage = document.PageCount;
    Redraw();
}

// --- files ------------------------------------------------------------------------------------------

void DesignerModel::LadenClick() {
    DesignerState& state = Designer();
    // The editor is closed and the active object dropped before the questions, so this happens
    // even if the user then declines or cancels the chooser.
    if (state.ActiveObject) {
        state.ActiveObject->HideEditor();
        state.ActiveObject = nullptr;
    }
    ZeugnisFormular& document = CurrentDocument();
    if (!document.Unchanged && !CurrentUi().AskQuestion(u"Formulardefinition löschen und neue einlesen?"))
        return;
    const FormFileTypes types = DesignerFileTypes(Host().PlanMode);
    const std::optional<std::string> file =
        CurrentUi().ChooseFile(FileChooserMode::Open, u"Zeugnisformular öffnen", types.Filter);
    if (!file) return;
    HostState& host = Host();
    document.Clear();
    host.FileName = *file;
    // Loading from a file detaches the form from any host record, so a later Save writes to this
    // file.
    host.DbFormName.clear();
    host.DbFormId = 0;
    document.LoadFromFile(host.FileName);
    // The new form starts a fresh history; undo cannot return to the previous form.
    ForgetHistory();
    UpdateCaption();
    state.CurrentPage = 1;
    UpdateCanvasSize();
    Redraw();
}

void DesignerModel::NeuClick() {
    DesignerState& state = Designer();
    ZeugnisFormular& document = CurrentDocument();
    if (!document.Unchanged && !CurrentUi().AskQuestion(u"Formulardefinition löschen?")) return;
    state.ActiveObject = nullptr;
    document.Clear();
    HostState& host = Host();
    // With no file name and no host record, the next Save goes through Save As.
    host.FileName.clear();
    host.DbFormName.clear();
    host.DbFormId = 0;
    ForgetHistory();
    UpdateCaption();
    state.CurrentPage = 1;
    UpdateCanvasSize();
    Redraw();
}

bool DesignerModel::SaveClick() {
    HideActiveEditor();
    HostState& host = Host();
    bool saved = true;
    // The target is chosen in order: the host's form record if one is linked, else the current
    // file, else a name asked for through Save As; a host save always reports success.
    if (host.DbFormId != 0)
        SaveFormToHost(CurrentDocument(), host.DbFormId);
    else if (!host.FileName.empty())
        saved = CurrentDocument().SaveToFile(host.FileName);
    else
        saved = SpeichernUnterClick();
    UpdateCaption();
    return saved;
}

bool DesignerModel::SpeichernUnterClick() {
    HideActiveEditor();
    const FormFileTypes types = DesignerFileTypes(Host().PlanMode);
    const std::optional<std::string> file =
        CurrentUi().ChooseFile(FileChooserMode::Save, u"Formular speichern unter", types.Filter);
    // A cancelled chooser returns false and leaves the file name and host link as they were.
    if (!file) return false;
    HostState& host = Host();
    // The chosen name gets the file type's default extension where needed, and the form is
    // detached from any host record, so later saves go to this file.
    host.FileName = WithDefaultExtension(*file, types);
    host.DbFormName.clear();
    host.DbFormId = 0;
    const bool saved = CurrentDocument().SaveToFile(host.FileName);
    UpdateCaption();
    return saved;
}

void DesignerModel::EndeClick() {
    HideActiveEditor();
    // The window only closes when FormCloseQuery agrees.
    if (FormCloseQuery()) view.CloseWindow();
}

} // namespace brimvale
