// What every form object shares: the base record, clamping to the page, hit testing, the
// effective colour, printability and the frame that the base Draw shows.
#include "calls/Library.h"
#include "document/ObjectModule.h"
#include "document/ObjectRec.h"
#include "document/ParameterStore.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"
#include "text/MemoryStream.h"
#include "text/TextReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace brimvale {
namespace {

using testing::Lines;
using testing::PointOutput;
using testing::SaveRecord;

// The smallest object: only the base record; `input` makes it an input object.
class PlainObject : public ObjectRec {
  public:
    // input decides IsInput, which the Printable and FrameRule cases vary.
    explicit PlainObject(bool input = false) : input(input) {}
    // Only the base record is read, so the Read tests see exactly the base fields.
    explicit PlainObject(TTextReader& reader) { ReadBase(reader); }
    std::string FileTag() const override { return "@Plain"; }
    // The copy gets the same input flag through the constructor, and Assign then copies the base
    // fields that the Clone test checks.
    std::unique_ptr<ObjectRec> Clone() const override {
        auto copy = std::make_unique<PlainObject>(input);
        copy->Assign(*this);
        return copy;
    }
    bool IsInput() const override { return input; }

  private:
    bool input = false;
};

// The arguments of one Rect call.
struct FrameCall {
    int32_t Color;
    double Left, Top, Right, Bottom, Pen;
};

// Records every Rect call and leaves all other output to PointOutput.
class FrameOutput : public PointOutput {
  public:
    void Rect(int32_t color, double x1, double y1, double x2, double y2, double pen) override {
        Frames.push_back({color, x1, y1, x2, y2, pen});
    }
    std::vector<FrameCall> Frames;
};

class ObjectRecTest : public ::testing::Test {
  protected:
    // Members initialize in declaration order, so the library and the fake host exist before
    // Objects() is called for module.
    Library library;
    testing::FakeHost host;
    ObjectModule& module = Objects();

    static PlainObject Read(const std::string& lines) {
        MemoryStream stream(lines);
        TTextReader reader(stream);
        return PlainObject(reader);
    }
};

// The lines come in the order X, Y, Width, Height, Condition, Color. A width of 0.3 and a height
// of -4 both end as 1, while Selected and AspectRatio get false and -1.
TEST_F(ObjectRecTest, ReadingRaisesSizesBelowOneToOne) {
    PlainObject small = Read(Lines({"5.0", "6.0", "0.3", "-4.0", "A = \"1\"", "255"}));
    EXPECT_EQ(small.X, 5.0);
    EXPECT_EQ(small.Y, 6.0);
    EXPECT_EQ(small.Width, 1.0);
    EXPECT_EQ(small.Height, 1.0);
    EXPECT_EQ(small.Condition, u"A = \"1\"");
    EXPECT_EQ(small.Color, 255);
    EXPECT_FALSE(small.Selected);
    EXPECT_EQ(small.AspectRatio, -1.0);

    // Unreadable numbers read as 0 and the sizes then become 1; the end of the data reads empty.
    PlainObject junk = Read(Lines({"x", "1,5", "abc"}));
    EXPECT_EQ(junk.X, 0.0);
    // The decimal comma in "1,5" is accepted and reads as 1.5.
    EXPECT_EQ(junk.Y, 1.5);
    EXPECT_EQ(junk.Width, 1.0);
    EXPECT_EQ(junk.Height, 1.0);
    EXPECT_TRUE(junk.Condition.empty());
    EXPECT_EQ(junk.Color, 0);
}

// Each number is written with one decimal: 12.34 as 12.3, 0.05 as 0.1, 210 as 210.0. Sizes below 1
// are written as they are, so -3 becomes -3.0. The condition keeps its tab, and Color is written
// as a whole number.
TEST_F(ObjectRecTest, SavingWritesOneDecimalOfTheSingleValue) {
    PlainObject object;
    object.X = 12.34;
    object.Y = 210;
    object.Width = 0.05;
    object.Height = -3;
    object.Condition = u"Note = \"1\"\tx";
    object.Color = -1;
    EXPECT_EQ(SaveRecord(object), Lines({"12.3", "210.0", "0.1", "-3.0", "Note = \"1\"\tx", "-1"}));
}

// The input geometry, then the geometry expected after clamping to the 210 by 297 page used below.
struct ClampCase {
    double X, Y, Width, Height;
    double ExpectedX, ExpectedY, ExpectedWidth, ExpectedHeight;
};

class ClampToPage : public ObjectRecTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(ClampToPage, ForcesTheGeometryIntoThePage) {
    const ClampCase& c = GetParam();
    PlainObject object;
    object.X = c.X;
    object.Y = c.Y;
    object.Width = c.Width;
    object.Height = c.Height;
    object.ClampToPage(210, 297);
    EXPECT_DOUBLE_EQ(object.X, c.ExpectedX);
    EXPECT_DOUBLE_EQ(object.Y, c.ExpectedY);
    EXPECT_DOUBLE_EQ(object.Width, c.ExpectedWidth);
    EXPECT_DOUBLE_EQ(object.Height, c.ExpectedHeight);
    // What is clamped stays as it is: a form does not change from one load to the next.
    object.ClampToPage(210, 297);
    EXPECT_DOUBLE_EQ(object.X, c.ExpectedX);
    EXPECT_DOUBLE_EQ(object.Y, c.ExpectedY);
    EXPECT_DOUBLE_EQ(object.Width, c.ExpectedWidth);
    EXPECT_DOUBLE_EQ(object.Height, c.ExpectedHeight);
}

// The expected values fit one pattern. A negative position goes to 0. A position past an edge
// moves to the page size minus half the object's size, but not below 0. The size is then cut to
// what remains and kept at least 1. For example, x 250 with width 40 becomes 210 − 20 = 190 with
// width 20; y 300 with height 8 becomes 297 − 4 = 293 with height 4; x 100288 with width 6612 goes
// to 0 with width 210. At the corner the minimum size 1 wins although it passes the edge.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampToPage,
    ::testing::Values(ClampCase{10, 10, 40, 5, 10, 10, 40, 5},           // inside: unchanged
                      ClampCase{250, 10, 40, 5, 190, 10, 20, 5},         // beyond the right edge
                      ClampCase{-5, -2, 40, 5, 0, 0, 40, 5},             // left of and above the page
                      ClampCase{10, 300, 40, 8, 10, 293, 40, 4},         // below the bottom edge
                      ClampCase{200, 290, 40, 20, 200, 290, 10, 7},      // sticking out
                      ClampCase{10, 10, 0.2, -3, 10, 10, 1, 1},          // too small
                      ClampCase{209.8, 296.9, 5, 5, 209.8, 296.9, 1, 1}, // at the very corner
                      // Beyond the edge and larger than the page: at the edge, cut to the page.
                      ClampCase{100288, 10, 6612, 5, 0, 10, 210, 5},
                      ClampCase{10, 400, 40, 700, 10, 0, 40, 297}));

