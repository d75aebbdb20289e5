/*
 * Exercises the designer window model: menu visibility and caption by opening arguments and host
 * flags, page navigation, insertion and deletion, the close and save rules, load and new, view
 * switches, dialogs, help, zoom and the drawn page image. Each test sets HostState, the current
 * document and the RecordingUi's queued answers, calls Open, runs commands or mouse helpers, and
 * checks the recording view, the Ui's records and the document. Table-driven tests reset the model
 * after each case because document, host and module state carry over to the next Open.
 */
#include "designer/DesignerFixture.h"
#include "drawing/SurfacePixels.h"
#include "host/HostState.h"
#include "objects/LineObject.h"
#include "objects/StringObject.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <vector>

namespace brimvale::testing {
namespace {

using C = MenuCommand;

class DesignerWindowTest : public DesignerFixture {};

// --- menus and caption ------------------------------------------------------------------------------

struct VisibilityCase {
    const char* Name;
    // Fill and NoFileNames go to Open; DbMenus and PlanMode are set on the host before it.
    bool Fill, NoFileNames, DbMenus, PlanMode;
    std::vector<C> Shown, Hidden;
    // Whether the tool bar should be visible after opening.
    bool ToolBar;
};

TEST_F(DesignerWindowTest, MenuVisibilityFollowsTheOpeningArgumentsAndFlags) {
    const std::vector<C> editing = {C::Sperre,         C::m_Ausrichten,  C::m_Objekt,
                                    C::m_Einfuegen,    C::Skalieren1,    C::SeiteLoeschen,
                                    C::SeiteEinfuegen, C::MenuSpeichern, C::MenuEinstellungen};
    // Appends further entries to a copy of a list, so each case starts from the shared editing
    // set.
    auto with = [](std::vector<C> base, std::initializer_list<C> more) {
        base.insert(base.end(), more);
        return base;
    };
    // Fill mode hides every editing entry and the tool bar; the database entries need DbMenus;
    // Ueberpruefung1 is listed as shown only in the fill-mode case; NoFileNames hides the file
    // entries and PlanMode the insert entries while editing stays.
    const VisibilityCase cases[] = {
        {"design",
         false,
         false,
         false,
         false,
         with(editing, {C::Rotmodus, C::Druckvorschau, C::MenuLaden, C::MenuSpeichernUnter, C::MenuNeu,
                        C::Eingabezeile1, C::Texteingabe1, C::PlatzhalterAbbildung1}),
         {C::Tabelle1, C::DatenbankEinstellungen1, C::EingabefeldErstellen1, C::PruefCode1,
          C::Ueberpruefung1},
         true},
        {"design with database menus",
         false,
         false,
         true,
         false,
         with(editing, {C::Tabelle1, C::DatenbankEinstellungen1, C::EingabefeldErstellen1, C::PruefCode1}),
         {C::Ueberpruefung1},
         true},
        {"fill mode with database menus",
         true,
         false,
         true,
         false,
         {C::Ueberpruefung1, C::Tabelle1, C::DatenbankEinstellungen1, C::MenuLaden},
         with(editing, {C::PruefCode1, C::Rotmodus, C::Druckvorschau}),
         false},
        {"no file names",
         false,
         true,
         false,
         false,
         editing,
         {C::MenuLaden, C::MenuSpeichernUnter, C::MenuNeu},
         true},
        {"plan mode",
         false,
         false,
         false,
         true,
         editing,
         {C::Eingabezeile1, C::Texteingabe1, C::PlatzhalterAbbildung1},
         true},
    };
    for (const VisibilityCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Host().DbMenus = c.DbMenus;
        Host().PlanMode = c.PlanMode;
        // A fresh recording view per case, so visibility recorded by the previous case cannot
        // satisfy this one.
        view = RecordingDesignerView();
        Open(c.Fill, c.NoFileNames);
        for (C entry : c.Shown)
            EXPECT_TRUE(view.IsVisible(entry)) << static_cast<int>(entry);
        for (C entry : c.Hidden)
            EXPECT_FALSE(view.IsVisible(entry)) << static_cast<int>(entry);
        EXPECT_EQ(view.ToolBarVisible, c.ToolBar);
        EXPECT_EQ(view.IsChecked(C::Druckvorschau), c.Fill);
        // Fill mode opens in preview output, design in designer output.
        EXPECT_EQ(Objects().OutputMode, c.Fill ? OutputPreview : OutputDesigner);
        // In fill mode the clipboard keys reach the in-place editors.
        for (C entry : {C::mnuLoeschen, C::mnuKopieren, C::mnuEinfuegen, C::mnuAusschneiden})
            EXPECT_EQ(view.Shortcuts.at(entry), !c.Fill);
        // Destroys this case's model before the next Open builds another on the same view.
        model.reset();
    }
}

struct CaptionCase {
    const char* Name;
    std::u16string UserName;
    std::string FileName;
    int32_t DbFormId;
    std::u16string DbFormName;
    std::u16string Caption;
};

// The caption puts the user name in brackets and then names the document: with DbFormId 0 it is
// FileName even when DbFormName is set, while a record id such as 17, or -1 for a byte buffer,
// shows DbFormName instead of the file.
TEST_F(DesignerWindowTest, CaptionNamesTheUserAndTheDocument) {
    const CaptionCase cases[] = {
        {"new document", u"Frau Sommer", "", 0, u"", u"Lumeno (Frau Sommer): "},
        {"form file", u"Frau Sommer", "/forms/Zeugnis.zez", 0, u"Alt",
         u"Lumeno (Frau Sommer): /forms/Zeugnis.zez"},
        {"host record", u"", "/forms/alt.zez", 17, u"Halbjahr 5a", u"Lumeno (): Halbjahr 5a"},
        {"byte buffer", u"Herr Ücker", "", -1, u"Puffer", u"Lumeno (Herr Ücker): Puffer"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(c.Name);
        HostState& host = Host();
        host.UserName = c.UserName;
        host.FileName = c.FileName;
        host.DbFormId = c.DbFormId;
        host.DbFormName = c.DbFormName;
        Open();
        EXPECT_EQ(view.Caption, c.Caption);
        model.reset();
    }
}

TEST_F(DesignerWindowTest, ExitEntryReadsZurueckWhenOpenedByTheHost) {
    Open();
    EXPECT_EQ(view.Captions.at(C::Programmende1), u"Zurück");
    // Open always passes true; calling InitDesigner again with false restores the ordinary exit
    // caption.
    model->InitDesigner(false);
    EXPECT_EQ(view.Captions.at(C::Programmende1), u"Programm-Ende");
}

TEST_F(DesignerWindowTest, BufferFromTheHostShowsItsNameThenTheSavedPath) {
    Open();
    HostState& host = Host();
    // DbFormId -1 with a name marks a buffer from the host, whose file entries are hidden.
    host.DbFormId = -1;
    host.DbFormName = u"Puffer 7b";
    NotifyDocumentReplaced(DocumentOrigin::Host);
    EXPECT_EQ(view.Caption, u"Lumeno (): Puffer 7b");
    for (C entry : {C::MenuLaden, C::MenuSpeichernUnter, C::MenuNeu})
        EXPECT_FALSE(view.IsVisible(entry));

    const auto path = std::filesystem::temp_directory_path() / "designer-caption-test";
    // Removed first so the existence check below proves this save wrote the file.
    std::filesystem::remove(path.string() + ".zez");
    // Queued answer for the save chooser, a path typed without extension.
    ui->FileAnswers.push_back(path.string());
    model->Run(C::MenuSpeichernUnter);
    ASSERT_EQ(ui->FileRequests.size(), 1u);
    EXPECT_EQ(ui->FileRequests[0].Caption, u"Formular speichern unter");
    EXPECT_EQ(ui->FileRequests[0].Filter,
              u"Alle Formulare|*.zez;*.stf|Zeugnis (*.zez)|*.zez|Formular (*.stf)|*.stf");
    // A name typed without extension gets the form type's.
    EXPECT_EQ(view.Caption, u"Lumeno (): " + Utf8ToUtf16(path.string()) + u".zez");
    // After saving to a file the document no longer refers to the host buffer.
    EXPECT_EQ(host.DbFormId, 0);
    EXPECT_TRUE(std::filesystem::exists(path.string() + ".zez"));
    std::filesystem::remove(path.string() + ".zez");
}

// --- pages ----------------------------------------------------------------------------------------

// Each page gets one text naming it, so that moved pages can be recognised.
void NamePages(int count) {
    // Sets the page count first, then adds to each page one StringObject at (10, 10) reading Seite
    // and its number.
    ZeugnisFormular& document = CurrentDocument();
    document.PageCount = count;
    for (int page = 1; page <= count; ++page)
        document.Page(page).Add(
            std::make_unique<StringObject>(u"Seite " + Utf8ToUtf16(std::to_string(page)), 10, 10));
}

std::u16string PageName(int page) {
    const ObjektListe* objects = CurrentDocument().PageIfAny(page);
    // A missing or empty page reads (leer); otherwise the first object is cast to StringObject,
    // which holds only for pages filled by NamePages.
    if (!objects || objects->Empty()) return u"(leer)";
    return static_cast<const StringObject&>((*objects)[0]).Content;
}

TEST_F(DesignerWindowTest, PagePositionReadsCurrentPageOfPageCount) {
    Open();
    EXPECT_EQ(view.Status.at(StatusPanel::SeitenPosition), u"1 / 1");
    // The pages are added after Open, yet the next command already counts three.
    NamePages(3);
    model->Run(C::NaechsteSeite);
    EXPECT_EQ(view.Status.at(StatusPanel::SeitenPosition), u"2 / 3");
}

TEST_F(DesignerWindowTest, InsertingAPageOnPageTwoOfThreeShowsTheNewEmptyPageThree) {
    NamePages(3);
    Open();
    model->Run(C::NaechsteSeite);
    Document().Unchanged = true;
    // The new empty page goes after the current page 2 and becomes current; the old page 3 moves
    // to 4, and the document counts as modified.
    model->Run(C::SeiteEinfuegen);
    EXPECT_EQ(Document().PageCount, 4);
    EXPECT_EQ(State().CurrentPage, 3);
    const std::vector<std::u16string> pages = {PageName(1), PageName(2), PageName(3), PageName(4)};
    EXPECT_EQ(pages, (std::vector<std::u16string>{u"Seite 1", u"Seite 2", u"(leer)", u"Seite 3"}));
    EXPECT_FALSE(Document().Unchanged);
    EXPECT_EQ(view.Status.at(StatusPanel::SeitenPosition), u"3 / 4");
}

TEST_F(DesignerWindowTest, DeletingTheLastPageShowsTheNewLastPage) {
    NamePages(3);
    Open();
    model->Run(C::NaechsteSeite);
    model->Run(C::NaechsteSeite);
    // Answers are used in order: the first question gets No, the second Yes.
    ui->QuestionAnswers = {false, true};
    model->Run(C::SeiteLoeschen); // "No" keeps the page
    EXPECT_EQ(Document().PageCount, 3);
    model->Run(C::SeiteLoeschen);
    EXPECT_EQ(ui->Questions,
              (std::vector<std::u16string>{u"Formularseite löschen?", u"Formularseite löschen?"}));
    EXPECT_EQ(Document().PageCount, 2);
    // Deleting the last of three pages moves the view to the new last page.
    EXPECT_EQ(State().CurrentPage, 2);
    EXPECT_EQ(PageName(2), u"Seite 2");
    EXPECT_EQ(Document().PageIfAny(3), nullptr);
    EXPECT_EQ(view.Status.at(StatusPanel::SeitenPosition), u"2 / 2");
}

TEST_F(DesignerWindowTest, DeletingAMiddlePageMovesTheFollowingPagesDown) {
    NamePages(3);
    Open();
    model->Run(C::NaechsteSeite);
    ui->QuestionAnswers = {true};
    model->Run(C::SeiteLoeschen);
    // The current number stays 2 and now shows what was page 3.
    EXPECT_EQ(State().CurrentPage, 2);
    EXPECT_EQ(PageName(1), u"Seite 1");
    EXPECT_EQ(PageName(2), u"Seite 3");
}

TEST_F(DesignerWindowTest, PageCountStaysBetweenOneAndTwentyWithoutAsking) {
    Open();
    // With a single page the delete does nothing and asks nothing.
    model->Run(C::SeiteLoeschen);
    EXPECT_TRUE(ui->Questions.empty());
    EXPECT_EQ(Document().PageCount, 1);
    // Each insert moves to the new page; inserts beyond the twentieth page are ignored.
    for (int i = 0; i < 25; ++i)
        model->Run(C::SeiteEinfuegen);
    EXPECT_EQ(Document().PageCount, 20);
    EXPECT_EQ(State().CurrentPage, 20);
    EXPECT_EQ(view.Status.at(StatusPanel::SeitenPosition), u"20 / 20");
}

TEST_F(DesignerWindowTest, NextPageMarksTheDocumentModifiedAndPreviousDoesNot) {
    NamePages(2);
    Open();
    model->Run(C::NaechsteSeite);
    // Only moving forward marks the document modified.
    EXPECT_FALSE(Document().Unchanged);
    Document().Unchanged = true;
    model->Run(C::VorherigeSeite);
    EXPECT_EQ(State().CurrentPage, 1);
    EXPECT_TRUE(Document().Unchanged);
    model->Run(C::VorherigeSeite); // already on the first page
    EXPECT_EQ(State().CurrentPage, 1);
}

// --- closing ----------------------------------------------------------------------------------------

struct CloseCase {
    const char* Name;
    bool Fill;
    bool Modified;
    std::u16string Macro;
    bool Closes;
    bool AsksToSave;
};

// In design mode the window always closes and asks about saving only when modified, even when the
// macro reports an error; in fill mode there is no save question, and a macro error keeps the
// window open only when the form was modified.
TEST_F(DesignerWindowTest, ClosingRules) {
    const CloseCase cases[] = {
        {"unchanged design", false, false, u"", true, false},
        {"modified design", false, true, u"", true, true},
        {"modified design, macro error", false, true, u"fehler('Note fehlt');", true, true},
        {"modified fill mode without code", true, true, u"", true, false},
        {"modified fill mode, macro error", true, true, u"fehler('Note fehlt');", false, false},
        {"unchanged fill mode, macro error", true, false, u"fehler('Note fehlt');", true, false},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ui->Questions.clear();
        Document().MacroSource = c.Macro;
        // Clearing the prepared program makes each case run its own macro.
        Document().Program.reset();
        Open(c.Fill);
        // Set after Open, so the close query sees exactly the case's state.
        Document().Unchanged = !c.Modified;
        EXPECT_EQ(model->FormCloseQuery(), c.Closes);
        EXPECT_EQ(ui->Questions, c.AsksToSave ? std::vector<std::u16string>{u"Daten sichern?"}
                                              : std::vector<std::u16string>{});
        model.reset();
    }
}

TEST_F(DesignerWindowTest, ExitClosesTheWindowOnlyWhenTheRulesAllow) {
    Document().MacroSource = u"fehler('Note fehlt');";
    Open(true);
    Document().Unchanged = false;
    // Exit runs the close rules: the modified fill-mode form with a failing macro shows the check
    // result and keeps the window open.
    model->Run(C::Programmende1);
    EXPECT_EQ(view.Closed, 0);
    EXPECT_EQ(ui->Dialogs, std::vector<std::u16string>{u"Ergebnis der Überprüfung"});
    Document().MacroSource.clear();
    Document().Program.reset();
    // Without a macro the same exit closes the window once.
    model->Run(C::Programmende1);
    EXPECT_EQ(view.Closed, 1);
}

TEST_F(DesignerWindowTest, ClosingSavesAHostFormBackToTheHostOnYes) {
    Host().DbFormId = 12;
    Host().DbFormName = u"Zeugnis 4";
    Open();
    Document().Unchanged = false;
    ui->ThreeWayAnswers = {QuestionAnswer::Yes};
    // A form with a host record id is saved back through the host's SaveForm on Yes, without a
    // file chooser.
    EXPECT_TRUE(model->FormCloseQuery());
    EXPECT_EQ(host.Count("SaveForm"), 1u);
    EXPECT_TRUE(ui->FileRequests.empty());
}

TEST_F(DesignerWindowTest, SavingANewDocumentAsksForAFileAndACancelChangesNothing) {
    Open();
    // A new document has no file name, so Save opens the Save chooser; with no queued answer
    // nothing is saved and name and caption stay empty.
    model->Run(C::MenuSpeichern);
    ASSERT_EQ(ui->FileRequests.size(), 1u);
    EXPECT_EQ(ui->FileRequests[0].Mode, FileChooserMode::Save);
    EXPECT_EQ(ui->FileRequests[0].Caption, u"Formular speichern unter");
    EXPECT_TRUE(Host().FileName.empty());
    EXPECT_EQ(view.Caption, u"Lumeno (): ");
}

// What happens to a modified form when the window is asked to close, by each answer to
// "Daten sichern?" and what the save then does.
struct SaveOnCloseCase {
    const char* Name;
    QuestionAnswer Answer;
    bool HasFileName;
    std::optional<std::string> Chosen; // the answer of the "Speichern unter" chooser
    // Closes is the expected result of FormCloseQuery; Saved whether the target file exists
    // afterwards.
    bool Closes;
    bool Saved;
};

TEST_F(DesignerWindowTest, ClosingNeverLosesWorkTheUserDidNotGiveUp) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "designer-close-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string named = (folder / "named.zez").string();
    const std::string chosen = (folder / "chosen.zez").string();
    const std::string intoADirectory = (folder / "dir.zez").string();
    // A directory named dir.zez makes writing a file at that path fail, which must keep the window
    // open.
    std::filesystem::create_directories(intoADirectory);
    const SaveOnCloseCase cases[] = {
        {"cancel (also Escape and closing the question)", QuestionAnswer::Cancel, true, {}, false, false},
        {"no", QuestionAnswer::No, true, {}, true, false},
        {"yes, named form", QuestionAnswer::Yes, true, {}, true, true},
        {"yes, new form, chooser cancelled", QuestionAnswer::Yes, false, std::nullopt, false, false},
        {"yes, new form, file chosen", QuestionAnswer::Yes, false, chosen, true, true},
        {"yes, the file cannot be written", QuestionAnswer::Yes, false, intoADirectory, false, false},
    };
    for (const SaveOnCloseCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Removed per case so the file check below only sees what this case wrote.
        std::filesystem::remove(named);
        std::filesystem::remove(chosen);
        Host().FileName = c.HasFileName ? named : "";
        Open();
        Place(std::make_unique<StringObject>(u"Arbeit", 0, 0), 10, 10, 30, 5);
        Document().Unchanged = false;
        ui->ThreeWayAnswers = {c.Answer};
        // An empty optional stands for a cancelled chooser.
        ui->FileAnswers = {c.Chosen};
        ui->Questions.clear();
        EXPECT_EQ(model->FormCloseQuery(), c.Closes);
        EXPECT_EQ(ui->Questions.front(), u"Daten sichern?");
        // With a cancelled chooser the target is empty and is_regular_file gives false, matching
        // Saved.
        const std::string target = c.HasFileName ? named : c.Chosen.value_or("");
        EXPECT_EQ(std::filesystem::is_regular_file(target), c.Saved);
        // A window that stays open still holds the work, and still counts it as unsaved.
        if (!c.Closes) {
            EXPECT_FALSE(Document().Unchanged);
            EXPECT_EQ(Document().Page(1).Count(), 1u);
        }
        model.reset();
        // Clearing the document stops the placed texts from piling up, which the count of one
        // above relies on.
        Document().Clear();
    }
    Host().FileName.clear();
    std::filesystem::remove_all(folder);
}

TEST_F(DesignerWindowTest, LockBoxesLeftCheckedByAHostCloseDoNotLockTheNextWindow) {
    // One pixel per millimetre, so the click at (12, 12) falls inside the box at 10..15.
    MeasureOutput().Zoom = PixelPerMillimetre;
    auto& box = Place(std::make_unique<LineObject>(0, 0), 10, 10, 5, 5);
    box.IsCheckbox = true;
    Open();
    model->Run(C::LockStringObjekte);
    model->Run(C::LockLinien);
    ASSERT_TRUE(Objects().LockLines);
    model.reset(); // the host closed the window: no close question, no unchecking
    // Opening again, now in fill mode, must clear both locks left in the Objects state, so that
    // the click below toggles the box.
    Open(true);
    EXPECT_FALSE(Objects().LockTexts);
    EXPECT_FALSE(Objects().LockLines);
    EXPECT_FALSE(view.IsChecked(C::LockStringObjekte));
    EXPECT_FALSE(view.IsChecked(C::LockLinien));
    Click(12, 12);
    EXPECT_TRUE(box.CheckBoxValue);
}

TEST_F(DesignerWindowTest, ClosingUnchecksTheLockBoxes) {
    Open();
    model->Run(C::LockStringObjekte);
    model->Run(C::LockLinien);
    EXPECT_TRUE(Objects().LockTexts);
    EXPECT_TRUE(Objects().LockLines);
    // An unchanged document closes without a question, and the close clears both lock flags and
    // the check marks.
    EXPECT_TRUE(model->FormCloseQuery());
    EXPECT_FALSE(Objects().LockTexts);
    EXPECT_FALSE(Objects().LockLines);
    EXPECT_FALSE(view.IsChecked(C::LockLinien));
}

// --- loading and new documents -----------------------------------------------------------------------

struct DiscardCase {
    C Command;
    std::u16string Question;
};

TEST_F(DesignerWindowTest, LoadAndNewAskBeforeDiscardingAModifiedDocument) {
    const DiscardCase cases[] = {
        {C::MenuLaden, u"Formulardefinition löschen und neue einlesen?"},
        {C::MenuNeu, u"Formulardefinition löschen?"},
    };
    for (const DiscardCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Command));
        // Emptied per case so the page holds just the one text added next.
        Document().Page(1).Clear();
        Add(std::make_unique<StringObject>(u"bleibt", 10, 10));
        Open();
        Document().Unchanged = false;
        ui->Questions.clear();
        ui->FileRequests.clear();
        // Answering No keeps the document and asks for no file.
        ui->QuestionAnswers = {false};
        model->Run(c.Command);
        EXPECT_EQ(ui->Questions, std::vector<std::u16string>{c.Question});
        EXPECT_TRUE(ui->FileRequests.empty());
        EXPECT_EQ(Document().Page(1).Count(), 1u);
        model.reset();
    }
}

