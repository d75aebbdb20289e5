/*
 * Checks what InputTabObject draws in the designer, in preview with fill mode, and in printing.
 * The fixture's Draw helper returns the drawn Lines for comparison. Marks gives the table a fixed
 * 2 by 3 grid so that each expected point can be worked out: cells start at x 72, 144 and 216 and
 * at y 144 and 180.
 */
#include "objects/InputTabObject.h"
#include "tables/TableTesting.h"

#include <string>

namespace brimvale {
namespace {

using testing::Frame;
using testing::Lines;
using testing::TextAt;

class InputTabObjectDrawTest : public testing::TableTest {
  protected:
    // Two rows of 36 points and three columns of 25, 25 and 50 % of 101.6 mm (72, 72 and 144
    // points). The tests put the table at (25.4, 50.8) mm, that is (72, 144) points.
    static void Marks(InputTabObject& table) {
        table.Zeilenzahl = 2;
        table.SpaltenZahl = 3;
        table.Width = 101.6;
        table.Height = 25.4;
        table.SpaltenBreiten = {25, 25, 50};
    }
};

TEST_F(InputTabObjectDrawTest, ANewTableShowsOneXInTheDesignerAndNothingInPrintWhenEmpty) {
    InputTabObject table(u"T", 25.4, 50.8);
    EXPECT_EQ(Draw(table), (Lines{Frame(0, 72, 144, 30, 30), TextAt("X", 72, 144)}));
    Objects().OutputMode = OutputPrinting;
    EXPECT_EQ(Draw(table), Lines{});
}

TEST_F(InputTabObjectDrawTest, EachCellTextStandsAtTheTopLeftOfItsCell) {
    InputTabObject table(u"Noten", 25.4, 50.8);
    Marks(table);
    table.SetCell(1, 1, u"1");
    table.SetCell(1, 3, u"sehr gut");
    table.SetCell(2, 2, u"3");
    // Texts given to the list directly are trimmed when drawn; cells outside the table and empty
    // cells draw nothing.
    table.Zellen.push_back({2, 3, u" \t4 "});
    table.Zellen.push_back({3, 1, u"5"});
    table.Zellen.push_back({1, 4, u"6"});
    table.SetCell(1, 2, u"x");
    table.SetCell(1, 2, u"");
    Objects().OutputMode = OutputPrinting;
    // With the offset (10, 20), cell (1,1) lands at (72+10, 144+20) = (82, 164). Column 3 starts
    // at 72+72+72 = 216, plus 10 gives 226, and row 2 is at 144+36+20 = 200. Cells (3,1) and (1,4)
    // lie outside the 2 by 3 grid, and (1,2) was emptied, so none of them appear.
    EXPECT_EQ(Draw(table, 10, 20), (Lines{TextAt("1", 82, 164), TextAt("sehr gut", 226, 164),
                                          TextAt("3", 154, 200), TextAt("4", 226, 200)}));
}

TEST_F(InputTabObjectDrawTest, TheDesignerShowsXInEveryCellWhateverItHolds) {
    InputTabObject table(u"Noten", 25.4, 50.8);
    Marks(table);
    table.SetCell(1, 1, u"1");
    // In the designer the cell set with "1" still shows X, like the five empty cells.
    EXPECT_EQ(Draw(table), (Lines{Frame(0, 72, 144, 101.6, 25.4), TextAt("X", 72, 144), TextAt("X", 144, 144),
                                  TextAt("X", 216, 144), TextAt("X", 72, 180), TextAt("X", 144, 180),
                                  TextAt("X", 216, 180)}));
}

TEST_F(InputTabObjectDrawTest, FillingInShowsTheRedFrameAndTheCellsEvenWhenTheConditionFails) {
    InputTabObject table(u"Noten", 25.4, 50.8);
    Marks(table);
    table.SetCell(2, 1, u"2");
    table.Condition = u"Art=\"Liste\"";
    Objects().OutputMode = OutputPreview;
    Objects().FillMode = true;
    // Fill mode draws the frame with 255 as its first argument and only the cell that holds text.
    // The Condition is not checked here.
    EXPECT_EQ(Draw(table), (Lines{Frame(255, 72, 144, 101.6, 25.4), TextAt("2", 72, 180)}));
    Objects().FillMode = false;
    output.Log->clear();
    // Without fill mode the failing condition draws nothing, yet Draw still returns the table's
    // height of 25.4.
    EXPECT_EQ(table.Draw(output, 0, 0), 25.4);
    EXPECT_TRUE(output.Log->empty());
}

} // namespace
} // namespace brimvale