// The object spans 72 to 144 across and 72 to 216 down in device units. Inside, the result is the
// distance to the nearest edge, with the right and bottom edges counted at 143 and 215; any point
// outside gives -1. At (80, 100) the left edge is nearest, 8 away; at (108, 144) the right edge
// is, 143 − 108 = 35. Zoom 2 doubles the coordinates, so 287 is inside and 288 is not.
TEST_F(ObjectRecTest, HitDistanceIsTheDistanceToTheNearestEdgeInsideTheObject) {
    PointOutput output; // 72 dpi: 25.4 mm are 72 device units, up to rounding
    PlainObject object;
    object.X = 25.4;
    object.Y = 25.4;
    object.Width = 25.4;
    object.Height = 50.8;
    EXPECT_NEAR(object.HitDistance(output, 72, 72), 0.0, 1e-9);
    EXPECT_NEAR(object.HitDistance(output, 143, 100), 0.0, 1e-9);  // R - 1
    EXPECT_NEAR(object.HitDistance(output, 144, 100), -1.0, 1e-9); // R
    EXPECT_NEAR(object.HitDistance(output, 100, 215), 0.0, 1e-9);  // B - 1
    EXPECT_NEAR(object.HitDistance(output, 100, 216), -1.0, 1e-9);
    EXPECT_NEAR(object.HitDistance(output, 71.9, 100), -1.0, 1e-9);
    EXPECT_NEAR(object.HitDistance(output, 80, 100), 8.0, 1e-9);
    EXPECT_NEAR(object.HitDistance(output, 108, 144), 35.0, 1e-9);
    output.Zoom = 2;
    EXPECT_NEAR(object.HitDistance(output, 287, 200), 0.0, 1e-9);
    EXPECT_NEAR(object.HitDistance(output, 288, 200), -1.0, 1e-9);
}

// One row per rule: output mode, lock, selection and red mode, with the colour GetColor must
// return.
struct ColorCase {
    const char* Name;
    uint8_t OutputMode;
    bool Locked, Selected, RedMode;
    int32_t Expected;
};

class EffectiveColor : public ObjectRecTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(EffectiveColor, FirstMatchWins) {
    const ColorCase& c = GetParam();
    module.OutputMode = c.OutputMode;
    module.LockLines = c.Locked;
    module.RedMode = c.RedMode;
    module.RedModeColor = 255;
    PlainObject object;
    object.Color = 0x123456;
    object.Selected = c.Selected;
    EXPECT_EQ(object.GetColor(), c.Expected);
}

