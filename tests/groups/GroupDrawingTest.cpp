/*
 * Tests how a group draws members that need more height than stored. ProbeObject members report a
 * chosen growth and record into a shared ProbeLog where they were drawn, so each test builds a
 * group, calls Draw or MeasureHeight, and compares the logged millimetre positions with the
 * expected shifts. The fixture draws in printing mode with field resizing on, the one combination
 * in which growth moves anything, and the parameter suites turn each part off to show that. Later
 * tests cover nested groups, a failed condition, fitting and framing in the designer, and passing
 * publish and refresh calls on to members.
 */
#include "calls/Library.h"
#include "document/ObjectModule.h"
#include "document/ZeugnisFormular.h"
#include "groups/ProbeObject.h"
#include "objects/GroupObject.h"
#include "objects/StringObject.h"
#include "objects/TextObject.h"
#include "support/FakeHost.h"
#include "textblock/RecordingAusgabe.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace brimvale {
namespace {

using testing::DrawnProbe;
using testing::ProbeLog;
using testing::ProbeObject;
using testing::RecordingAusgabe;

class GroupDrawingTest : public ::testing::Test {
  protected:
    // Draw reads both settings, so a test that needs another mode overwrites them before it draws.
    GroupDrawingTest() {
        Objects().OutputMode = OutputPrinting;
        CurrentDocument().DoFieldResize = true;
    }

    // Growth is how many millimetres beyond its height the probe asks for when measured. The list
    // owns the probe, and the reference is returned only for further setup.
    ProbeObject& Add(ObjektListe& list, const std::string& name, double x, double y, double width,
                     double height, double growth = 0) {
        return static_cast<ProbeObject&>(
            list.Add(std::make_unique<ProbeObject>(name, x, y, width, height, log, growth)));
    }
    GroupObject& AddGroup(ObjektListe& list, double x, double y) {
        return static_cast<GroupObject&>(list.Add(std::make_unique<GroupObject>(x, y, x, y)));
    }
    // A missing probe counts as a test failure, not a crash: a shared default probe comes back so
    // the expectations that follow still run.
    const DrawnProbe& Drawn(const std::string& name) {
        const DrawnProbe* probe = log->Find(name);
        if (!probe) {
            ADD_FAILURE() << name << " was not drawn";
            static const DrawnProbe none{};
            return none;
        }
        return *probe;
    }

    Library library;
    testing::FakeHost host;
    RecordingAusgabe output;
    // Every probe the fixture adds holds this same log, so draws and measures inside nested groups
    // land in one list.
    std::shared_ptr<ProbeLog> log = std::make_shared<ProbeLog>();
};

// A (y 0, height 10) needs 16 mm; B starts below it, the frame C ends where A ends, D starts
// beside A and ends below it.
struct GrowthCase {
    const char* Name;
    uint8_t OutputMode;
    bool FieldResize;
    // By and Dy are the drawn y of B and D inside the group, and Ch is the drawn height of C.
    double By, Ch, Dy;
};

class GroupGrowth : public GroupDrawingTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(GroupGrowth, MembersBelowAGrowingMemberMoveDownOnlyWhenPrintingWithTheSwitch) {
    const GrowthCase& c = GetParam();
    Objects().OutputMode = c.OutputMode;
    CurrentDocument().DoFieldResize = c.FieldResize;
    GroupObject group(50, 100, 150, 150);
    Add(group.Mitglieder, "A", 0, 0, 40, 10, 6);
    Add(group.Mitglieder, "B", 0, 12, 40, 5);
    Add(group.Mitglieder, "C", 0, 0, 45, 10);
    Add(group.Mitglieder, "D", 42, 5, 10, 10);
    // The offsets of 5 and 7 mm are added to the group's 50 and 100, which puts A at 55, 107.
    group.Draw(output, output.MmToDev(5), output.MmToDev(7));

