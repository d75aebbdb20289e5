#include "objects/ObjectRecordTesting.h"
#include "print/PageDrawing.h"
#include "print/PrintFixture.h"

#include <cmath>
#include <limits>

namespace brimvale {
namespace {

using testing::RecordingOutput;

size_t CountStarting(const std::vector<std::string>& lines, const std::string& start) {
    size_t count = 0;
    for (const auto& line : lines)
        count += line.rfind(start, 0) == 0;
    return count;
}

class PageDrawingTest : public testing::PrintFixture {
  protected:
    std::vector<std::string> Grid(double gridX, double gridY) {
        document.ShowGrid = true;
        document.GridX = gridX;
        document.GridY = gridY;
        output.Log->clear();
        DrawGrid(document, output, 0, 0);
        return *output.Log;
    }
    // Horizontal grid lines start at x 0 and end at the page width; vertical ones end at its height.
    size_t Horizontal(const std::vector<std::string>& lines) { return lines.size() - Vertical(lines); }
    size_t Vertical(const std::vector<std::string>& lines) {
        size_t count = 0;
        for (const auto& line : lines)
            count += line.find(" 841.89 pen") != std::string::npos;
        return count;
    }

    RecordingOutput output;
};

TEST_F(PageDrawingTest, AFiveMillimetreGridOnA4Has60HorizontalAnd42VerticalLines) {
    const auto lines = Grid(5, 5);
    EXPECT_EQ(Horizontal(lines), 60u);
    EXPECT_EQ(Vertical(lines), 42u);
    EXPECT_EQ(lines.front(), "Line 14540253 0.00 0.00 595.28 0.00 pen 1.00");
    EXPECT_EQ(lines.back(), "Line 14540253 581.10 0.00 581.10 841.89 pen 1.00");
}

TEST_F(PageDrawingTest, SpacingsThatWouldNeverEndDrawNoLinesInTheirDirection) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Grid(0, -3).size(), 0u);
    EXPECT_EQ(Grid(nan, nan).size(), 0u);
    EXPECT_EQ(Grid(0.01, 1e-300).size(), 0u);
    const auto lines = Grid(5, 0);
    EXPECT_EQ(Vertical(lines), 42u);
    EXPECT_EQ(Horizontal(lines), 0u);
}

TEST_F(PageDrawingTest, AHiddenGridDrawsNothing) {
    document.ShowGrid = false;
    DrawGrid(document, output, 0, 0);
    EXPECT_TRUE(output.Log->empty());
}

TEST_F(PageDrawingTest, APageShowsItsBackgroundWhileEditingThenTheGridThenItsObjects) {
    testing::TempFolder folder;
    document.BackgroundFile = folder.Write("scan.png", testing::EncodedPicture(21, 29, "png"));
    document.ShowGrid = true;
    document.GridX = 100;
    document.GridY = 100;
    AddText(1, u"Kopf");
    DrawPage(document, output, 1);
    const auto& lines = *output.Log;
    ASSERT_EQ(lines.size(), 1u + 3 + 3 + 1);
    EXPECT_EQ(lines[0], "DrawImage " + document.Background->HashKey() + " 0.00 0.00 595.28 841.89");
    EXPECT_EQ(CountStarting(lines, "Line 14540253"), 6u);
    EXPECT_EQ(lines.back().rfind("Text clip \"Kopf\"", 0), 0u);
    EXPECT_TRUE(document.Unchanged); // the background's own name marks nothing

    output.Log->clear();
    Objects().OutputMode = OutputPreview;
    DrawPage(document, output, 1);
    EXPECT_EQ(CountStarting(*output.Log, "DrawImage"), 0u);
}

TEST_F(PageDrawingTest, ANewBackgroundMarksTheDocumentAndAMissingFileLeavesItEmpty) {
    SetBackground(document, "/no/such/scan.png");
    EXPECT_FALSE(document.Unchanged);
    ASSERT_NE(document.Background, nullptr);
    EXPECT_TRUE(document.Background->IsEmpty());
    EXPECT_EQ(document.BackgroundFile, "/no/such/scan.png");

    document.Unchanged = true;
    SetBackground(document, "/no/such/scan.png");
    EXPECT_TRUE(document.Unchanged);
}

} // namespace
} // namespace brimvale
