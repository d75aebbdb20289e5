/*
 * Checks how a grid table object draws and checks its cells: in each cell's template #1 becomes
 * the row's name and #2 the column's, and the parameter so named gives the value drawn, clipped to
 * that cell. Grades builds a 2 by 2 table, SetGrades gives its four placeholders values, and tests
 * compare the recorded drawing calls with GradeCells. The output mode kept by Objects() decides
 * what is drawn, so most tests set it first. Other tests cover conditions, alignment, column
 * widths and the order of CheckTemplates.
 */
#include "document/ParameterStore.h"
#include "objects/pTabObject.h"
#include "tables/TableTesting.h"

#include <string>

namespace brimvale {
namespace {

using testing::ClippedTextAt;
using testing::Lines;

class pTabObjectDrawTest : public testing::TableTest {
  protected:
    // Rows A and B, columns 1 and 2, every cell 72 points wide and 36 points high, the text
    // <N#1#2>. The tests put the table at (25.4, 50.8) mm, that is (72, 144) points.
    static void Grades(pTabObject& table) {
        table.RowCount = 2;
        table.ColCount = 2;
        // 50.8 mm is 144 points and 25.4 mm is 72 (mm / 25.4 * 72), which split over two columns
        // and two rows give the 72 by 36 point cells.
        table.Width = 50.8;
        table.Height = 25.4;
        table.RowVars[0] = u"A";
        table.RowVars[1] = u"B";
        table.ColVars[0] = u"1";
        table.ColVars[1] = u"2";
        table.CellText = u"<N#1#2>";
    }

    // The four cells of Grades with the given values, left to right and top to bottom.
    static Lines GradeCells(const std::string& a1, const std::string& a2, const std::string& b1,
                            const std::string& b2) {
        // Each value starts at its cell's top-left corner and is clipped to the cell; A2 starts at
        // 72 + 72 = 144 points and row B at 144 + 36 = 180.
        return {
            ClippedTextAt(a1, 72, 144, 72, 144, 144, 180), ClippedTextAt(a2, 144, 144, 144, 144, 216, 180),
            ClippedTextAt(b1, 72, 180, 72, 180, 144, 216), ClippedTextAt(b2, 144, 180, 144, 180, 216, 216)};
    }

    void SetGrades() {
        // name + 1 skips the leading N, so NA1 gets the value nA1, and each drawn value names its
        // own cell.
        for (const char16_t* name : {u"NA1", u"NA2", u"NB1", u"NB2"})
            Parameters().SetParameter(name, std::u16string(u"n") + (name + 1));
    }
};

TEST_F(pTabObjectDrawTest, TheDesignerShowsXInEveryCell) {
    pTabObject table(25.4, 50.8);
    Grades(table);
    SetGrades();
    // The mode is not set here, and although SetGrades gives every cell a value, each cell draws
    // X.
    EXPECT_EQ(Draw(table), GradeCells("X", "X", "X", "X"));
}

TEST_F(pTabObjectDrawTest, ACountOfZeroDrawsTheFrameAlone) {
    // A negative count acts like zero, and one zero among the two counts is enough to leave only
    // the frame.
    const std::pair<int32_t, int32_t> counts[] = {{0, 2}, {2, 0}, {0, 0}, {-1, 2}};
    for (auto [rows, columns] : counts) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(columns));
        pTabObject table(25.4, 50.8);
        Grades(table);
        SetGrades();
        table.RowCount = rows;
        table.ColCount = columns;
        ExpectFrameAlone(table);
    }
}

TEST_F(pTabObjectDrawTest, EachCellPrintsThePlaceholderOfItsRowAndColumn) {
    pTabObject table(25.4, 50.8);
    Grades(table);
    SetGrades();
    Objects().OutputMode = OutputPrinting;
    EXPECT_EQ(Draw(table), GradeCells("nA1", "nA2", "nB1", "nB2"));
    Objects().OutputMode = OutputPreview;
    // CellValue takes the row first, both counted from 1: row 2 is B and column 1 is 1, giving
    // nB1.
    EXPECT_EQ(table.CellValue(2, 1), u"nB1");
}

TEST_F(pTabObjectDrawTest, TheCellConditionMustExpandToOneAfterTrimming) {
    pTabObject table(25.4, 50.8);
    Grades(table);
    SetGrades();
    table.CellCondition = u"<Zeige#1>";
    // The condition uses only the row name, so ZeigeA decides all of row A and ZeigeB all of row
    // B; "0" hides row A and "1 \t", trimmed to "1", shows row B.
    Parameters().SetParameter(u"ZeigeA", u"0");
    Parameters().SetParameter(u"ZeigeB", u"1 \t");
    Objects().OutputMode = OutputPrinting;
    // A hidden cell still passes its empty value to the output.
    EXPECT_EQ(Draw(table), GradeCells("", "", "nB1", "nB2"));
    // A value that only starts with 1, such as 11, hides the cell.
    Parameters().SetParameter(u"ZeigeB", u"11");
    EXPECT_EQ(table.CellValue(2, 1), u"");
    table.CellCondition = u"<Zeige#1#2>"; // expands to nothing at all
    EXPECT_EQ(table.CellValue(2, 1), u"");
}