    ASSERT_EQ(log->Drawn.size(), 4u);
    EXPECT_EQ(log->Drawn[0].Name, "A");
    EXPECT_EQ(log->Drawn[3].Name, "D");
    EXPECT_NEAR(Drawn("A").X, 55, 1e-9);
    EXPECT_NEAR(Drawn("A").Y, 107, 1e-9);
    EXPECT_DOUBLE_EQ(Drawn("A").Height, 10);
    // With the switch, B moves from 12 to 18 by A's 6 mm, and C stretches to 16 because it ends
    // where A ends. D stays at 5 because it starts beside A, not below it.
    EXPECT_NEAR(Drawn("B").Y, 107 + c.By, 1e-9);
    EXPECT_DOUBLE_EQ(Drawn("C").Height, c.Ch);
    EXPECT_NEAR(Drawn("D").Y, 107 + c.Dy, 1e-9);
    // Printing worked on copies: the members keep their stored places.
    EXPECT_DOUBLE_EQ(group.Mitglieder[1].Y, 12);
    EXPECT_DOUBLE_EQ(group.Mitglieder[2].Height, 10);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, GroupGrowth,
    ::testing::Values(GrowthCase{"PrintingWithTheSwitch", OutputPrinting, true, 18, 16, 5},
                      GrowthCase{"PrintingWithoutTheSwitch", OutputPrinting, false, 12, 10, 5},
                      GrowthCase{"Designer", OutputDesigner, true, 12, 10, 5},
                      GrowthCase{"Preview", OutputPreview, true, 12, 10, 5}),
    [](const ::testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.Name); });

// Positions closer than 0.0001 mm count as equal; a growth that small is none.
struct ToleranceCase {
    const char* Name;
    double Growth;
    double OtherY, OtherHeight;
    double DrawnY, DrawnHeight;
};

class GroupGrowthTolerance : public GroupDrawingTest, public ::testing::WithParamInterface<ToleranceCase> {};

TEST_P(GroupGrowthTolerance, ComparesPositionsWithinATenThousandthOfAMillimetre) {
    const ToleranceCase& c = GetParam();
    GroupObject group(0, 0, 0, 0);
    // A spans 10 to 20 and grows by c.Growth. P sits at x 50, so only its vertical relation to A's
    // bottom at 20 decides what happens to it.
    Add(group.Mitglieder, "A", 0, 10, 40, 10, c.Growth);
    Add(group.Mitglieder, "P", 50, c.OtherY, 10, c.OtherHeight);
    group.Draw(output, 0, 0);
    EXPECT_NEAR(Drawn("P").Y, c.DrawnY, 1e-9);
    EXPECT_NEAR(Drawn("P").Height, c.DrawnHeight, 1e-9);
}

// For example, 5 + 15.00009 ends 0.00009 below 20, which is within the tolerance, so P frames A
// and grows by 6 to 21.00009. An end of 20.0002 is outside it, so P neither grows nor moves, since
// it starts above 20.
INSTANTIATE_TEST_SUITE_P(
    Edges, GroupGrowthTolerance,
    ::testing::Values(ToleranceCase{"EndingJustBelowTheBottomGrowsAlong", 6, 5, 15.00009, 5, 21.00009},
                      ToleranceCase{"EndingClearlyBelowIsNoFrame", 6, 5, 15.0002, 5, 15.0002},
                      ToleranceCase{"StartingJustAboveTheBottomIsPushed", 6, 19.99991, 5, 25.99991, 5},
                      ToleranceCase{"StartingClearlyAboveTheBottomStays", 6, 19.9998, 5, 19.9998, 5},
                      ToleranceCase{"ATinyGrowthIsNone", 0.00009, 20, 5, 20, 5},
                      ToleranceCase{"AShrinkingMemberPullsUp", -2, 20, 5, 18, 5},
                      ToleranceCase{"AMemberAboveIsLeftAlone", 6, 0, 5, 0, 5}),
    [](const ::testing::TestParamInfo<ToleranceCase>& info) { return std::string(info.param.Name); });