TEST_F(DesignerWindowTest, NewClearsTheDocumentAndShowsTheFirstPage) {
    NamePages(3);
    Host().FileName = "/forms/alt.zez";
    Open();
    model->Run(C::NaechsteSeite);
    ui->QuestionAnswers = {true};
    // Yes clears the document to one empty page, shows page 1 and drops the old file name from the
    // caption.
    model->Run(C::MenuNeu);
    EXPECT_EQ(Document().PageCount, 1);
    EXPECT_EQ(State().CurrentPage, 1);
    EXPECT_EQ(PageName(1), u"(leer)");
    EXPECT_EQ(view.Caption, u"Lumeno (): ");
    EXPECT_EQ(view.Status.at(StatusPanel::SeitenPosition), u"1 / 1");
}

TEST_F(DesignerWindowTest, LoadOffersTheFormTypesOfTheMode) {
    Open();
    model->Run(C::MenuLaden);
    Host().PlanMode = true;
    // No file answers are queued, so both choosers only record their requests; plan mode offers
    // only the kvf forms.
    model->Run(C::MenuLaden);
    ASSERT_EQ(ui->FileRequests.size(), 2u);
    EXPECT_EQ(ui->FileRequests[0].Mode, FileChooserMode::Open);
    EXPECT_EQ(ui->FileRequests[0].Caption, u"Zeugnisformular öffnen");
    EXPECT_EQ(ui->FileRequests[0].Filter,
              u"Alle Formulare|*.zez;*.stf|Zeugnis (*.zez)|*.zez|Formular (*.stf)|*.stf");
    EXPECT_EQ(ui->FileRequests[1].Filter, u"KV-Formulare|*.kvf");
}