struct AlignmentCase {
    int32_t TableAlignment;
    double Offset; // of "nA1" (18 points wide) in its 72-point cell
};

class pTabObjectAlignment : public pTabObjectDrawTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(pTabObjectAlignment, MovesTheValueInsideItsCell) {
    pTabObject table(25.4, 50.8);
    Grades(table);
    SetGrades();
    table.ColCount = 1;
    table.RowCount = 1;
    table.Width = 25.4;
    table.TableAlignment = GetParam().TableAlignment;
    Objects().OutputMode = OutputPrinting;
    // Alignment 1 puts nA1 at 72 - 18 = 54 points into its cell, 2 at half that, 27, and 0 and 3
    // at the left edge; one row 72 points high gives the box from 144 to 216.
    EXPECT_EQ(Draw(table), (Lines{ClippedTextAt("nA1", 72 + GetParam().Offset, 144, 72, 144, 144, 216)}));
}

INSTANTIATE_TEST_SUITE_P(Alignments, pTabObjectAlignment,
                         ::testing::Values(AlignmentCase{0, 0}, AlignmentCase{1, 54}, AlignmentCase{2, 27},
                                           AlignmentCase{3, 0}));

TEST_F(pTabObjectDrawTest, WidthsOfZeroTakeAnEqualShareOfAHundred) {
    pTabObject table(25.4, 50.8);
    table.ColCount = 3;
    table.Width = 100;
    table.Height = 10;
    // 0 and -1 both take the equal share 100 / 3.
    table.ColWidths = {2, 0, -1};
    // Shares 2, 33.3 and 33.3 of 68.7 (single precision): the columns are 2.9, 48.5 and 48.5 mm.
    const float equal = 100.0f / 3;
    const float total = 2 + equal + equal;
    const double first = 100.0 * 2 / total / 25.4 * 72;
    // Each column gets its share of the total times the table's 100 mm, in points; the first is
    // 100 * 2 / 68.67 = 2.91 mm, 8.26 points.
    const double other = 100.0 * equal / total / 25.4 * 72;
    EXPECT_NEAR(first, 8.26, 0.01);
    const double top = 144, bottom = 144 + 10 / 25.4 * 72;
    EXPECT_EQ(Draw(table),
              (Lines{ClippedTextAt("X", 72, top, 72, top, 72 + first, bottom),
                     ClippedTextAt("X", 72 + first, top, 72 + first, top, 72 + first + other, bottom),
                     ClippedTextAt("X", 72 + first + other, top, 72 + first + other, top,
                                   72 + first + 2 * other, bottom)}));
}

TEST_F(pTabObjectDrawTest, ATableWhoseConditionFailsDrawsNothingWhilePrinting) {
    pTabObject table(25.4, 50.8);
    Grades(table);
    table.Condition = u"Art=\"Liste\"";
    Objects().OutputMode = OutputPrinting;
    output.Log->clear();
    // Nothing is drawn, yet Draw still returns 25.4.
    EXPECT_EQ(table.Draw(output, 0, 0), 25.4);
    EXPECT_TRUE(output.Log->empty());
}

TEST_F(pTabObjectDrawTest, TheTemplateCheckGoesDownColumnOneThenAlongRowOneContentFirst) {
    pTabObject table(25.4, 50.8);
    Grades(table);
    Parameters().AddField(u"Noten", 1, u"NA#", u"");
    // Column one is checked top down, so NB1 is reported; NA2 is not, since the NA# field covers
    // it.
    EXPECT_EQ(table.CheckTemplates(), u"Fehlerhafter Platzhalter: \"NB1\"");
    table.CellCondition = u"<Zeige#2>";
    // Zeige1 comes from A1's condition and is reported before NB1, so a cell's content and then
    // its condition are checked before the next cell.
    EXPECT_EQ(table.CheckTemplates(), u"Fehlerhafter Platzhalter: \"Zeige1\"");
    Parameters().AddField(u"Noten", 1, u"Zeige#", u"");
    Parameters().AddField(u"Noten", 1, u"NB#", u"");
    EXPECT_EQ(table.CheckTemplates(), u"");
}

TEST_F(pTabObjectDrawTest, TheTemplateCheckReachesTheDiagonalButNoOtherCell) {
    pTabObject table(25.4, 50.8);
    Grades(table);
    table.RowCount = 3;
    table.ColCount = 3;
    table.RowVars[2] = u"C";
    table.ColVars[2] = u"3";
    Parameters().AddField(u"Noten", 1, u"NA#", u"");
    Parameters().AddField(u"Noten", 1, u"NB1", u"");
    Parameters().AddField(u"Noten", 1, u"NC1", u"");
    // Row B column 3 is not checked; row C column 3 lies on the diagonal, after B2.
    EXPECT_EQ(table.CheckTemplates(), u"Fehlerhafter Platzhalter: \"NB2\"");
    Parameters().AddField(u"Noten", 1, u"NB2", u"");
    EXPECT_EQ(table.CheckTemplates(), u"Fehlerhafter Platzhalter: \"NC3\"");
    // The check made no requests of the host.
    EXPECT_TRUE(host.Requests.empty());
}

} // namespace
} // namespace brimvale
