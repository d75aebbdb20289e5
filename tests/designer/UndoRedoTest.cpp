// Undo and redo in the designer, run through the model as the window runs it: every kind of
// edit goes back and forth byte for byte, and undo shows and selects what it changed.
#include "designer/DesignerFixture.h"
#include "designer/dialogs/DialogTesting.h"

#include "calls/EntryPoints.h"
#include "host/Exchange.h"
#include "macro/FieldNamesOfRun.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/LineObject.h"
#include "objects/StringObject.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

namespace brimvale::testing {
namespace {

using C = MenuCommand;

// Key values passed straight to the model's KeyDown and KeyUp; only these two keys are used here.
constexpr unsigned KeyRight = 0xff53, KeyEscape = 0xff1b;

// The public Do… wrappers let the lambdas of the edit table, which are free functions, reach the
// fixture's protected helpers.
class UndoRedoTest : public DesignerFixture {
  public:
    // The table's edits reach the fixture's helpers through these.
    void DoClick(int x, int y, Modifiers modifiers = {}) { Click(x, y, modifiers); }
    void DoDrag(int fromX, int fromY, int toX, int toY, Modifiers modifiers = {}) {
        Drag(fromX, fromY, toX, toY, modifiers);
    }
    void DoRun(C command) { Run(command); }
    // A key press is sent as a down event followed by an up event, as a real key press arrives.
    void DoKey(unsigned keyval, Modifiers modifiers = {}) {
        model->KeyDown(keyval, modifiers);
        model->KeyUp(keyval, modifiers);
    }
    void DoDoubleClick(int x, int y) {
        // As the toolkit delivers it: two presses, then the double click.
        Click(x, y);
        Click(x, y);
        model->DoubleClick(x, y, MouseButton::Left, {});
    }
    void DoRightClick(int x, int y) { RightClick(x, y); }
    // Queues an answer that types `text` into `field` and presses OK. It has to be queued before
    // the action that opens the dialog, because the dialog is shown during that action.
    void Answer(std::string field, std::u16string text) {
        dialogs->Answers.push_back(TypeThenOk(std::move(field), std::move(text)));
    }
    RecordingUi& Answers() { return *ui; }
    // The file to import lies in the fixtures folder, whose path is given by BRIMVALE_FIXTURES.
    std::string ImportFixture() const { return std::string(BRIMVALE_FIXTURES) + "/import-foreign.zez"; }

