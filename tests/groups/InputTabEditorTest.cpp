#include "calls/Library.h"
#include "document/ObjectModule.h"
#include "groups/FakeFieldEditor.h"
#include "objects/InputTabObject.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"
#include "textblock/RecordingAusgabe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace brimvale {
namespace {

using testing::FakeEditorParent;
using testing::FakeFieldEditor;
using testing::RecordingAusgabe;
using testing::SaveRecord;

// The fill-in grid of an input table, opened on a canvas without widgets.
class InputTabEditorTest : public ::testing::Test {
  protected:
    InputTabEditorTest() {
        table.X = 10;
        table.Y = 20;
        table.Width = 50;
        table.Height = 30;
        table.Zeilenzahl = 3;
        table.SpaltenZahl = 2;
        table.SpaltenBreiten[0] = 40;
        table.SpaltenBreiten[1] = 60;
        table.FontName = u"Courier";
        table.FontSize = 11;
        table.FontStyle = StyleItalic;
        table.SetCell(1, 1, u"a1");
        table.SetCell(3, 2, u"c2");
        table.SetCell(4, 1, u"hidden row"); // outside the table: not in the grid
    }

    FakeFieldEditor& Open() {
        table.ShowEditor(&canvas, output, 0, 0);
        EXPECT_NE(canvas.Last, nullptr);
        return *canvas.Last;
    }

