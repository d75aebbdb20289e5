#include "calls/EntryPoints.h"
#include "objects/ObjectRecordTesting.h"
#include "objects/PPictureObject.h"
#include "print/PrintFixture.h"
#include "print/PrintRun.h"

namespace brimvale {
namespace {

using testing::PrintFixture;
using Lines = std::vector<std::string>;

const std::string P1 = "Text \"P1\" 28.35 56.69 color 0";
const std::string P2 = "Text \"P2\" 28.35 56.69 color 0";
const std::string P3 = "Text \"P3\" 28.35 56.69 color 0";
const std::string EjectA4 = "Eject 595.28 841.89";
const std::string EndA4 = "JobEnde 595.28 841.89";

class PrintRunTest : public PrintFixture {};

TEST_F(PrintRunTest, ThreePagesAreSeparatedByEjectAndTheLastIsEndedByTheJob) {
    MakePages(3);
    PrintAll(document);
    EXPECT_EQ(*Log, (Lines{"new output", P1, EjectA4, P2, EjectA4, P3, EndA4}));
}

TEST_F(PrintRunTest, MetaModeEndsEveryPageItself) {
    MakePages(3);
    Host().MetaMode = true;
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{P1, EjectA4, P2, EjectA4, P3, EjectA4, EndA4}));
}

struct SkipCase {
    const char16_t* skip;
    std::vector<int> printed;
};

class SkipPages : public PrintRunTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkipPages, LeavesOutTheListedPages) {
    MakePages(3);
    Parameters().SetParameter(u"SkipPages", GetParam().skip);
    PrintAll(document);
    Lines expected;
    const std::vector<int>& pages = GetParam().printed;
    for (size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) expected.push_back(EjectA4);
        expected.push_back("Text \"P" + std::to_string(pages[i]) + "\" 28.35 56.69 color 0");
    }
    expected.push_back(EndA4);
    EXPECT_EQ(Drawn(), expected);
}

INSTANTIATE_TEST_SUITE_P(Pieces, SkipPages,
                         ::testing::Values(SkipCase{u"2, 3", {1}}, SkipCase{u"x,0,9", {1, 2, 3}},
                                           SkipCase{u"2 ", {1, 2, 3}}, SkipCase{u"  +2,-1", {1, 3}},
                                           SkipCase{u",,3,", {1, 2}}, SkipCase{u"99999999999,1", {2, 3}},
                                           SkipCase{u"1,2,3", {}}));

TEST_F(PrintRunTest, PrintPartDrawsOnePageMovedAndDoesNotEject) {
    MakePages(3);
    document.OffsetX = 2;
    document.OffsetY = 3;
    PrintState().PrinterOffsetX = 1;
    PrintPart(document, 2, 15.0, 5.0);
    // x: 10 + 2 + 1 + 5 mm, y: 20 + 3 + 15 mm.
    EXPECT_EQ(Drawn(), (Lines{"Text \"P2\" 51.02 107.72 color 0"}));
    EXPECT_TRUE(document.PrintPrepared);
    EXPECT_EQ(Objects().OutputMode, OutputPrinting);
}

struct PrinterOffsetCase {
    double X, Y;          // the printer calibration in mm
    std::string Position; // where the text at (10, 20) mm of a form offset by (2, 3) mm lands
};

class PrinterOffsets : public PrintRunTest, public ::testing::WithParamInterface<PrinterOffsetCase> {};

TEST_P(PrinterOffsets, MoveEveryPrintedPageAndAddToTheFormOffset) {
    MakePages(1);
    document.OffsetX = 2;
    document.OffsetY = 3;
    PrintState().PrinterOffsetX = GetParam().X;
    PrintState().PrinterOffsetY = GetParam().Y;
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{"Text \"P1\" " + GetParam().Position + " color 0", EndA4}));
}

INSTANTIATE_TEST_SUITE_P(Calibrations, PrinterOffsets,
                         ::testing::Values(PrinterOffsetCase{0, 0, "34.02 65.20"},   // 12, 23 mm
                                           PrinterOffsetCase{0, 4.5, "34.02 77.95"}, // 12, 27.5 mm
                                           PrinterOffsetCase{1.5, 0, "38.27 65.20"}, // 13.5, 23 mm
                                           PrinterOffsetCase{-2, -3, "28.35 56.69"}));