TEST_F(DesignerWindowTest, DocumentReplacedByTheHostShowsItsFirstPage) {
    NamePages(2);
    Open();
    model->Run(C::NaechsteSeite);
    Host().FileName = "/forms/neu.zez";
    // A document replaced from a file returns the view to page 1 and shows the Load entry again.
    NotifyDocumentReplaced(DocumentOrigin::File);
    EXPECT_EQ(State().CurrentPage, 1);
    EXPECT_EQ(view.Caption, u"Lumeno (): /forms/neu.zez");
    EXPECT_EQ(view.Status.at(StatusPanel::SeitenPosition), u"1 / 2");
    EXPECT_TRUE(view.IsVisible(C::MenuLaden));
}

// --- view commands ----------------------------------------------------------------------------------

TEST_F(DesignerWindowTest, LockPreviewAndRedModeSwitchTheView) {
    Open();
    // Sperre toggles the view lock, which hides the tool bar while set.
    model->Run(C::Sperre);
    EXPECT_TRUE(State().ViewLocked);
    EXPECT_FALSE(view.ToolBarVisible);
    EXPECT_TRUE(view.IsChecked(C::Sperre));
    model->Run(C::Sperre);
    EXPECT_FALSE(State().ViewLocked);
    EXPECT_TRUE(view.ToolBarVisible);

    // The preview also locks the view and switches the output mode; switching it off unlocks
    // again.
    model->Run(C::Druckvorschau);
    EXPECT_TRUE(view.IsChecked(C::Druckvorschau));
    EXPECT_TRUE(State().ViewLocked);
    EXPECT_EQ(Objects().OutputMode, OutputPreview);
    EXPECT_FALSE(view.ToolBarVisible);
    model->Run(C::Druckvorschau);
    EXPECT_EQ(Objects().OutputMode, OutputDesigner);
    EXPECT_FALSE(State().ViewLocked);
    EXPECT_TRUE(view.ToolBarVisible);

    // The red-mode button sets red mode with colour 255 and checks the Rotmodus menu entry.
    model->Run(C::RotButton);
    EXPECT_TRUE(Objects().RedMode);
    EXPECT_EQ(Objects().RedModeColor, 255);
    EXPECT_TRUE(view.IsChecked(C::Rotmodus));
}