    Library library;
    testing::FakeHost host;
    RecordingAusgabe output;
    FakeEditorParent canvas;
    InputTabObject table{u"Noten", 0, 0};
};

struct GridPlacementCase {
    const char* Name;
    double Zoom;
    int Gx, Gy;
    int Left, Top, Width, Height;
    int RowHeight;
    std::vector<int> ColumnWidths;
    double FontSize;
};

class GridPlacement : public InputTabEditorTest, public ::testing::WithParamInterface<GridPlacementCase> {};

TEST_P(GridPlacement, TheGridCoversTheTableWithItsCellsAtTheZoomInItsFont) {
    const GridPlacementCase& c = GetParam();
    output.Zoom = c.Zoom;
    table.ShowEditor(&canvas, output, c.Gx, c.Gy);
    table.ShowEditor(&canvas, output, c.Gx, c.Gy); // an open grid is not opened again
    ASSERT_EQ(canvas.Record->Opened.size(), 1u);
    EXPECT_EQ(canvas.Record->Open, 1);
    const FieldEditorSetup& setup = canvas.Record->Opened[0];
    EXPECT_EQ(setup.Kind, FieldEditorKind::Grid);
    EXPECT_EQ(setup.Left, c.Left);
    EXPECT_EQ(setup.Top, c.Top);
    EXPECT_EQ(setup.Width, c.Width);
    EXPECT_EQ(setup.Height, c.Height);
    EXPECT_EQ(setup.Rows, 3);
    EXPECT_EQ(setup.Columns, 2);
    EXPECT_EQ(setup.RowHeight, c.RowHeight);
    EXPECT_EQ(setup.ColumnWidths, c.ColumnWidths);
    EXPECT_EQ(setup.Font.Name, u"Courier");
    EXPECT_DOUBLE_EQ(setup.Font.Size, c.FontSize);
    EXPECT_EQ(setup.Font.Style, StyleItalic);
    const std::vector<std::u16string> cells = {u"a1", u"", u"", u"", u"", u"c2"};
    EXPECT_EQ(setup.Cells, cells);
}

// 10 mm = 28.35 px, 20 mm = 56.69 px, 30 mm = 85.04 px, 50 mm = 141.73 px at zoom 1; the grid is
// 4 px larger than the table; rows of 10 mm; columns of 40 % and 60 % of 50 mm (20 and 30 mm).
INSTANTIATE_TEST_SUITE_P(
    Zooms, GridPlacement,
    ::testing::Values(GridPlacementCase{"OnThePage", 1.0, 0, 0, 28, 57, 146, 89, 28, {57, 85}, 11},
                      GridPlacementCase{
                          "InAGroupAtDoubleSize", 2.0, 7, 9, 64, 122, 287, 174, 57, {113, 170}, 22},
                      GridPlacementCase{"AtHalfSize", 0.5, 0, 0, 14, 28, 75, 47, 14, {28, 43}, 6}),
    [](const ::testing::TestParamInfo<GridPlacementCase>& info) { return std::string(info.param.Name); });

TEST_F(InputTabEditorTest, WithoutACanvasNoGridOpensAndHidingReportsNothing) {
    table.ShowEditor(nullptr, output, 0, 0);
    EXPECT_FALSE(table.Editor);
    EXPECT_FALSE(table.HideEditor());
}

TEST_F(InputTabEditorTest, HidingTakesTheTrimmedCellsOverAndClosesTheGrid) {
    FakeFieldEditor& grid = Open();
    grid.Type(0, 1, u" a "); // a new cell: the letter alone
    grid.Type(1, 0, u"\tb\r\n");
    grid.Type(0, 0, u"");    // a cell that had text is cleared
    grid.Type(2, 1, u"   "); // blanks only: an emptied cell as well
    EXPECT_TRUE(table.HideEditor());
    EXPECT_EQ(canvas.Record->Open, 0);
    EXPECT_FALSE(table.Editor);
    EXPECT_FALSE(table.HideEditor());
    EXPECT_EQ(table.GetCell(1, 2), u"a");
    EXPECT_EQ(table.GetCell(2, 1), u"b");
    EXPECT_EQ(table.GetCell(1, 1), u"");
    EXPECT_EQ(table.GetCell(3, 2), u"");
    // Cleared cells keep their entries, untouched empty cells get none, a cell outside the grid
    // stays as it was.
    EXPECT_EQ(table.GetCell(4, 1), u"hidden row");
    EXPECT_EQ(table.Zellen.size(), 5u);
    // Cleared cells are not saved.
    auto saved = testing::ReadRecord<InputTabObject>(11, SaveRecord(table)).Object;
    EXPECT_EQ(saved->Zellen.size(), 2u);
    EXPECT_EQ(saved->GetCell(1, 2), u"a");
    EXPECT_EQ(saved->GetCell(2, 1), u"b");
}

TEST_F(InputTabEditorTest, SavingWhileTheGridIsOpenWritesWhatIsTyped) {
    FakeFieldEditor& grid = Open();
    grid.Type(1, 1, u"neu");
    const std::string saved = SaveRecord(table);
    EXPECT_TRUE(table.Editor);
    auto read = testing::ReadRecord<InputTabObject>(11, saved).Object;
    EXPECT_EQ(read->GetCell(2, 2), u"neu");
    EXPECT_EQ(read->GetCell(1, 1), u"a1");
}

TEST_F(InputTabEditorTest, PrintingTakesTheOpenGridOverAndPrintsItWhileTheDesignerLeavesItOpen) {
    FakeFieldEditor& grid = Open();
    grid.Type(0, 1, u"gedruckt");
    Objects().OutputMode = OutputDesigner;
    table.Draw(output, 0, 0);
    EXPECT_EQ(table.GetCell(1, 2), u""); // the designer draws "X" and takes nothing over
    Objects().OutputMode = OutputPrinting;
    output.Calls.clear();
    table.Draw(output, 0, 0);
    EXPECT_EQ(table.GetCell(1, 2), u"gedruckt");
    const auto texts = output.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), u"gedruckt"), texts.end());
    EXPECT_TRUE(table.Editor); // still open
    EXPECT_EQ(canvas.Record->Open, 1);
}

TEST_F(InputTabEditorTest, TheGridKeepsItsShapeWhenTheCountsChangeWhileItIsOpen) {
    FakeFieldEditor& grid = Open();
    grid.Type(2, 1, u"unten");
    table.Zeilenzahl = 1;
    EXPECT_TRUE(table.HideEditor());
    // The cell below the new end stays in memory, for when the table grows back.
    EXPECT_EQ(table.GetCell(3, 2), u"unten");
}

TEST_F(InputTabEditorTest, DestroyingTheTableClosesItsGridAndACloneHasNone) {
    auto owned = std::make_unique<InputTabObject>(u"T", 0, 0);
    owned->ShowEditor(&canvas, output, 0, 0);
    EXPECT_EQ(canvas.Record->Open, 1);
    auto copy = owned->Clone();
    EXPECT_FALSE(static_cast<InputTabObject&>(*copy).Editor);
    owned.reset();
    EXPECT_EQ(canvas.Record->Open, 0);
}

} // namespace
} // namespace brimvale