TEST_F(PrintRunTest, ThePrinterOffsetAddsToTheHostsShiftOfAPagePart) {
    MakePages(1);
    document.OffsetX = 2;
    document.OffsetY = 3;
    PrintState().PrinterOffsetX = 1.5;
    PrintState().PrinterOffsetY = 4.5;
    entry::PrintPart2(1, 10.0, 5.0);
    // x: 10 + 2 + 1.5 + 5 mm, y: 20 + 3 + 4.5 + 10 mm.
    EXPECT_EQ(Drawn(), (Lines{"Text \"P1\" 52.44 106.30 color 0"}));
}

TEST_F(PrintRunTest, PrintPartOfAPageThatDoesNotExistDrawsNothing) {
    MakePages(3);
    PrintPart(document, 7, 0, 0);
    PrintPart(document, -1, 0, 0);
    EXPECT_EQ(Drawn(), Lines{});
    EXPECT_EQ(OutputsMade, 1);
}

TEST_F(PrintRunTest, PagesOfLaterCallsInOneJobArePrecededByEjectOnlyWhenSeveralArePrinted) {
    MakePages(2);
    PreparePrint(document);
    PrintPart(document, 1, 0, 0);
    PrintPage(document);
    FinishPrint(document);
    EXPECT_EQ(*Log, (Lines{"new output", P1, EjectA4, P1, EjectA4, P2, EndA4}));
}

TEST_F(PrintRunTest, ObjectsWithAFalseConditionAreLeftOutAndTheOutputModeComesBack) {
    Objects().OutputMode = OutputPreview;
    AddText(1, u"A").Condition = u"Klasse = \"5a\"";
    AddText(1, u"B", 10, 40);
    Parameters().SetParameter(u"Klasse", u"6b");
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{"Text \"B\" 28.35 113.39 color 0", EndA4}));
    EXPECT_EQ(Objects().OutputMode, OutputPreview);
    EXPECT_FALSE(document.PrintPrepared);
}

TEST_F(PrintRunTest, ASecondPrepareStartsANewOutputButKeepsTheModeToReturnTo) {
    Objects().OutputMode = OutputPreview;
    PreparePrint(document);
    PreparePrint(document);
    EXPECT_EQ(OutputsMade, 2);
    FinishPrint(document);
    EXPECT_EQ(Objects().OutputMode, OutputPreview);
}

TEST_F(PrintRunTest, FinishWithoutAPreparedJobEndsNothing) {
    Objects().OutputMode = OutputPreview;
    FinishPrint(document);
    PrintAll(document);
    FinishPrint(document);
    EXPECT_EQ(*Log, (Lines{"new output", EndA4}));
    EXPECT_EQ(Objects().OutputMode, OutputPreview);
}

TEST_F(PrintRunTest, PrintingTwiceMakesTwoCompleteJobs) {
    MakePages(1);
    PrintAll(document);
    PrintAll(document);
    EXPECT_EQ(*Log, (Lines{"new output", P1, EndA4, "new output", P1, EndA4}));
}

TEST_F(PrintRunTest, PlaceholderPicturesTakeTheValuesOfEachPrint) {
    testing::TempFolder folder;
    const std::string red = folder.Write("a.png", testing::EncodedPicture(4, 2, "png"));
    const std::string blue = folder.Write("b.png", testing::EncodedPicture(2, 2, "png"));
    auto picture = std::make_unique<PPictureObject>(0, 0);
    picture->Platzhalter = u"Bild";
    picture->Proportional = false;
    document.Page(1).Add(std::move(picture));

    Parameters().SetParameter(u"Bild", Utf8ToUtf16(red));
    PrintAll(document);
    Parameters().SetParameter(u"Bild", Utf8ToUtf16(blue));
    PrintAll(document);
    const Lines drawn = Drawn();
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].rfind("DrawImage ", 0), 0u);
    EXPECT_EQ(drawn[2].rfind("DrawImage ", 0), 0u);
    EXPECT_NE(drawn[0], drawn[2]);
}