TEST_F(DesignerWindowTest, PreviewRequestedBeforeOpeningOpensInPreview) {
    // A preview requested before Open is applied when the window opens; later requests switch at
    // once.
    RequestPreview(true);
    Open();
    EXPECT_TRUE(view.IsChecked(C::Druckvorschau));
    EXPECT_TRUE(State().ViewLocked);
    EXPECT_EQ(Objects().OutputMode, OutputPreview);
    RequestPreview(false);
    EXPECT_FALSE(view.IsChecked(C::Druckvorschau));
    EXPECT_EQ(Objects().OutputMode, OutputDesigner);
}

struct DialogCase {
    C Command;
    std::u16string Caption;
    bool Modified; // when cancelled
};

TEST_F(DesignerWindowTest, DialogCommandsOpenTheirDialogs) {
    const DialogCase cases[] = {
        {C::MenuEinstellungen, u"Einstellungen", true},
        {C::Skalieren1, u"Vergrößern/Verkleinern des Formulares", false},
        {C::DatenbankEinstellungen1, u"Datenbankabfragen", true},
        {C::PruefCode1, u"Bearbeitung des Programmcodes", false},
    };
    Open();
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Command));
        ui->Dialogs.clear();
        Document().Unchanged = true;
        // With no answers queued each dialog ends cancelled; the settings and database dialogs
        // still mark the document modified, the others do not.
        model->Run(c.Command);
        EXPECT_EQ(ui->Dialogs, std::vector<std::u16string>{c.Caption});
        EXPECT_EQ(Document().Unchanged, !c.Modified);
    }
}