// The rows give the order. Printing and preview keep the object's own colour even when it is
// selected, and so does a locked designer. Otherwise selection gives 0x008000 ahead of red mode's
// RedModeColor. With none of these, the own colour stays.
INSTANTIATE_TEST_SUITE_P(Cases, EffectiveColor,
                         ::testing::Values(ColorCase{"Printing", OutputPrinting, false, true, true, 0x123456},
                                           ColorCase{"Preview", OutputPreview, false, true, false, 0x123456},
                                           ColorCase{"Locked", OutputDesigner, true, true, true, 0x123456},
                                           ColorCase{"Selected", OutputDesigner, false, true, true, 0x008000},
                                           ColorCase{"RedMode", OutputDesigner, false, false, true, 255},
                                           ColorCase{"Plain", OutputDesigner, false, false, false, 0x123456}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct PrintableCase {
    const char* Name;
    uint8_t OutputMode;
    bool FillMode, Input, ConditionHolds, Expected;
};

class Printable : public ObjectRecTest, public ::testing::WithParamInterface<PrintableCase> {};

TEST_P(Printable, FollowsConditionOutputModeAndFillMode) {
    const PrintableCase& c = GetParam();
    // The condition holds only when the parameter is set to "w".
    Parameters().SetParameter(u"Geschlecht", c.ConditionHolds ? u"w" : u"m");
    module.OutputMode = c.OutputMode;
    module.FillMode = c.FillMode;
    PlainObject object(c.Input);
    object.Condition = u"Geschlecht = \"w\"";
    EXPECT_EQ(object.IsPrintable(), c.Expected);
}

// The designer keeps an object whatever its condition, while printing and preview drop one whose
// condition fails. In fill mode an input object is kept even with a false condition; without fill
// mode the preview drops it.
INSTANTIATE_TEST_SUITE_P(
    Cases, Printable,
    ::testing::Values(PrintableCase{"DesignerIgnoresTheCondition", OutputDesigner, false, false, false, true},
                      PrintableCase{"PrintingSkipsAFalseCondition", OutputPrinting, false, false, false,
                                    false},
                      PrintableCase{"PrintingKeepsATrueCondition", OutputPrinting, false, false, true, true},
                      PrintableCase{"PreviewSkipsAFalseCondition", OutputPreview, true, false, false, false},
                      PrintableCase{"FillModeKeepsInputs", OutputPrinting, true, true, false, true},
                      PrintableCase{"InputsNeedFillMode", OutputPreview, false, true, false, false}),
    [](const auto& info) { return std::string(info.param.Name); });

struct FrameCase {
    const char* Name;
    uint8_t OutputMode;
    bool FillMode, Input, Selected, RedMode, Locked;
    bool Framed;
    int32_t Color;
};

class FrameRule : public ObjectRecTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FrameRule, DecidesWhetherTheBaseDrawShowsTheOutline) {
    const FrameCase& c = GetParam();
    module.OutputMode = c.OutputMode;
    module.FillMode = c.FillMode;
    module.RedMode = c.RedMode;
    module.RedModeColor = 255;
    module.LockLines = c.Locked;
    PlainObject object(c.Input);
    object.X = 25.4;
    object.Y = 50.8;
    object.Width = 25.4;
    object.Height = 12.7;
    object.Color = 0x00ff00;
    object.Selected = c.Selected;
    FrameOutput output;
    // Draws with a page offset of 10 across and 20 down.
    const double result = object.Draw(output, 10, 20);
    if (!c.Framed) {
        EXPECT_EQ(result, 0.0);
        EXPECT_TRUE(output.Frames.empty());
        return;
    }
    // When a frame is drawn, Draw returns the object's height.
    EXPECT_EQ(result, 12.7);
    ASSERT_EQ(output.Frames.size(), 1u);
    const FrameCall& frame = output.Frames[0];
    EXPECT_EQ(frame.Color, c.Color);
    // In device units at 72 dpi: left 72 + 10 = 82, top 144 + 20 = 164, right 144 + 10 − 1 = 153
    // and bottom 180 + 20 − 1 = 199. The right and bottom thus lie one unit inside, as in
    // HitDistance.
    EXPECT_DOUBLE_EQ(frame.Left, 82);
    EXPECT_DOUBLE_EQ(frame.Top, 164);
    EXPECT_DOUBLE_EQ(frame.Right, 153);
    EXPECT_DOUBLE_EQ(frame.Bottom, 199);
    EXPECT_EQ(frame.Pen, 1.0);
}

// Among these rows, a frame appears for a selected or red-mode object in the unlocked designer,
// for an input in the designer, and for an input in the preview in fill mode. Selection draws
// 0x008000, red mode 255, the designer input its own colour, and the filled-in input 255 although
// RedMode is off.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameRule,
    ::testing::Values(
        FrameCase{"PlainObjectHasNoFrame", OutputDesigner, false, false, false, false, false, false, 0},
        FrameCase{"SelectedInTheDesigner", OutputDesigner, false, false, true, false, false, true, 0x008000},
        FrameCase{"RedMode", OutputDesigner, false, false, false, true, false, true, 255},
        FrameCase{"LockedSelectedHasNoFrame", OutputDesigner, false, false, true, false, true, false, 0},
        FrameCase{"SelectedWhilePrinting", OutputPrinting, false, false, true, false, false, false, 0},
        FrameCase{"InputInTheDesigner", OutputDesigner, false, true, false, false, false, true, 0x00ff00},
        FrameCase{"InputFilledInIsRed", OutputPreview, true, true, false, false, false, true, 255},
        FrameCase{"InputInPreview", OutputPreview, false, true, false, false, false, false, 0},
        FrameCase{"InputWhilePrinting", OutputPrinting, true, true, false, false, false, false, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Selecting stores X, Y, Width and Height once, and a second SetSelected(true) keeps that
// snapshot. RestoreGeometry therefore puts back 1, 2, 3, 4 although X, Width and Y changed
// afterwards.
TEST_F(ObjectRecTest, SelectingTakesASnapshotThatRestoreGeometryPutsBack) {
    PlainObject object;
    object.X = 1;
    object.Y = 2;
    object.Width = 3;
    object.Height = 4;
    object.RestoreGeometry(); // not selected: nothing to restore
    object.SetSelected(true);
    object.X = 10;
    object.Width = 30;
    object.SetSelected(true); // already selected: the snapshot stays
    object.Y = 20;
    object.RestoreGeometry();
    EXPECT_EQ(object.X, 1.0);
    EXPECT_EQ(object.Y, 2.0);
    EXPECT_EQ(object.Width, 3.0);
    EXPECT_EQ(object.Height, 4.0);
    // Once deselected there is nothing to restore, so the new X stays.
    object.SetSelected(false);
    object.X = 9;
    object.RestoreGeometry();
    EXPECT_EQ(object.X, 9.0);
}

TEST_F(ObjectRecTest, BoundsGrowToEnclose) {
    PlainObject object;
    object.X = 10;
    object.Y = 20;
    object.Width = 5;
    object.Height = 6;
    // Right and Bottom are X + Width and Y + Height, here 15 and 26.
    BoundsRect bounds = object.GetBounds();
    EXPECT_EQ(bounds.Right, 15.0);
    EXPECT_EQ(bounds.Bottom, 26.0);
    PlainObject other;
    other.X = 2;
    other.Y = 22;
    other.Width = 30;
    other.Height = 1;
    // Bounds only grow: Left falls to 2 and Right rises to 2 + 30 = 32, while Top 20 and Bottom 26
    // already enclose the other object's span of 22 to 23.
    other.ExtendBounds(bounds);
    EXPECT_EQ(bounds.Left, 2.0);
    EXPECT_EQ(bounds.Top, 20.0);
    EXPECT_EQ(bounds.Right, 32.0);
    EXPECT_EQ(bounds.Bottom, 26.0);
}

TEST_F(ObjectRecTest, CloneCopiesTheBaseFieldsAndScaleStretchesThem) {
    PlainObject object;
    object.X = 10;
    object.Y = 20;
    object.Width = 5;
    object.Height = 6;
    object.Condition = u"A = \"1\"";
    object.Color = 77;
    object.AspectRatio = 0.5;
    object.Selected = true;
    std::unique_ptr<ObjectRec> copy = object.Clone();
    EXPECT_EQ(copy->X, 10.0);
    EXPECT_EQ(copy->Condition, u"A = \"1\"");
    EXPECT_EQ(copy->Color, 77);
    EXPECT_EQ(copy->AspectRatio, 0.5);
    EXPECT_TRUE(copy->Selected);
    // Scale multiplies X and Width by the first factor and Y and Height by the second: 10 and 5 by
    // 2, 20 and 6 by 3.
    copy->Scale(2, 3);
    EXPECT_EQ(copy->X, 20.0);
    EXPECT_EQ(copy->Width, 10.0);
    EXPECT_EQ(copy->Y, 60.0);
    EXPECT_EQ(copy->Height, 18.0);
}

} // namespace
} // namespace brimvale