// Selection queries: the host answers the selection with a table of pupils.
class SelectionTest : public PrintRunTest {
  protected:
    SelectionTest() {
        document.AuswahlAbfrage = u"SELECT id FROM schueler";
        document.Abfragen.push_back({u"SELECT note FROM noten WHERE id=<PageDef>", u"N"});
        AddText(1, u"<PageDef>:<N1>");
    }
    // A Query answer with one text column.
    static std::string Table(const std::vector<std::string>& cells) {
        std::string text = std::to_string(cells.size()) + "\x01"
                                                          "1\x01"
                                                          "1";
        for (const auto& cell : cells)
            text += "\x01" + cell;
        return text;
    }
    static std::string Row(const std::string& text) { return "Text \"" + text + "\" 28.35 56.69 color 0"; }
};

TEST_F(SelectionTest, PrintsOncePerRecordWithPageDefAndSeparatesSinglePages) {
    host.Answer("Query", "SELECT id FROM schueler", Table({"7", "8", "9"}));
    for (const char* id : {"7", "8", "9"})
        host.Answer("Query", std::string("SELECT note FROM noten WHERE id=") + id,
                    Table({std::string("n") + id}));
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{Row("7:n7"), EjectA4, Row("8:n8"), EjectA4, Row("9:n9"), EndA4}));
}

TEST_F(SelectionTest, TheFormMacroRunsForEachRecordAfterItsQueryVariables) {
    document.MacroSource = u"setparameter 'Doppelt', getparameter('N1') & getparameter('N1');";
    AddText(1, u"<Doppelt>", 10, 40);
    host.Answer("Query", "SELECT id FROM schueler", Table({"7", "8"}));
    for (const char* id : {"7", "8"})
        host.Answer("Query", std::string("SELECT note FROM noten WHERE id=") + id,
                    Table({std::string("n") + id}));
    PrintAll(document);
    const auto derived = [](const std::string& text) { return "Text \"" + text + "\" 28.35 113.39 color 0"; };
    EXPECT_EQ(Drawn(), (Lines{Row("7:n7"), derived("n7n7"), EjectA4, Row("8:n8"), derived("n8n8"), EndA4}));
}

TEST_F(SelectionTest, InMetaModeEveryRecordsPageIsFollowedByEject) {
    host.Answer("Query", "SELECT id FROM schueler", Table({"1", "2"}));
    Host().MetaMode = true;
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{Row("1:"), EjectA4, Row("2:"), EjectA4, EndA4}));
}

TEST_F(SelectionTest, ASingleRecordPrintsLikeAFormWithoutSelection) {
    host.Answer("Query", "SELECT id FROM schueler", Table({"1"}));
    Host().MetaMode = true;
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{Row("1:"), EndA4}));
}

TEST_F(SelectionTest, AFailingSelectionPrintsTheFormOnceAndNoRowsPrintNothing) {
    Parameters().SetParameter(u"PageDef", u"3");
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{Row("3:"), EndA4}));

    Log->clear();
    host.Answer("Query", "SELECT id FROM schueler", Table({}));
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{EndA4}));
}

TEST_F(SelectionTest, AnAnswerWithoutColumnsIsUnreadableAndPrintsTheFormOnce) {
    // Two billion declared rows in a few bytes must not start two billion prints.
    Parameters().SetParameter(u"PageDef", u"3");
    host.Answer("Query", "SELECT id FROM schueler",
                "2000000000\x01"
                "0");
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{Row("3:"), EndA4}));
}

struct BadSelectionCase {
    const char* Name;
    std::string Answer;
};

class UnreadableSelections : public SelectionTest, public ::testing::WithParamInterface<BadSelectionCase> {};

TEST_P(UnreadableSelections, PrintTheFormOnceAsAFailingSelectionDoes) {
    Parameters().SetParameter(u"PageDef", u"3");
    host.Answer("Query", "SELECT id FROM schueler", GetParam().Answer);
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{Row("3:"), EndA4}));
    EXPECT_EQ(host.Count("Query"), 1u); // no database definition is evaluated for a record
}