TEST_F(DesignerWindowTest, HelpOpensTheHostsHelpFileIfThereIsOne) {
    Open();
    // Without a HelpFile nothing is opened.
    model->HelpRequested();
    EXPECT_TRUE(view.Opened.empty());
    Host().HelpFile = "/doc/hilfe.pdf";
    model->HelpRequested();
    EXPECT_EQ(view.Opened, std::vector<std::string>{"/doc/hilfe.pdf"});
}

// --- zoom -------------------------------------------------------------------------------------------

TEST_F(DesignerWindowTest, ZoomInWorksSevenTimesOnAnA4HighPage) {
    // A narrow page keeps the image small; the limit is the height of 297 mm.
    Document().PageWidth = 5;
    Document().PageHeight = 297;
    Open();
    // At zoom 1 a canvas pixel is one point: 297 mm times 72 / 25.4 is 841.9, drawn as 842.
    EXPECT_EQ(model->CanvasHeight(), 842);
    // Each ZoomInButton arms a zoom click shown in the status; the click zooms by 1.5 and leaves
    // insert mode.
    for (int i = 1; i <= 8; ++i) {
        model->Run(C::ZoomInButton);
        EXPECT_EQ(view.Status.at(StatusPanel::Status), u"Ausschnitt Vergrößern");
        Click(2, 10);
        EXPECT_EQ(State().InsertMode, 0);
        EXPECT_EQ(view.Status.at(StatusPanel::Status), u"");
    }
    // 1.5 to the seventh is 17.0859375, so the eighth step left the zoom alone; 841.9 times that
    // gives 14384, while another step would give about 21577.
    EXPECT_NEAR(MeasureOutput().Zoom, 17.0859375, 1e-9);
    EXPECT_EQ(model->CanvasHeight(), 14384);
    EXPECT_EQ(view.ImageHeight, 14384);
}

