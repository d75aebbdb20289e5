#include "objects/LineObject.h"
#include "objects/StringObject.h"
#include "print/DrawnExtents.h"
#include "print/ExtentProbe.h"
#include "print/PageDrawing.h"
#include "print/PrintFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace brimvale {
namespace {

using testing::RecordingOutput;

// At zoom 1 the probe adds two pixels and one device unit of antialiasing to every side.
constexpr double Edge = 3.0;

struct ProbeCase {
    const char* Name;
    std::function<void(Ausgabe&)> Draw;
    bool Drew;
    BoundsRect Extent;
};

TEST(ExtentProbeTest, CoversWhatEachOperationCanReach) {
    const FontInfo font{u"Arial", 10, 0, 0};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ProbeCase cases[] = {
        {"nothing", [](Ausgabe&) {}, false, {}},
        {"fill",
         [](Ausgabe& o) { o.Fill(0, 10, 20, 30, 40); },
         true,
         {10 - Edge, 20 - Edge, 30 + Edge, 40 + Edge}},
        // A pen of 6 reaches 3 beyond the line on either side; thinner pens are drawn 1 wide.
        {"thick line",
         [](Ausgabe& o) { o.Line(0, 50, 10, 20, 10, 6); },
         true,
         {20 - 3 - Edge, 10 - 3 - Edge, 50 + 3 + Edge, 10 + 3 + Edge}},
        {"hairline rectangle",
         [](Ausgabe& o) { o.Rect(0, 10, 10, 20, 20, 0); },
         true,
         {10 - 0.5 - Edge, 10 - 0.5 - Edge, 20 + 0.5 + Edge, 20 + 0.5 + Edge}},
        // A clipped text stays inside its clip; an unclipped one gets its measured box and a whole
        // font size around it (RecordingOutput measures 0.5 x size per letter, 1.2 x size high).
        {"clipped text",
         [&](Ausgabe& o) { o.Text(true, u"abcdef", 5, 5, font, 0, 0, 12, 9); },
         true,
         {-Edge, -Edge, 12 + Edge, 9 + Edge}},
        {"unclipped text",
         [&](Ausgabe& o) { o.Text(false, u"abcd", 100, 50, font, 0, 0, 1, 1); },
         true,
         {100 - 10 - Edge, 50 - 10 - Edge, 100 + 20 + 10 + Edge, 50 + 12 + 10 + Edge}},
        {"picture",
         [](Ausgabe& o) { o.DrawImage(nullptr, 1, 2, 3, 4); },
         true,
         {1 - 1 - Edge, 2 - 1 - Edge, 3 + 1 + Edge, 4 + 1 + Edge}},
        {"two operations together",
         [](Ausgabe& o) {
             o.Fill(0, 10, 10, 20, 20);
             o.Fill(0, 100, 5, 110, 15);
         },
         true,
         {10 - Edge, 5 - Edge, 110 + Edge, 20 + Edge}},
        // What a suppressed output does not draw is not covered either.
        {"suppressed",
         [](Ausgabe& o) {
             o.Suppress = true;
             o.Fill(0, 10, 10, 20, 20);
             o.Suppress = false;
         },
         false,
         {}},
        // Geometry that is not a number could be anywhere.
        {"not a number",
         [&](Ausgabe& o) { o.Line(0, nan, 0, 10, 10, 1); },
         true,
         {-DeviceCap, 0 - 0.5 - Edge, DeviceCap, 10 + 0.5 + Edge}},
        // Nor could anything beyond the device's coordinates be seen.
        {"infinite",
         [&](Ausgabe& o) { o.Fill(0, -inf, 5, 10, inf); },
         true,
         {-DeviceCap, 5 - Edge, 10 + Edge, DeviceCap}},
    };
    for (const ProbeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        RecordingOutput target;
        ExtentProbe probe(target);
        c.Draw(probe);
        EXPECT_EQ(probe.Drew(), c.Drew);
        if (!c.Drew) continue;
        EXPECT_DOUBLE_EQ(probe.Extent().Left, c.Extent.Left);
        EXPECT_DOUBLE_EQ(probe.Extent().Top, c.Extent.Top);
        EXPECT_DOUBLE_EQ(probe.Extent().Right, c.Extent.Right);
        EXPECT_DOUBLE_EQ(probe.Extent().Bottom, c.Extent.Bottom);
        EXPECT_FALSE(target.Suppress);
    }
}

TEST(ExtentProbeTest, PassesEveryOperationOnAsItCame) {
    RecordingOutput direct, behind;
    ExtentProbe probe(behind);
    const FontInfo font{u"Arial", 10, 0, 255};
    for (Ausgabe* output : {static_cast<Ausgabe*>(&direct), static_cast<Ausgabe*>(&probe)}) {
        output->Text(true, u"Name", 1, 2, font, 0, 0, 50, 10);
        output->Text(false, u"Name", 1, 2, font, 0, 0, 0, 0);
        output->Rect(7, 1, 2, 3, 4, 0.5);
        output->Line(8, 1, 2, 3, 4, 2);
        output->Fill(9, 1, 2, 3, 4);
        output->DrawImage(nullptr, 1, 2, 3, 4);
    }
    EXPECT_EQ(*behind.Log, *direct.Log);
    double width = 0, height = 0;
    probe.TextAusmessen(u"abcd", width, height, font);
    EXPECT_DOUBLE_EQ(width, 20);
    EXPECT_DOUBLE_EQ(height, 12);
}

class DrawnExtentsTest : public testing::PrintFixture {
  protected:
    // A page with a label at the left and a line at the right, both noted by a full drawing.
    void SetUp() override {
        if (document.PageCount < 1) document.PageCount = 1;
        label =
            &static_cast<StringObject&>(document.Page(1).Add(std::make_unique<StringObject>(u"Name", 0, 0)));
        label->X = 10;
        label->Y = 10;
        label->Width = 20;
        label->Height = 8;
        line = &static_cast<LineObject&>(document.Page(1).Add(std::make_unique<LineObject>(0, 0)));
        line->X = 100;
        line->Y = 10;
        line->Width = 50;
        line->Height = 5;
        DrawPage(document, output, 1, extents, nullptr);
    }
    // A rectangle (device units) around the label, far from the line.
    BoundsRect NearLabel() const {
        return {output.MmToDev(5), output.MmToDev(5), output.MmToDev(35), output.MmToDev(20)};
    }

