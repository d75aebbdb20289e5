#include "calls/Library.h"
#include "designer/EventClock.h"
#include "designer/SelectionHandles.h"
#include "drawing/CairoAusgabe.h"
#include "objects/GroupObject.h"
#include "objects/LineObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brimvale::testing {
namespace {

// --- resizing by a handle ----------------------------------------------------------------------------

struct HandleCase {
    const char* Name;
    Handle Which;
    double Dx, Dy;
    double AspectRatio;
    BoundsRect Expected;
};

TEST(SelectionHandlesTest, AHandleMovesItsSidesAndTheOppositeSidesStay) {
    // An object from (20, 10) to (60, 30) on a page of 100 x 80 mm.
    const BoundsRect start{20, 10, 60, 30};
    const PageSize page{100, 80};
    const HandleCase cases[] = {
        {"right wider", Handle::Right, 15, 7, -1, {20, 10, 75, 30}},
        {"left wider, the right edge stays", Handle::Left, -5, 3, -1, {15, 10, 60, 30}},
        {"top higher", Handle::Top, 9, -4, -1, {20, 6, 60, 30}},
        {"bottom lower", Handle::Bottom, 0, 12.5, -1, {20, 10, 60, 42.5}},
        {"top-left corner", Handle::TopLeft, 10, 5, -1, {30, 15, 60, 30}},
        {"bottom-right corner", Handle::BottomRight, -10, -5, -1, {20, 10, 50, 25}},
        {"top-right corner", Handle::TopRight, 4, -2, -1, {20, 8, 64, 30}},
        {"bottom-left corner", Handle::BottomLeft, -4, 2, -1, {16, 10, 60, 32}},
        {"left stops 1 mm before the right edge", Handle::Left, 100, 0, -1, {59, 10, 60, 30}},
        {"top stops 1 mm before the bottom", Handle::Top, 0, 50, -1, {20, 29, 60, 30}},
        {"right stops at the page edge", Handle::Right, 100, 0, -1, {20, 10, 100, 30}},
        {"left stops at the page edge", Handle::Left, -100, 0, -1, {0, 10, 60, 30}},
        {"bottom stops at the page edge", Handle::Bottom, 0, 100, -1, {20, 10, 60, 80}},
        // Proportional (height = width / 2): the width leads, on the top and bottom handles the
        // height; the anchored sides stay.
        {"proportions on the right", Handle::Right, 20, 50, 0.5, {20, 10, 80, 40}},
        {"proportions on the top-left corner", Handle::TopLeft, 10, 0, 0.5, {30, 15, 60, 30}},
        {"proportions on the bottom", Handle::Bottom, 0, 10, 0.5, {20, 10, 80, 40}},
        {"proportions within the page", Handle::BottomRight, 200, 0, 0.5, {20, 10, 100, 50}},
        {"proportions within the page's height", Handle::Bottom, 0, 200, 0.5, {20, 10, 100, 50}},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const BoundsRect r = ResizeByHandle(start, c.Which, c.Dx, c.Dy, c.AspectRatio, page);
        EXPECT_NEAR(r.Left, c.Expected.Left, 1e-9);
        EXPECT_NEAR(r.Top, c.Expected.Top, 1e-9);
        EXPECT_NEAR(r.Right, c.Expected.Right, 1e-9);
        EXPECT_NEAR(r.Bottom, c.Expected.Bottom, 1e-9);
    }
}

TEST(SelectionHandlesTest, AnObjectBeyondThePageDoesNotShrinkBecauseOfIt) {
    // Already reaching past the right edge: dragging the right handle further keeps it there.
    const BoundsRect r = ResizeByHandle({80, 10, 120, 20}, Handle::Right, 5, 0, -1, {100, 80});
    EXPECT_DOUBLE_EQ(r.Right, 120);
    EXPECT_DOUBLE_EQ(r.Left, 80);
}

// --- where the handles are -----------------------------------------------------------------------------

TEST(SelectionHandlesTest, HandlesLieOnCornersAndEdgeMiddlesAndNotOnGroups) {
    Library library; // the objects need the object module
    CairoAusgabe canvas(200, 200, 25.4 / 72.0); // a pixel per millimetre
    LineObject line(0, 0);
    line.X = 20;
    line.Y = 10;
    line.Width = 41;  // pixels 20..60
    line.Height = 21; // pixels 10..30
    struct Point {
        int X, Y;
        Handle Expected;
        CursorShape Cursor;
    };
    const Point points[] = {
        {20, 10, Handle::TopLeft, CursorShape::SizeNWSE},
        {17, 7, Handle::TopLeft, CursorShape::SizeNWSE},
        {40, 10, Handle::Top, CursorShape::SizeNS},
        {60, 10, Handle::TopRight, CursorShape::SizeNESW},
        {63, 20, Handle::Right, CursorShape::SizeWE},
        {60, 30, Handle::BottomRight, CursorShape::SizeNWSE},
        {40, 32, Handle::Bottom, CursorShape::SizeNS},
        {20, 30, Handle::BottomLeft, CursorShape::SizeNESW},
        {18, 21, Handle::Left, CursorShape::SizeWE},
        {40, 20, Handle::None, CursorShape::Default},
        {16, 10, Handle::None, CursorShape::Default},
        {30, 10, Handle::None, CursorShape::Default},
    };
    for (const Point& p : points) {
        SCOPED_TRACE(std::to_string(p.X) + "," + std::to_string(p.Y));
        EXPECT_EQ(HandleAt(line, canvas, p.X, p.Y), p.Expected);
        EXPECT_EQ(HandleCursor(p.Expected), p.Cursor);
    }
    // A side shorter than two handles has no middle handle.
    line.Width = 10;
    line.Height = 30;
    EXPECT_EQ(HandleAt(line, canvas, 24, 10), Handle::None);
    EXPECT_EQ(HandleAt(line, canvas, 20, 10), Handle::TopLeft);
    EXPECT_EQ(HandleAt(line, canvas, 20, 24), Handle::Left);
    GroupObject group(20, 10, 60, 30);
    EXPECT_EQ(HandleAt(group, canvas, 20, 10), Handle::None);
}

// --- the moments of events -------------------------------------------------------------------------------

TEST(EventClockTest, EventsKeepTheirOwnDistancesWhenHandledLate) {
    const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(2);
    EventClock clock;
    // A press stamped 1000 ms is handled only after a stall of five seconds, and the motions
    // queued behind it are handled one millisecond apart.
    const Clock::time_point press = clock.At(1000, t0 + std::chrono::seconds(5));
    EXPECT_EQ(press, t0 + std::chrono::seconds(5));
    EXPECT_EQ(clock.At(1250, press + std::chrono::milliseconds(1)) - press, std::chrono::milliseconds(250));
    EXPECT_EQ(clock.At(1300, press + std::chrono::milliseconds(2)) - press, std::chrono::milliseconds(300));
    // An event of a program has no stamp: it counts as the last moment known.
    EXPECT_EQ(clock.At(0, press + std::chrono::seconds(9)) - press, std::chrono::milliseconds(300));
    // Slightly out of order.
    EXPECT_EQ(clock.At(1290, press) - press, std::chrono::milliseconds(290));
}

TEST(EventClockTest, TheServersCounterMayWrap) {
    const Clock::time_point t0 = Clock::time_point{} + std::chrono::hours(2);
    EventClock clock;
    const Clock::time_point first = clock.At(0xffffff00u, t0);
    EXPECT_EQ(clock.At(0x00000010u, t0) - first, std::chrono::milliseconds(0x110));
    EventClock fresh;
    EXPECT_EQ(fresh.At(0, t0), t0); // nothing known yet: now
}

} // namespace
} // namespace brimvale::testing