TEST_F(DesignerWindowTest, ZoomInCentresTheClickedPoint) {
    Open();
    view.Viewport = {0, 0, 100, 60};
    model->Run(C::Vergrern1);
    // (300, 225) minus half the 100 x 60 viewport gives (250, 195).
    Click(200, 150);
    // Page 100 x 80 mm at zoom 1.5 is 425 x 340 pixels; the point (300, 225) goes to the middle.
    EXPECT_EQ(view.ScrollRequests.back(), (std::pair<int, int>{250, 195}));
    model->Run(C::Vergrern1);
    Click(400, 320);
    // (600, 480) - (50, 30), but the 638 x 510 image scrolls only up to (548, 460).
    EXPECT_EQ(view.ScrollRequests.back(), (std::pair<int, int>{548, 450}));
}

TEST_F(DesignerWindowTest, ZoomOutStopsOnceThePageFits) {
    Open();
    // Viewport at (90, 30), 200 x 160 pixels.
    view.Viewport = {90, 30, 200, 160};
    const double zoom = MeasureOutput().Zoom;
    model->Run(C::ZoomOutButton); // 283 x 227 pixels do not fit
    EXPECT_DOUBLE_EQ(MeasureOutput().Zoom, zoom / 1.5);
    EXPECT_EQ(model->CanvasWidth(), 189);
    EXPECT_EQ(view.ImageWidth, 189);
    // The scroll position scales with the zoom: (90, 30) / 1.5 gives (60, 20).
    EXPECT_EQ(view.ScrollRequests.back(), (std::pair<int, int>{60, 20}));
    const int images = view.FullImages;
    model->Run(C::Verkleinern1); // 189 x 151 pixels fit
    EXPECT_DOUBLE_EQ(MeasureOutput().Zoom, zoom / 1.5);
    // Once the page fits, zooming out changes nothing and draws no image.
    EXPECT_EQ(view.FullImages, images);
}