INSTANTIATE_TEST_SUITE_P(Headers, UnreadableSelections,
                         ::testing::Values(BadSelectionCase{"RowCountNotANumber", "x\x01"
                                                                                  "1\x01"
                                                                                  "1\x01"
                                                                                  "7"},
                                           BadSelectionCase{"ColumnCountNotANumber", "1\x01"
                                                                                     "y\x01"
                                                                                     "1\x01"
                                                                                     "7"},
                                           BadSelectionCase{"NegativeRowCount", "-1\x01"
                                                                                "1\x01"
                                                                                "1\x01"
                                                                                "7"},
                                           BadSelectionCase{"NegativeColumnCount", "1\x01"
                                                                                   "-1\x01"
                                                                                   "1\x01"
                                                                                   "7"},
                                           BadSelectionCase{"TypeCodeMissing", "1\x01"
                                                                               "2\x01"
                                                                               "1"},
                                           BadSelectionCase{"TypeCodeNotANumber", "1\x01"
                                                                                  "1\x01"
                                                                                  "t\x01"
                                                                                  "7"},
                                           BadSelectionCase{"OnlyARowCount", "3"},
                                           BadSelectionCase{"Empty", ""}),
                         [](const ::testing::TestParamInfo<BadSelectionCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(SelectionTest, FewerRowsThanDeclaredPrintOnlyTheRecordsThatArrived) {
    // Three records declared, two arrived: a missing record has no key to print by, and an
    // empty one would print a certificate for nobody.
    host.Answer("Query", "SELECT id FROM schueler",
                "3\x01"
                "1\x01"
                "1\x01"
                "7\x01"
                "8");
    for (const char* id : {"7", "8"})
        host.Answer("Query", std::string("SELECT note FROM noten WHERE id=") + id,
                    Table({std::string("n") + id}));
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{Row("7:n7"), EjectA4, Row("8:n8"), EndA4}));
}

TEST_F(SelectionTest, ARecordCutOffInsideItsRowIsNotPrinted) {
    // Two columns, the second record ends after its key.
    host.Answer("Query", "SELECT id FROM schueler",
                "2\x01"
                "2\x01"
                "1\x01"
                "1\x01"
                "7\x01"
                "Anna\x01"
                "8");
    host.Answer("Query", "SELECT note FROM noten WHERE id=7", Table({"n7"}));
    PrintAll(document);
    EXPECT_EQ(Drawn(), (Lines{Row("7:n7"), EndA4}));
}

// Entry points.
TEST_F(PrintRunTest, NextPageAsTheFirstCallPreparesAJobAndEjectsAnEmptyPage) {
    entry::PrintNextPage();
    EXPECT_EQ(*Log, (Lines{"new output", EjectA4}));
    EXPECT_TRUE(document.PrintPrepared);
    EXPECT_EQ(host.Log.back(), "Brimvale: DES_PrintNextPage");
}

TEST_F(PrintRunTest, PrintPart2ShiftsBothWaysAndPrintPartOnlyDown) {
    MakePages(2);
    entry::PrintPart2(2, 10.0, 5.0);
    entry::PrintNextPage();
    entry::PrintPart(2, 10.0);
    entry::FinishPrint();
    EXPECT_EQ(*Log, (Lines{"new output", "Text \"P2\" 42.52 85.04 color 0", EjectA4,
                           "Text \"P2\" 28.35 85.04 color 0", EndA4}));
}

TEST_F(PrintRunTest, AHostErrorWhileDrawingIsReportedAndLeavesTheJobOpen) {
    MakePages(1);
    Objects().OutputMode = OutputPreview;
    entry::PreparePrint();
    LastOutput->FailText = true;
    entry::PrintPage();
    EXPECT_EQ(host.Count("RAISE"), 1u);
    EXPECT_TRUE(document.PrintPrepared);
    EXPECT_EQ(Objects().OutputMode, OutputPrinting);
    entry::FinishPrint();
    EXPECT_EQ(Objects().OutputMode, OutputPreview);
    EXPECT_EQ(Log->back(), EndA4);
}

TEST_F(PrintRunTest, SetMetaAusgabeSwitchesMetaMode) {
    entry::SetMetaAusgabe(1);
    EXPECT_TRUE(Host().MetaMode);
    entry::SetMetaAusgabe(0);
    EXPECT_FALSE(Host().MetaMode);
}

} // namespace
} // namespace brimvale