TEST_F(GroupDrawingTest, GrowthAddsUpDownTheGroup) {
    GroupObject group(0, 0, 0, 0);
    // A grows by 6 and B by 4. B is pushed to 18 by A alone, and E, below both, is pushed by 6 + 4
    // = 10 to 30.
    Add(group.Mitglieder, "A", 0, 0, 40, 10, 6);
    Add(group.Mitglieder, "B", 0, 12, 40, 5, 4);
    Add(group.Mitglieder, "E", 0, 20, 40, 5);
    // Beside B, starting where B starts: A pushes it, B does not.
    Add(group.Mitglieder, "F", 45, 12, 10, 20);
    const double height = group.Draw(output, 0, 0);
    EXPECT_NEAR(Drawn("B").Y, 18, 1e-9);
    EXPECT_NEAR(Drawn("E").Y, 30, 1e-9);
    EXPECT_NEAR(Drawn("F").Y, 18, 1e-9);
    // The lowest bottom as drawn: E ends at 35, F at 38.
    EXPECT_NEAR(height, 38, 1e-9);
}

TEST_F(GroupDrawingTest, AGrowingTextBlockPushesTheTextLineBelowIt) {
    GroupObject group(20, 30, 0, 0);
    auto& block = static_cast<TextObject&>(group.Mitglieder.Add(
        std::make_unique<TextObject>(u"eins zwei drei vier fünf sechs sieben acht neun zehn", 0, 0)));
    block.Width = 30;
    block.Height = 10;
    block.LineSpacing = 5;
    auto& below = static_cast<StringObject&>(
        group.Mitglieder.Add(std::make_unique<StringObject>(u"Unterschrift", 0, 12)));
    below.Width = 40;
    below.Height = 5;
    // This is the extra height the text needs at 30 mm width beyond its stored 10 mm. The
    // assertion makes sure the push is large enough to tell apart from B's stored place.
    const double grown = block.MeasureHeight(output) - block.Height;
    ASSERT_GT(grown, 10);

    group.Draw(output, 0, 0);
    const auto texts = output.Of("Text");
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back().Text, u"Unterschrift");
    // The group's 30 mm plus B's stored 12 plus the growth, in device units.
    EXPECT_NEAR(texts.back().Y1, output.MmToDev(30 + 12 + grown), 1e-6);
    EXPECT_DOUBLE_EQ(below.Y, 12);
    EXPECT_DOUBLE_EQ(block.Height, 10);
}

TEST_F(GroupDrawingTest, AMemberBelowANestedGroupMovesByAllThatTheNestedGroupGrows) {
    GroupObject group(0, 0, 0, 0);
    GroupObject& nested = AddGroup(group.Mitglieder, 0, 0);
    Add(nested.Mitglieder, "A", 0, 0, 40, 10, 6);
    Add(nested.Mitglieder, "B", 0, 12, 40, 5);
    // FitToMembers makes the nested group end at B's bottom, 17, so M at 19 starts below it.
    nested.FitToMembers();
    Add(group.Mitglieder, "M", 0, 19, 40, 5);
    // M is pushed by 6 mm to 25 and ends at 30, which is the group's measured height.
    EXPECT_NEAR(group.MeasureHeight(output), 30, 1e-9);
    group.Draw(output, 0, 0);
    EXPECT_NEAR(Drawn("B").Y, 18, 1e-9);
    // B now ends at 23 instead of 17: M moves by those 6 mm and keeps clear of it.
    EXPECT_NEAR(Drawn("M").Y, 25, 1e-9);
}

TEST_F(GroupDrawingTest, AnEmptyNestedGroupKeepingAStoredHeightMovesNothing) {
    GroupObject group(0, 0, 0, 0);
    // The empty group keeps its stored box but reports no growth, so M, starting below its stored
    // end at 5, stays where it is.
    group.Mitglieder.Add(std::make_unique<GroupObject>(0, 0, 40, 5));
    Add(group.Mitglieder, "M", 0, 6, 40, 5);
    group.Draw(output, 0, 0);
    EXPECT_NEAR(Drawn("M").Y, 6, 1e-9);
}