TEST_F(DesignerWindowTest, ZoomOutlivesTheWindow) {
    Open();
    view.Viewport = {0, 0, 50, 50};
    model->Run(C::Verkleinern1);
    model.reset();
    Open();
    // The zoom is held by MeasureOutput, not by the model, so the new window keeps it.
    EXPECT_DOUBLE_EQ(MeasureOutput().Zoom, 1 / 1.5);
    EXPECT_EQ(model->CanvasWidth(), 189);
}

// --- the page image ---------------------------------------------------------------------------------

TEST_F(DesignerWindowTest, RedrawPaintsGridAndObjectsOnWhite) {
    ZeugnisFormular& document = Document();
    document.PageWidth = 40;
    document.PageHeight = 30;
    document.ShowGrid = true;
    // Lines every 28.5 points, so that the 1-point grid lines fill the pixels 28, 57, ...
    document.GridX = document.GridY = 28.5 * 25.4 / 72;
    auto line = std::make_unique<LineObject>(20, 15);
    line->Width = 10;
    line->Height = 5;
    line->Dicke = 10; // thicker than high: a filled bar
    Add(std::move(line));
    Open();
    ASSERT_NE(view.Surface, nullptr);
    // 40 x 30 mm at zoom 1 gives 113 x 85 pixels.
    EXPECT_EQ(view.ImageWidth, 113);
    EXPECT_EQ(view.ImageHeight, 85);
    struct PixelCase {
        int X, Y;
        uint32_t Colour;
    };
    // The bar from (56.7, 42.5) to (85, 56.7).
    const PixelCase pixels[] = {
        {5, 5, 0xFFFFFF},   {28, 5, 0xDDDDDD},   {5, 28, 0xDDDDDD},
        {70, 50, 0x000000}, {100, 70, 0xFFFFFF}, {50, 50, 0xFFFFFF},
    };
    // A page corner is white, pixels on the grid lines grey, the inside of the bar black, and
    // spots beside the bar white.
    for (const PixelCase& p : pixels)
        EXPECT_EQ(SurfacePixel(view.Surface, p.X, p.Y), p.Colour) << p.X << "," << p.Y;

    // A page number outside the document draws a white page.
    State().CurrentPage = 2;
    // For page 2 the redraw leaves the whole page white, without the grid.
    model->Redraw();
    EXPECT_EQ(SurfacePixel(view.Surface, 70, 50), 0xFFFFFFu);
    EXPECT_EQ(SurfacePixel(view.Surface, 28, 5), 0xFFFFFFu);
}

} // namespace
} // namespace brimvale::testing
