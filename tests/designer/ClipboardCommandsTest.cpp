/*
 * Tests the designer's copy, cut, paste, duplicate, undo, export and import commands, using an
 * EditingTest fixture that holds a form, a clipboard, a scripted UI and a command context. Each
 * test fills a page with labelled objects, calls one or more of the command functions with the
 * context, and checks the labels in list order, the selection, the active pointer and the
 * EditResult flags. A chooser answer is queued in FileAnswers before each export or import. With
 * no answer queued, the chooser counts as cancelled. A temporary folder is made for each test to
 * receive exported files, and the destructor removes it.
 */
#include "designer/DesignerClipboard.h"
#include "designer/EditingCommands.h"

#include "designer/EditingTesting.h"

#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "objects/GroupObject.h"
#include "objects/LineObject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace brimvale {
namespace {

using testing::Geometry;
using testing::GeometryOf;

class ClipboardCommandsTest : public testing::EditingTest {
  protected:
    ClipboardCommandsTest() {
        std::string pattern = ::testing::TempDir() + "/designer-edit-XXXXXX";
        // mkdtemp replaces the X's in place, which is why the writable buffer of `pattern` is
        // passed to it.
        folder = mkdtemp(pattern.data());
    }
    // This removes the folder together with any files the test exported into it.
    ~ClipboardCommandsTest() override { std::filesystem::remove_all(folder); }

    // A, B, C stacked in this order over X, all selected.
    void AddStackOfThree() {
        // X sits at the bottom and stays unselected. A, B and C are selected on top of it in that
        // order, and the active object is C, the topmost.
        Add(u"X", {1, 1, 5, 5});
        AddSelected(u"A", {10, 20, 30, 5});
        AddSelected(u"B", {11, 21, 31, 6});
        active = &AddSelected(u"C", {12, 22, 32, 7});
    }