TEST_F(GroupDrawingTest, NestedGroupsAreMeasuredOncePerLevel) {
    // Twelve levels, each holding a growing member and the next level below it: measuring every
    // nested group again at each level would take thousands of measures.
    GroupObject group(0, 0, 0, 0);
    GroupObject* level = &group;
    for (int depth = 0; depth < 12; ++depth) {
        Add(level->Mitglieder, "L" + std::to_string(depth), 0, 0, 10, 10, 1);
        level = &AddGroup(level->Mitglieder, 0, 12);
    }
    group.Draw(output, 0, 0);
    EXPECT_EQ(log->Drawn.size(), 12u);
    // The bound allows about 33 measures per level, which repeated measuring of every deeper level
    // would far exceed.
    EXPECT_LT(log->Measures, 400);
}

TEST_F(GroupDrawingTest, AGroupWhoseConditionFailsDrawsNothingButAnswersItsHeight) {
    GroupObject group(0, 0, 0, 0);
    group.Condition = u"Klasse = \"5a\"";
    Add(group.Mitglieder, "A", 0, 5, 40, 10, 6);
    // The height is still the drawn one: A starts at 5 and needs 10 + 6 mm, so 21. Yet no probe is
    // drawn and the output gets no call.
    EXPECT_NEAR(group.Draw(output, 0, 0), 21, 1e-9);
    EXPECT_TRUE(log->Drawn.empty());
    EXPECT_TRUE(output.Calls.empty());
}

TEST_F(GroupDrawingTest, DrawingFitsTheGroupToItsMembersAndFramesItWhenSelectedInTheDesigner) {
    Objects().OutputMode = OutputDesigner;
    GroupObject group(10, 20, 110, 120);
    Add(group.Mitglieder, "A", 0, 0, 40, 10);
    Add(group.Mitglieder, "B", 5, 12, 30, 8);
    group.SetSelected(true);
    // The designer fits the stored box to the members: the width 40 comes from A, since B ends at
    // 5 + 30 = 35, and the height 20 from B at 12 + 8.
    EXPECT_DOUBLE_EQ(group.Draw(output, 0, 0), 20);
    EXPECT_DOUBLE_EQ(group.Width, 40);
    EXPECT_DOUBLE_EQ(group.Height, 20);
    const auto frames = output.Of("Rect");
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_DOUBLE_EQ(frames[0].X1, output.MmToDev(10));
    // The frame's bottom is the last device pixel of the fitted 20 mm: top plus height minus one.
    EXPECT_DOUBLE_EQ(frames[0].Y2, output.MmToDev(20) + output.MmToDev(20) - 1);
}

TEST_F(GroupDrawingTest, AnEmptyGroupDrawsOnlyItsFrame) {
    Objects().OutputMode = OutputDesigner;
    GroupObject group(10, 20, 50, 60);
    group.SetSelected(true);
    // With no members the height is 0. Only the selection frame is drawn.
    EXPECT_DOUBLE_EQ(group.Draw(output, 0, 0), 0);
    EXPECT_EQ(output.Calls.size(), 1u);
    EXPECT_EQ(output.Calls[0].Kind, "Rect");
}

TEST_F(GroupDrawingTest, ForwardsPublishingAndRefreshingToEveryMemberInOrder) {
    GroupObject group(0, 0, 0, 0);
    Add(group.Mitglieder, "A", 0, 0, 1, 1);
    GroupObject& nested = AddGroup(group.Mitglieder, 0, 0);
    Add(nested.Mitglieder, "B", 0, 0, 1, 1);
    Add(group.Mitglieder, "C", 0, 0, 1, 1);
    group.PublishValues();
    group.RefreshFromData();
    // The nested group's member is reached at the nested group's place in the list, and the
    // publish pass ends before the refresh pass starts.
    EXPECT_EQ(log->Calls, (std::vector<std::string>{"Publish A", "Publish B", "Publish C", "Refresh A",
                                                    "Refresh B", "Refresh C"}));
}

} // namespace
} // namespace brimvale