  protected:
    UndoRedoTest() {
        // This zoom makes the tests' pixel coordinates line up with the millimetre positions of
        // OpenSample, so a click at (12, 12) lands inside A at (10, 10).
        MeasureOutput().Zoom = PixelPerMillimetre;
        auto recording = std::make_unique<RecordingPresenter>();
        // After the move, Dialogs().Presenter owns the recording presenter, and `dialogs` only
        // points at it.
        dialogs = recording.get();
        Dialogs().Presenter = std::move(recording);
        // Every statement passes the host's test, so that the database dialog closes.
        host.Fallback = [](const Request& request) {
            // Other requests return false and so are left to the fixture's normal host handling.
            if (request.Command != "DoSQL" && request.Command != "Query") return false;
            Exchange().MacroResultText = u"1";
            return true;
        };
        // The process id in the folder name keeps test processes that share TempDir out of each
        // other's folders. The destructor removes the folder together with any form saved into it.
        folder = std::filesystem::path(::testing::TempDir()) / ("undo-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    ~UndoRedoTest() override { std::filesystem::remove_all(folder); }

    // Page 1: the text lines A and "<Name>", a named tick box and a group of one line; page 2:
    // the text line C. The text lines are high enough for their text, as those of a form that
    // was shown once: drawing a page makes its lower text lines higher, and an undo that shows a
    // page for the first time would do that too.
    void OpenSample() {
        Place(std::make_unique<StringObject>(u"A", 0, 0), 10, 10, 30, 6);
        Place(std::make_unique<StringObject>(u"<Name>", 0, 0), 15, 20, 30, 6);
        auto box = std::make_unique<LineObject>(0, 0);
        box->IsCheckbox = true;
        box->Feldname = u"Box";
        Place(std::move(box), 60, 10, 5, 5);
        auto group = std::make_unique<GroupObject>(10, 40, 40, 60);
        ObjectRec& member = group->Mitglieder.Add(std::make_unique<LineObject>(0, 0));
        member.Width = 30;
        member.Height = 20;
        Add(std::move(group));
        // The page count is raised before C is placed on page 2 (the last argument to Place).
        Document().PageCount = 2;
        Place(std::make_unique<StringObject>(u"C", 0, 0), 10, 10, 20, 6, 2);
        // Open comes after everything is placed, so the designer's history starts from this state.
        Open();
    }

    // Every test compares whole serialized forms, so "back" means equal byte for byte, not just
    // equal in the fields a test looks at.
    static Bytes Saved() { return Document().SaveToBytes(); }
    void Run(C command) { model->Run(command); }
    // Both the menu entry and the tool-bar button must be enabled, so a test also fails when the
    // two disagree.
    bool CanUndo() const { return view.IsEnabled(C::Rueckgaengig1) && view.IsEnabled(C::RueckgaengigButton); }
    bool CanRedo() const {
        return view.IsEnabled(C::Wiederherstellen1) && view.IsEnabled(C::WiederherstellenButton);
    }
    void Drag(int fromX, int fromY, int toX, int toY, Modifiers modifiers = {}) {
        Down(fromX, fromY, modifiers, 0);
        // The move and the release carry the times 300 and 310, and the press carries 0.
        model->MouseMove(toX, toY, modifiers, At(300));
        Up(toX, toY, 310);
    }
    // Only a press is sent; in the edit table a right click on an object opens its property
    // dialog.
    void RightClick(int x, int y) { Down(x, y, {}, 0, MouseButton::Right); }

    // dynamic_cast yields null both for an object that is not a text line and for a null pointer,
    // and either case gives "?".
    static std::u16string TextOf(const ObjectRec* object) {
        auto* text = dynamic_cast<const StringObject*>(object);
        return text ? text->Content : u"?";
    }

    RecordingPresenter* dialogs = nullptr;
    std::filesystem::path folder;
};

// Name becomes the suffix of the test's name (see the generator below), so each entry needs a
// distinct name made only of letters.
struct EditCase {
    const char* Name;
    std::function<void(UndoRedoTest&)> Edit;
    // What happens before the state the undo goes back to.
    std::function<void(UndoRedoTest&)> Prepare = nullptr;
};

class EveryEdit : public UndoRedoTest, public ::testing::WithParamInterface<EditCase> {};

// For each edit: the saved bytes before the edit, then after it, which must differ; undo must
// become enabled and redo must not. Undo and redo then have to reproduce both states exactly,
// first through the menu and then through the tool-bar buttons.
TEST_P(EveryEdit, UndoGoesBackAndRedoForwardByteForByte) {
    OpenSample();
    if (GetParam().Prepare) GetParam().Prepare(*this);
    const Bytes before = Saved();
    GetParam().Edit(*this);
    const Bytes after = Saved();
    ASSERT_NE(before, after) << "the edit changed nothing";
    ASSERT_TRUE(CanUndo());
    EXPECT_FALSE(CanRedo());

    Run(C::Rueckgaengig1);
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(CanRedo());
    // Back to the form as it was opened, which counts as unchanged.
    EXPECT_EQ(Document().Unchanged, !GetParam().Prepare);

    Run(C::Wiederherstellen1);
    EXPECT_EQ(Saved(), after);
    EXPECT_FALSE(CanRedo());
    // After redo the form differs from what was opened, so it counts as changed again.
    EXPECT_FALSE(Document().Unchanged);

    // The tool-bar buttons do the same.
    Run(C::RueckgaengigButton);
    EXPECT_EQ(Saved(), before);
    Run(C::WiederherstellenButton);
    EXPECT_EQ(Saved(), after);
}

// Coordinates refer to OpenSample: (12, 12) is inside A, (17, 22) inside "<Name>", (12, 42) inside
// the group and (62, 12) inside the tick box. A shift-click adds to the selection, and a drag with
// Ctrl held resizes instead of moving.
const EditCase EditCases[] = {
    {"Insert",
     [](UndoRedoTest& t) {
         // The line tool is chosen first; the click then places a new line on page 1.
         t.DoRun(C::Linie1);
         t.DoClick(70, 60);
     }},
    {"Delete",
     [](UndoRedoTest& t) {
         t.DoClick(12, 12);
         t.DoRun(C::mnuLoeschen);
     }},
    {"Move", [](UndoRedoTest& t) { t.DoDrag(12, 12, 30, 30); }},
    {"Resize", [](UndoRedoTest& t) { t.DoDrag(12, 12, 20, 16, {.Ctrl = true}); }},
    {"Paste",
     [](UndoRedoTest& t) {
         t.DoClick(12, 12);
         t.DoRun(C::mnuKopieren);
         t.DoRun(C::mnuEinfuegen);
     }},
    {"Cut",
     [](UndoRedoTest& t) {
         t.DoClick(12, 12);
         t.DoRun(C::mnuAusschneiden);
     }},
    {"Duplicate",
     [](UndoRedoTest& t) {
         t.DoClick(12, 12);
         t.DoRun(C::Duplizieren1);
     }},
    {"Import",
     [](UndoRedoTest& t) {
         // The file chooser gets the fixture form, which the import command then reads.
         t.Answers().FileAnswers.push_back(t.ImportFixture());
         t.DoRun(C::Importieren1);
     }},
    {"PropertyDialog",
     [](UndoRedoTest& t) {
         t.Answer("TextInhalt", u"Neu");
         t.DoRightClick(12, 12);
     }},
    {"Condition",
     [](UndoRedoTest& t) {
         t.Answer("Bedingung", u"Note = \"1\"");
         t.DoRightClick(12, 12);
     }},
    {"Alignment",
     [](UndoRedoTest& t) {
         t.DoClick(12, 12);
         t.DoClick(17, 22, {.Shift = true});
         t.DoRun(C::links1);
     }},
    {"Group",
     [](UndoRedoTest& t) {
         t.DoClick(12, 12);
         t.DoClick(17, 22, {.Shift = true});
         t.DoRun(C::Gruppieren1);
     }},
    {"Ungroup",
     [](UndoRedoTest& t) {
         t.DoClick(12, 42);
         t.DoRun(C::Gruppeaufheben1);
     }},
    {"StackingOrder",
     [](UndoRedoTest& t) {
         t.DoClick(12, 12);
         t.DoRun(C::Nachvorne1);
     }},
    {"InputFieldConversion",
     [](UndoRedoTest& t) {
         t.DoClick(17, 22);
         t.DoRun(C::EingabefeldErstellen1);
     }},
    {"PageInsert", [](UndoRedoTest& t) { t.DoRun(C::SeiteEinfuegen); }},
    {"PageDelete",
     [](UndoRedoTest& t) {
         // Deleting the page asks first, and the queued true confirms.
         t.Answers().QuestionAnswers.push_back(true);
         t.DoRun(C::SeiteLoeschen);
     }},
    {"Settings",
     [](UndoRedoTest& t) {
         t.Answer("xOff", u"5");
         t.DoRun(C::MenuEinstellungen);
     }},
    {"Scaling",
     [](UndoRedoTest& t) {
         t.Answer("hScale", u"50");
         t.DoRun(C::Skalieren1);
     }},
    {"DatabaseDefinitions",
     [](UndoRedoTest& t) {
         // The host fallback of the constructor accepts the query, so the database dialog can
         // close with OK.
         t.Answer("AuswahlAbfrage", u"SELECT id FROM schueler");
         t.DoRun(C::DatenbankEinstellungen1);
     }},
    {"MacroCode",
     [](UndoRedoTest& t) {
         // The code command opens the code editor; "var a;" compiles, so OK is accepted.
         t.Answer("Quelltext", u"var a;");
         t.DoRun(C::PruefCode1);
     }},
    {"GeometryUndo", [](UndoRedoTest& t) { t.DoRun(C::GroessenAenderungZurcknehmen); },
     [](UndoRedoTest& t) { t.DoDrag(12, 12, 30, 30); }},
    {"HostUngroupsAll", [](UndoRedoTest&) { entry::UngroupAll(); }},
    {"Nudge",
     [](UndoRedoTest& t) {
         t.DoClick(12, 12);
         // Shift with the right arrow nudges the selected A; the edit is checked only for changing
         // the form.
         t.DoKey(KeyRight, {.Shift = true});
     }},
    {"HandleResize",
     [](UndoRedoTest& t) {
         t.DoClick(12, 12);
         // A ends at (40, 16), so (39, 15) grabs its bottom-right handle.
         t.DoDrag(39, 15, 45, 20); // A's bottom-right handle
     }},
    {"DialogByDoubleClick",
     [](UndoRedoTest& t) {
         t.Answer("TextInhalt", u"Neu");
         t.DoDoubleClick(12, 12);
     }},
};

INSTANTIATE_TEST_SUITE_P(UndoRedo, EveryEdit, ::testing::ValuesIn(EditCases),
                         [](const auto& info) { return info.param.Name; });

// Drag, duplicate and delete make three steps. Two undos come back to the moved state and a third
// to the start, and after that undo changes nothing. After two redos one redo step is left, and
// the page insert drops it, so the last redo changes nothing.
TEST_F(UndoRedoTest, ManyLevelsAndANewEditDropsTheRedoSteps) {
    OpenSample();
    const Bytes start = Saved();
    Drag(12, 12, 30, 30);
    const Bytes moved = Saved();
    Run(C::Duplizieren1);
    Run(C::mnuLoeschen);
    Run(C::Rueckgaengig1);
    Run(C::Rueckgaengig1);
    EXPECT_EQ(Saved(), moved);
    Run(C::Rueckgaengig1);
    EXPECT_EQ(Saved(), start);
    EXPECT_FALSE(CanUndo());
    Run(C::Rueckgaengig1); // nothing left: harmless
    EXPECT_EQ(Saved(), start);

    Run(C::Wiederherstellen1);
    Run(C::Wiederherstellen1);
    ASSERT_TRUE(CanRedo());
    Run(C::SeiteEinfuegen);
    EXPECT_FALSE(CanRedo());
    const Bytes inserted = Saved();
    Run(C::Wiederherstellen1);
    EXPECT_EQ(Saved(), inserted);
}

// Escape during the drag cancels it, and the release that follows neither changes the form nor
// records a step.
TEST_F(UndoRedoTest, ADragCancelledWithEscapeIsNoStep) {
    OpenSample();
    const Bytes start = Saved();
    Down(12, 12, {}, 0);
    model->MouseMove(30, 30, {}, At(300));
    model->KeyDown(KeyEscape, {});
    model->KeyUp(KeyEscape, {});
    Up(30, 30, 310);
    EXPECT_EQ(Saved(), start);
    EXPECT_FALSE(CanUndo());
}

// None of these commands changes the form, so the history stays empty.
TEST_F(UndoRedoTest, SelectingAndViewingAreNoSteps) {
    OpenSample();
    EXPECT_FALSE(CanUndo());
    Click(12, 12);
    Click(17, 22, {.Shift = true});
    Run(C::Rotmodus);
    Run(C::Vergrern1);
    Run(C::Einfgenbeenden1);
    Run(C::NaechsteSeite);
    Run(C::VorherigeSeite);
    EXPECT_FALSE(CanUndo());
}

// A is dragged on page 1, C is deleted on page 2, then page 1 is shown again. The first undo has
// to switch to page 2, bring C back selected and active, and update the page status. The second
// undo puts A back at x = 10 on page 1 with A as the only selected object.
TEST_F(UndoRedoTest, UndoSelectsWhatItChangedOnThePageItChanged) {
    OpenSample();
    Drag(12, 12, 30, 30);
    Run(C::NaechsteSeite);
    Click(12, 12);
    Run(C::mnuLoeschen); // C on page 2
    Run(C::VorherigeSeite);
    Run(C::Einfgenbeenden1);

    Run(C::Rueckgaengig1); // C comes back on page 2, selected
    EXPECT_EQ(State().CurrentPage, 2);
    ASSERT_EQ(Document().Page(2).Count(), 1u);
    EXPECT_TRUE(Document().Page(2)[0].IsSelected());
    EXPECT_EQ(State().ActiveObject, &Document().Page(2)[0]);
    EXPECT_EQ(view.Status.at(StatusPanel::SeitenPosition), u"2 / 2");

    Run(C::Rueckgaengig1); // A goes back on page 1, selected alone
    EXPECT_EQ(State().CurrentPage, 1);
    const ObjektListe& page = Document().Page(1);
    EXPECT_EQ(TextOf(State().ActiveObject), u"A");
    EXPECT_DOUBLE_EQ(State().ActiveObject->X, 10);
    for (const auto& object : page)
        EXPECT_EQ(object->IsSelected(), object.get() == State().ActiveObject);

    Run(C::Wiederherstellen1); // A moves again
    EXPECT_EQ(TextOf(State().ActiveObject), u"A");
    EXPECT_GT(State().ActiveObject->X, 10);
    EXPECT_TRUE(State().ActiveObject->IsSelected());
}

// The undo of an insert made on page 2, while page 1 is shown, switches to page 2. Nothing is
// selected, because the undone object is gone, and only C remains.
TEST_F(UndoRedoTest, UndoOfAnInsertShowsItsPageWithNothingSelected) {
    OpenSample();
    Run(C::NaechsteSeite);
    Run(C::Linie1);
    Click(50, 50);
    Run(C::VorherigeSeite);
    Run(C::Rueckgaengig1);
    EXPECT_EQ(State().CurrentPage, 2);
    EXPECT_EQ(State().ActiveObject, nullptr);
    EXPECT_EQ(Document().Page(2).Count(), 1u);
}

// The macro names the tick box "Box", which the delete removes. After undo the same source keeps
// the same compiled program. RunCheck then sets the restored box from the macro, and the name
// lookup finds two named objects with the box first, as in a form loaded from disk.
TEST_F(UndoRedoTest, TheUndoneFormAnswersNamesAsALoadedOneAndKeepsItsCompiledMacro) {
    Document().MacroSource = u"SetFeld 'Box', 1 > 0;";
    OpenSample();
    Click(62, 12);
    Run(C::mnuLoeschen);
    Document().RunCheck(); // compiles the code; the box it names is gone

    const FormProgram* program = Document().Program.get();
    ASSERT_NE(program, nullptr);
    Run(C::Rueckgaengig1);
    EXPECT_EQ(Document().Program.get(), program) << "the same code needs no new compile";

    ASSERT_TRUE(Document().RunCheck());
    auto* box = dynamic_cast<LineObject*>(&Document().Page(1)[2]);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->CheckBoxValue);
    std::vector<ObjectRec*> named = NamedObjectsOf(Document());
    ASSERT_EQ(named.size(), 2u);
    EXPECT_EQ(named[0], box);
}

// Undoing the code edit brings back the empty source and drops the program compiled for "var a;".
TEST_F(UndoRedoTest, UndoOfTheCodeDropsTheProgramOfTheOtherCode) {
    OpenSample();
    dialogs->Answers.push_back(TypeThenOk("Quelltext", u"var a;"));
    Run(C::PruefCode1);
    ASSERT_TRUE(Document().RunCheck());
    ASSERT_NE(Document().Program, nullptr);
    Run(C::Rueckgaengig1);
    EXPECT_EQ(Document().MacroSource, u"");
    EXPECT_EQ(Document().Program, nullptr);
}

// Saving marks the form unchanged but keeps the history. Undo from the saved state marks the form
// changed, and redo back to it marks it unchanged. Loading, New and the host's entry::New each
// clear the history, and the queued true answers the question about discarding changes.
TEST_F(UndoRedoTest, LoadingAndANewFormForgetTheHistoryAndSavingKeepsIt) {
    OpenSample();
    const std::string path = (folder / "form.zez").string();
    Host().FileName = path;
    Drag(12, 12, 30, 30);
    Run(C::MenuSpeichern);
    ASSERT_TRUE(Document().Unchanged);
    ASSERT_TRUE(CanUndo());
    Run(C::Rueckgaengig1);
    EXPECT_FALSE(Document().Unchanged);
    Run(C::Wiederherstellen1);
    EXPECT_TRUE(Document().Unchanged) << "back at the state saved";

    Run(C::Duplizieren1);
    ui->QuestionAnswers.push_back(true);
    ui->FileAnswers.push_back(path);
    Run(C::MenuLaden);
    EXPECT_FALSE(CanUndo());
    EXPECT_FALSE(CanRedo());

    Run(C::Duplizieren1);
    Click(32, 32);
    Run(C::Duplizieren1);
    ASSERT_TRUE(CanUndo());
    ui->QuestionAnswers.push_back(true);
    Run(C::MenuNeu);
    EXPECT_FALSE(CanUndo());
    // With the history cleared, undo has nothing to bring back, so the new form's page stays
    // empty.
    Run(C::Rueckgaengig1);
    EXPECT_TRUE(Document().Page(1).Empty());

    Run(C::Linie1);
    Click(50, 50);
    ASSERT_TRUE(CanUndo());
    entry::New();
    EXPECT_FALSE(CanUndo());
}

TEST_F(UndoRedoTest, OpeningTheDesignerStartsAFreshHistory) {
    OpenSample();
    Drag(12, 12, 30, 30);
    ASSERT_TRUE(CanUndo());
    // Opening the designer again starts a new history, so the undo that follows leaves the form as
    // it was at that point.
    model->InitDesigner(true);
    EXPECT_FALSE(CanUndo());
    const Bytes opened = Saved();
    Run(C::Rueckgaengig1);
    EXPECT_EQ(Saved(), opened);
}

TEST_F(UndoRedoTest, DrawingThatFitsTextLinesToTheirTextIsNoStep) {
    // Height 1 is too low for the text. Drawing page 1 on Open makes its line higher, while the
    // line on page 2, which has not been drawn, keeps height 1.
    StringObject& low = Place(std::make_unique<StringObject>(u"Niedrig", 0, 0), 10, 10, 30, 1);
    Document().PageCount = 2;
    StringObject& unseen = Place(std::make_unique<StringObject>(u"Zweite Seite", 0, 0), 10, 10, 30, 1, 2);
    Open();
    ASSERT_GT(low.Height, 1) << "drawing fits the text line to its text";
    ASSERT_EQ(unseen.Height, 1);
    EXPECT_FALSE(CanUndo());

    Run(C::SeiteEinfuegen);
    // The undo shows page 2 for the first time, which makes its line higher; that change must not
    // become a new step, so afterwards there is nothing left to undo and only the redo remains.
    Run(C::Rueckgaengig1); // shows page 2 with its text line for the first time
    EXPECT_EQ(State().CurrentPage, 2);
    EXPECT_GT(Document().Page(2)[0].Height, 1);
    EXPECT_FALSE(CanUndo());
    EXPECT_TRUE(CanRedo());
}

TEST_F(UndoRedoTest, TheDataAPreviewFillsInIsNoStep) {
    auto& field = Place(std::make_unique<InputStringObject>(u"", u"!Vorname", 0, 0), 10, 10, 30, 6);
    // The host answers the Get request for Vorname with "Anna", which the preview fills into the
    // field.
    host.Answer("Get", "Vorname", "Anna");
    Open();
    Run(C::Druckvorschau);
    ASSERT_EQ(field.Content, u"Anna");
    EXPECT_FALSE(CanUndo());
}

TEST_F(UndoRedoTest, FillModeHasNoUndo) {
    auto box = std::make_unique<LineObject>(0, 0);
    box->IsCheckbox = true;
    LineObject& line = Place(std::move(box), 10, 10, 5, 5);
    // Open(true) opens the form in fill mode, where the click ticks the box; undo then neither
    // clears the tick nor becomes enabled.
    Open(true);
    Click(12, 12);
    ASSERT_TRUE(line.CheckBoxValue);
    Run(C::Rueckgaengig1);
    EXPECT_TRUE(line.CheckBoxValue);
    EXPECT_FALSE(CanUndo());
}

} // namespace
} // namespace brimvale::testing