    static std::string Contents(const std::filesystem::path& path) {
        // The file is read as raw bytes, so line ends are compared exactly as they were written.
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_F(ClipboardCommandsTest, CopyHoldsTheSelectedObjectsTopmostFirstWithThePageSettings) {
    form.SetPageFormat(3, 1);
    form.OffsetX = 4.5;
    form.OffsetY = -2;
    AddStackOfThree();

    // Copying leaves the page as it is and reports no change. The clipboard holds the objects
    // topmost first, along with the page's format, orientation, size and offsets.
    EditResult result = KopierenClick(context);

    const ZeugnisFormular& held = clipboard.Document();
    EXPECT_EQ(Labels(clipboard.Objects()), u"CBA");
    EXPECT_EQ(held.PaperFormat, 3);
    EXPECT_EQ(held.Landscape, 1);
    EXPECT_DOUBLE_EQ(held.PageWidth, form.PageWidth);
    EXPECT_DOUBLE_EQ(held.PageHeight, form.PageHeight);
    EXPECT_DOUBLE_EQ(held.OffsetX, 4.5);
    EXPECT_DOUBLE_EQ(held.OffsetY, -2);
    EXPECT_FALSE(result.Changed);
    EXPECT_EQ(Labels(form.Page(1)), u"XABC");
}

TEST_F(ClipboardCommandsTest, EachCopyReplacesTheClipboard) {
    AddStackOfThree();
    KopierenClick(context);
    for (const auto& object : form.Page(1))
        object->SetSelected(false);
    // Index 0 is X, so only X is selected for the second copy.
    form.Page(1)[0].SetSelected(true);

    KopierenClick(context);

    EXPECT_EQ(Labels(clipboard.Objects()), u"X");
}

TEST_F(ClipboardCommandsTest, PasteLaysCopiesOnTopInTheirOrderSelectedWithTheTopmostActive) {
    AddStackOfThree();
    KopierenClick(context);

    // The copies are appended above the originals in page order. Only the copies end up selected,
    // each with the geometry of its original, and the active pointer moves to the last copy.
    EditResult result = EinfuegenClick(context);

    const ObjektListe& page = form.Page(1);
    EXPECT_EQ(Labels(page), u"XABCABC");
    EXPECT_EQ(SelectedLabels(page), u"ABC");
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FALSE(page[1 + i].IsSelected());
        EXPECT_EQ(GeometryOf(page[4 + i]), GeometryOf(page[1 + i]));
        EXPECT_NE(&page[4 + i], &page[1 + i]);
    }
    EXPECT_EQ(active, &page[6]);
    EXPECT_TRUE(result.Changed);
    EXPECT_TRUE(result.Redraw);
}

TEST_F(ClipboardCommandsTest, PasteOnAnotherPageCanBeRepeated) {
    AddStackOfThree();
    KopierenClick(context);
    // Pasting onto page 2 twice adds two sets of copies there and leaves the clipboard in place.
    form.PageCount = 2;
    form.Page(2);
    context.Page = 2;

    EinfuegenClick(context);
    EinfuegenClick(context);

    EXPECT_EQ(Labels(form.Page(2)), u"ABCABC");
    EXPECT_EQ(SelectedLabels(form.Page(2)), u"ABC");
    EXPECT_EQ(Labels(clipboard.Objects()), u"CBA");
    EXPECT_EQ(active, &form.Page(2)[5]);
    EXPECT_EQ(GeometryOf(form.Page(2)[0]), (Geometry{10, 20, 30, 5}));
}

TEST_F(ClipboardCommandsTest, PasteWithAnEmptyClipboardOnlyClearsTheSelection) {
    active = &AddSelected(u"A", {10, 20, 30, 5});

    // With nothing to paste, the command only clears the selection and the active pointer. It
    // reports a redraw but no change.
    EditResult result = EinfuegenClick(context);

    EXPECT_EQ(Labels(form.Page(1)), u"A");
    EXPECT_EQ(SelectedLabels(form.Page(1)), u"");
    EXPECT_EQ(active, nullptr);
    EXPECT_FALSE(result.Changed);
    EXPECT_TRUE(result.Redraw);
}

TEST_F(ClipboardCommandsTest, CutMovesTheSelectionIntoTheClipboard) {
    AddStackOfThree();

    // Cutting takes the selection off the page and sets the active pointer to null. The paste that
    // follows brings A, B and C back, and C, now at index 3, keeps its geometry.
    EditResult result = Ausschneiden1Click(context);

    EXPECT_EQ(Labels(form.Page(1)), u"X");
    EXPECT_EQ(active, nullptr);
    EXPECT_TRUE(result.Changed);
    EXPECT_TRUE(result.Redraw);
    EinfuegenClick(context);
    EXPECT_EQ(Labels(form.Page(1)), u"XABC");
    EXPECT_EQ(GeometryOf(form.Page(1)[3]), (Geometry{12, 22, 32, 7}));
}

TEST_F(ClipboardCommandsTest, DuplicateAddsCopiesTwoMillimetresRightAndDown) {
    Add(u"X", {1, 1, 5, 5});
    AddSelected(u"A", {10, 20, 30, 5});
    active = &AddSelected(u"B", {11, 21, 31, 6});

    // The copies are added topmost first, so B's copy comes before A's, each 2 mm to the right and
    // down. B at (11, 21) becomes (13, 23), and A at (10, 20) becomes (12, 22). The originals stay
    // selected next to the copies.
    EditResult result = DuplizierenClick(context);

    const ObjektListe& page = form.Page(1);
    EXPECT_EQ(Labels(page), u"XABBA");
    EXPECT_EQ(SelectedLabels(page), u"ABBA");
    EXPECT_EQ(GeometryOf(page[3]), (Geometry{13, 23, 31, 6}));
    EXPECT_EQ(GeometryOf(page[4]), (Geometry{12, 22, 30, 5}));
    EXPECT_EQ(active, nullptr);
    EXPECT_TRUE(result.Changed);
    EXPECT_TRUE(result.Redraw);
}

// The first duplicate leaves A and its copy selected with no active object. Duplicating them again
// still gives four objects and counts as a change.
TEST_F(ClipboardCommandsTest, DuplicatingTheSelectionLeftByADuplicateIsStillAnEdit) {
    AddSelected(u"A", {10, 20, 30, 5});
    DuplizierenClick(context);
    ASSERT_EQ(active, nullptr);

    EditResult result = DuplizierenClick(context);

    EXPECT_EQ(Labels(form.Page(1)), u"AAAA");
    EXPECT_TRUE(result.Changed);
}

// Undo puts each copy back where it was made. The paste was made from A at x = 50, and the
// duplicate was made from the paste at 50 + 2 = 52, so later moves and resizes are dropped.
TEST_F(ClipboardCommandsTest, UndoBringsPastedAndDuplicatedCopiesBackToWhereTheyWereMade) {
    ObjectRec& original = AddSelected(u"A", {10, 20, 30, 5});
    original.X = 50; // moved after it was selected
    KopierenClick(context);
    EinfuegenClick(context);
    ObjectRec& pasted = form.Page(1)[1];
    DuplizierenClick(context);
    ObjectRec& duplicate = form.Page(1)[2];
    pasted.X = 70;
    duplicate.Width = 99;

    GroessenAenderungZurcknehmenClick(context);

    EXPECT_EQ(GeometryOf(pasted), (Geometry{50, 20, 30, 5}));
    EXPECT_EQ(GeometryOf(duplicate), (Geometry{52, 22, 30, 5}));
}

TEST_F(ClipboardCommandsTest, ExportThenImportIntoAnotherFormKeepsOrderAndCoordinates) {
    AddStackOfThree();
    const std::string path = (folder / "objekte.zez").string();
    ui->FileAnswers.push_back(path);

    EditResult exported = ExportClick(context);

    EXPECT_FALSE(exported.Changed);
    ASSERT_EQ(ui->FileRequests.size(), 1u);
    EXPECT_EQ(ui->FileRequests[0].Mode, FileChooserMode::Save);
    EXPECT_EQ(ui->FileRequests[0].Caption, u"Objekte exportieren als");
    EXPECT_EQ(ui->FileRequests[0].Filter,
              u"Alle Formulare|*.zez;*.stf|Zeugnis (*.zez)|*.zez|Formular (*.stf)|*.stf");
    ASSERT_TRUE(std::filesystem::exists(path));
    // The written file starts with this header line.
    EXPECT_EQ(Contents(path).substr(0, 8), "DB2014\r\n");

    form.Clear();
    // Emptying the clipboard first makes sure the imported objects can only have come from the
    // file.
    ClipboardDocument().Clear();
    active = nullptr;
    Add(u"Y", {0, 0, 5, 5});
    ui->FileAnswers.push_back(path);

    // The imported objects are placed above Y and selected, keeping their order and coordinates,
    // and the topmost one becomes active.
    EditResult imported = ImportierenClick(context);

    ASSERT_EQ(ui->FileRequests.size(), 2u);
    EXPECT_EQ(ui->FileRequests[1].Mode, FileChooserMode::Open);
    EXPECT_EQ(ui->FileRequests[1].Caption, u"Objekte importieren aus");
    EXPECT_EQ(Labels(form.Page(1)), u"YABC");
    EXPECT_EQ(SelectedLabels(form.Page(1)), u"ABC");
    EXPECT_EQ(GeometryOf(form.Page(1)[1]), (Geometry{10, 20, 30, 5}));
    EXPECT_EQ(GeometryOf(form.Page(1)[3]), (Geometry{12, 22, 32, 7}));
    EXPECT_EQ(active, &form.Page(1)[3]);
    EXPECT_TRUE(imported.Changed);
    EXPECT_TRUE(ui->Messages.empty());
}

TEST_F(ClipboardCommandsTest, ImportTakesOnlyTheFirstPageOfAForm) {
    // The clipboard's document serves as a scratch form to write a two-page file, and it is
    // cleared again before the import.
    ZeugnisFormular& source = ClipboardDocument();
    source.PageCount = 2;
    source.Page(1).Add(std::make_unique<StringObject>(u"P", 10, 10));
    source.Page(2).Add(std::make_unique<StringObject>(u"Q", 20, 20));
    const std::string path = (folder / "zwei-seiten.zez").string();
    ASSERT_TRUE(source.SaveToFile(path));
    source.Clear();
    ui->FileAnswers.push_back(path);

    ImportierenClick(context);

    // Only page 1's object P is taken, and the clipboard ends up holding it too.
    EXPECT_EQ(Labels(form.Page(1)), u"P");
    EXPECT_EQ(Labels(clipboard.Objects()), u"P");
}

TEST_F(ClipboardCommandsTest, CancelledExportLeavesClipboardAndFilesAsTheyWere) {
    AddStackOfThree();
    KopierenClick(context);
    // The selection is changed after the copy, so an export that wrongly ran anyway would show up
    // in the clipboard.
    form.Page(1)[0].SetSelected(true);
    form.Page(1)[1].SetSelected(false);

    EditResult result = ExportClick(context);

    EXPECT_FALSE(result.Changed);
    EXPECT_FALSE(result.Redraw);
    EXPECT_EQ(Labels(clipboard.Objects()), u"CBA");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ClipboardCommandsTest, AnExportThatCannotBeWrittenIsReportedByTheWriter) {
    AddSelected(u"A", {10, 20, 30, 5});
    // The target folder does not exist, so writing fails. The message, checked below, is shown as
    // information, and the folder stays empty.
    ui->FileAnswers.push_back((folder / "fehlt" / "teil.zez").string());

    EditResult result = ExportClick(context);

    ASSERT_EQ(ui->Messages.size(), 1u);
    EXPECT_EQ(ui->Messages[0].Kind, MessageKind::Info);
    EXPECT_TRUE(ui->Messages[0].Text.starts_with(u"Fehler beim Speichern der Daten: (#"))
        << Utf16ToUtf8(ui->Messages[0].Text);
    EXPECT_FALSE(result.Changed);
    EXPECT_EQ(Labels(form.Page(1)), u"A");
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST_F(ClipboardCommandsTest, CancelledImportLeavesPageAndClipboardAsTheyWere) {
    AddStackOfThree();
    KopierenClick(context);

    // No answer is queued, so the chooser counts as cancelled and page, selection, active pointer
    // and clipboard all stay as they were.
    EditResult result = ImportierenClick(context);

    EXPECT_FALSE(result.Changed);
    EXPECT_FALSE(result.Redraw);
    EXPECT_EQ(Labels(form.Page(1)), u"XABC");
    EXPECT_EQ(SelectedLabels(form.Page(1)), u"ABC");
    EXPECT_EQ(active, &form.Page(1)[3]);
    EXPECT_EQ(Labels(clipboard.Objects()), u"CBA");
}

TEST_F(ClipboardCommandsTest, ImportOfAMissingFileReportsItAndPastesNothingOld) {
    AddStackOfThree();
    KopierenClick(context);
    const std::string path = (folder / "fehlt.zez").string();
    ui->FileAnswers.push_back(path);

    // A missing file is reported as an error and the page stays as it was, but the clipboard is
    // emptied, so a later paste cannot bring back the old copy.
    EditResult result = ImportierenClick(context);

    ASSERT_EQ(ui->Messages.size(), 1u);
    EXPECT_EQ(ui->Messages[0].Kind, MessageKind::Error);
    EXPECT_EQ(ui->Messages[0].Text, u"Datei nicht gefunden: " + Utf8ToUtf16(path));
    EXPECT_FALSE(result.Changed);
    EXPECT_EQ(Labels(form.Page(1)), u"XABC");
    EXPECT_EQ(SelectedLabels(form.Page(1)), u"ABC");
    EXPECT_TRUE(clipboard.Objects().Empty());
}

TEST_F(ClipboardCommandsTest, ImportOfAFileThatIsNoFormReportsItsFormat) {
    const std::filesystem::path path = folder / "kaputt.zez";
    // The file lacks the form header, so reading it fails with a format message.
    std::ofstream(path) << "Kein Formular\r\n";
    ui->FileAnswers.push_back(path.string());

    EditResult result = ImportierenClick(context);

    ASSERT_EQ(ui->Messages.size(), 1u);
    EXPECT_EQ(ui->Messages[0].Text, u"Fehlerhaftes Dateiformat: ");
    EXPECT_FALSE(result.Changed);
    EXPECT_TRUE(form.Page(1).Empty());
}

// The file carries other placeholder options. After the import, the form's own options are still
// the ones in effect, and they are the last ones sent to the host with DefineBasic.
TEST_F(ClipboardCommandsTest, ImportKeepsThePlaceholderOptionsOfTheEditedForm) {
    ZeugnisFormular& source = ClipboardDocument();
    source.PlatzhalterOptionen = u"fremd";
    source.Page(1).Add(std::make_unique<StringObject>(u"P", 10, 10));
    const std::string path = (folder / "optionen.zez").string();
    ASSERT_TRUE(source.SaveToFile(path));
    form.PlatzhalterOptionen = u"eigen";
    SetFormPlaceholderOptions(form.PlatzhalterOptionen);
    ui->FileAnswers.push_back(path);

    ImportierenClick(context);

    EXPECT_EQ(Labels(form.Page(1)), u"P");
    EXPECT_EQ(Parameters().FormPlaceholderOptions, u"eigen");
    ASSERT_FALSE(host.Requests.empty());
    EXPECT_EQ(host.Requests.back().Command, "DefineBasic");
    EXPECT_EQ(host.Requests.back().Argument, "eigen");
}

TEST_F(ClipboardCommandsTest, ImportReadsOnlyTheObjectsAndRunsNothingOfTheOtherForm) {
    // The parameter and the placeholder options are set first, and the host records are cleared,
    // so anything the imported form ran would show up in them.
    Parameters().SetParameter(u"PageDef", u"42");
    form.PlatzhalterOptionen = u"eigen";
    SetFormPlaceholderOptions(form.PlatzhalterOptionen);
    host.Requests.clear();
    host.Log.clear();
    ui->FileAnswers.push_back(std::string(BRIMVALE_FIXTURES) + "/import-foreign.zez");

    EditResult result = ImportierenClick(context);

    EXPECT_TRUE(result.Changed);
    EXPECT_EQ(Labels(form.Page(1)), u"Importiert");
    // The foreign form's selection query, query variable, sub-query and macro did not run, and
    // its placeholder options did not reach the host.
    EXPECT_TRUE(host.Requests.empty()) << host.Requests.front().Command;
    for (const std::string& line : host.Log)
        EXPECT_EQ(line.find("Compiliere"), std::string::npos) << line;
    EXPECT_EQ(Parameters().GetParameter(u"PageDef"), u"42");
    EXPECT_EQ(Parameters().GetParameter(u"Fremd"), u"");
    EXPECT_EQ(Parameters().FormPlaceholderOptions, u"eigen");
    // The edited form keeps its paper format of 1, while the clipboard takes the file's format of
    // 2.
    EXPECT_EQ(form.PaperFormat, 1);
    // The clipboard holds page 1 with the file's page settings, as a copy would.
    const ZeugnisFormular& held = clipboard.Document();
    EXPECT_EQ(held.PageCount, 1);
    EXPECT_EQ(held.PaperFormat, 2);
    EXPECT_EQ(held.Landscape, 1);
    EXPECT_DOUBLE_EQ(held.OffsetX, 7);
    EXPECT_TRUE(held.MacroSource.empty());
    EXPECT_TRUE(held.AuswahlAbfrage.empty());
    EXPECT_TRUE(held.Abfragen.empty());
    EXPECT_TRUE(held.UnterAbfragen.empty());
    EXPECT_TRUE(held.PlatzhalterOptionen.empty());
}

// The tick box "VersetzungGefaehrdet": `object` itself or one of its members.
LineObject* NamedBox(ObjectRec& object) {
    // The search goes depth first through nested groups. It returns null when nothing has that
    // name, and also when the named object is not a LineObject.
    if (object.GetName() == u"VersetzungGefaehrdet") return dynamic_cast<LineObject*>(&object);
    if (auto* group = dynamic_cast<GroupObject*>(&object))
        for (const auto& member : group->Mitglieder)
            if (LineObject* box = NamedBox(*member)) return box;
    return nullptr;
}

// The example's macro ticks "Versetzung gefährdet" when a mark is 5 or worse. Copies of the box
// on the clipboard, copied or imported, bear its name too, but only the form's own box answers.
TEST_F(ClipboardCommandsTest, CopiesOnTheClipboardDoNotAnswerTheFormsNames) {
    form.LoadFromFile(std::string(BRIMVALE_SOURCE_DIR) + "/examples/halbjahreszeugnis.zez");
    // The box is a member of a group, which is what a click selects.
    LineObject* box = nullptr;
    // The break leaves the inner loop, and the `!box` condition then ends the outer one. What gets
    // selected is the top-level object that contains the box.
    for (int page = 1; page <= form.PageCount && !box; ++page)
        for (const auto& object : form.Page(page))
            if ((box = NamedBox(*object))) {
                object->SetSelected(true);
                context.Page = page;
                break;
            }
    ASSERT_NE(box, nullptr);
    const std::string exported = (folder / "kasten.zez").string();
    ui->FileAnswers.push_back(exported);
    // The export is written here so that the "imported" pass below has a file to read.
    ExportClick(context);

    for (const char* how : {"copied", "imported"}) {
        SCOPED_TRACE(how);
        if (std::string(how) == "copied")
            KopierenClick(context);
        else
            clipboard.Import(exported);
        // The first object on the clipboard's page 1 is the copied group, and its copy of the box
        // is found inside it.
        const LineObject* copy = NamedBox(clipboard.Document().Page(1)[0]);
        ASSERT_NE(copy, nullptr);
        box->CheckBoxValue = false;
        Parameters().SetParameter(u"Wert1", u"5");

        // With Wert1 at 5, the form's check ticks its own box. The copy on the clipboard must stay
        // unticked.
        form.RunCheck();

        EXPECT_TRUE(box->CheckBoxValue);
        EXPECT_FALSE(copy->CheckBoxValue);
    }
}

// The mode, the name chosen in the chooser, and the file name expected on disk.
struct ExportNameCase {
    const char* Name;
    bool PlanMode;
    std::string Chosen;
    std::string Written;
};

class ExportName : public ClipboardCommandsTest, public ::testing::WithParamInterface<ExportNameCase> {};

// Plan mode uses the form-type filter for its own mode. When the chosen name has no extension, the
// mode's default extension is added. A given extension is kept, and a name that only starts with a
// dot still gets the extension added.
TEST_P(ExportName, TheFileTypeOfTheModeGivesTheFilterAndTheDefaultExtension) {
    AddSelected(u"A", {10, 20, 30, 5});
    context.PlanMode = GetParam().PlanMode;
    ui->FileAnswers.push_back((folder / GetParam().Chosen).string());

    ExportClick(context);

    ASSERT_EQ(ui->FileRequests.size(), 1u);
    EXPECT_EQ(ui->FileRequests[0].Filter,
              GetParam().PlanMode
                  ? u"KV-Formulare|*.kvf"
                  : u"Alle Formulare|*.zez;*.stf|Zeugnis (*.zez)|*.zez|Formular (*.stf)|*.stf");
    EXPECT_TRUE(std::filesystem::exists(folder / GetParam().Written)) << GetParam().Written;
}

// The lambda names each instance after its case's Name.
INSTANTIATE_TEST_SUITE_P(ClipboardCommands, ExportName,
                         ::testing::Values(ExportNameCase{"Plain", false, "teil", "teil.zez"},
                                           ExportNameCase{"Plan", true, "teil", "teil.kvf"},
                                           ExportNameCase{"GivenExtension", false, "teil.stf", "teil.stf"},
                                           ExportNameCase{"HiddenName", true, ".teil", ".teil.kvf"}),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace brimvale