    RecordingOutput output;
    DrawnExtents extents;
    StringObject* label = nullptr;
    LineObject* line = nullptr;
};

TEST_F(DrawnExtentsTest, ARepaintDrawsOnlyTheObjectsThatReachIntoIt) {
    EXPECT_EQ(extents.Count(), 2u);
    EXPECT_FALSE(extents.Misses(*label, NearLabel()));
    EXPECT_TRUE(extents.Misses(*line, NearLabel()));
    output.Log->clear();
    const BoundsRect area = NearLabel();
    DrawPage(document, output, 1, extents, &area);
    ASSERT_EQ(output.Log->size(), 1u);
    EXPECT_EQ(output.Log->front().rfind("Text clip \"Name\"", 0), 0u) << output.Log->front();
}

TEST_F(DrawnExtentsTest, AnObjectThatChangedIsDrawnWhereverItWas) {
    // Moved, resized or (de)selected since it was noted: its note no longer says where it draws.
    const std::function<void()> changes[] = {
        [&] { line->X += 0.001; },
        [&] { line->Width = 10; },
        [&] { line->Height = 6; },
        [&] { line->SetSelected(true); },
    };
    for (const auto& change : changes) {
        extents.Clear();
        line->X = 100;
        line->Width = 50;
        line->Height = 5;
        line->SetSelected(false);
        DrawPage(document, output, 1, extents, nullptr);
        ASSERT_TRUE(extents.Misses(*line, NearLabel()));
        change();
        EXPECT_FALSE(extents.Misses(*line, NearLabel()));
        BoundsRect area = NearLabel();
        const std::vector<const ObjectRec*> changed = extents.Changed(document.Page(1), area);
        ASSERT_EQ(changed.size(), 1u);
        EXPECT_EQ(changed[0], line);
        // What it covered before is added to the area to repaint.
        EXPECT_GT(area.Right, output.MmToDev(150));
    }
}

TEST_F(DrawnExtentsTest, AnotherScaleOrPageForgetsTheNotes) {
    extents.Begin(document, output, 1);
    EXPECT_EQ(extents.Count(), 2u);
    output.Zoom = 2;
    extents.Begin(document, output, 1);
    EXPECT_EQ(extents.Count(), 0u);
    EXPECT_FALSE(extents.Misses(*line, NearLabel()));
    output.Zoom = 1;
    DrawPage(document, output, 1, extents, nullptr);
    EXPECT_EQ(extents.Count(), 2u);
    extents.Begin(document, output, 2);
    EXPECT_EQ(extents.Count(), 0u);
}

TEST_F(DrawnExtentsTest, ASuppressedDrawingNotesNothing) {
    output.Log->clear();
    output.Suppress = true;
    DrawPage(document, output, 1, extents, nullptr);
    EXPECT_EQ(extents.Count(), 0u);
    EXPECT_TRUE(output.Log->empty());
    // A repaint after it draws every object again.
    output.Suppress = false;
    const BoundsRect area = NearLabel();
    DrawPage(document, output, 1, extents, &area);
    EXPECT_EQ(output.Log->size(), 2u);
}

} // namespace
} // namespace brimvale
