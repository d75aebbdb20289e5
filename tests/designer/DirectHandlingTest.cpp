// The designer canvas handled directly: sizing handles, the pointer's shapes, arrow keys, Escape,
// double clicks, zooming with the wheel, snapping while dragging, and events handled late.
#include "designer/DesignerFixture.h"
#include "designer/EventClock.h"
#include "objects/InputStringObject.h"
#include "objects/LineObject.h"
#include "objects/StringObject.h"

#include <cairo.h>
#include <gtest/gtest.h>

namespace brimvale::testing {
namespace {

using C = MenuCommand;

constexpr unsigned Escape = 0xff1b, ArrowLeft = 0xff51, ArrowUp = 0xff52, ArrowRight = 0xff53,
                   ArrowDown = 0xff54;

class DirectHandlingTest : public DesignerFixture {
  protected:
    DirectHandlingTest() { MeasureOutput().Zoom = PixelPerMillimetre; }
    ~DirectHandlingTest() override { Objects().EditPropertiesHook = savedHook; }

    // An object from (20, 10) to (60, 30) mm, which at this zoom are also its canvas pixels.
    LineObject& Box() { return Place(std::make_unique<LineObject>(0, 0), 20, 10, 41, 21); }

    // The box alone on the page of a window opened afresh, clicked, and the document unmodified.
    LineObject& SelectedBox() {
        model.reset();
        Document().Page(1).Clear();
        LineObject& box = Box();
        Open();
        Click(40, 20);
        Document().Unchanged = true;
        return box;
    }

    // The canvas pixel's colour as 0xRRGGBB.
    uint32_t Pixel(int x, int y) const {
        cairo_surface_t* surface = State().DesignCanvas->Surface();
        cairo_surface_flush(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xffffff;
    }

    // Counts the property dialogs opened, instead of opening them.
    void CountDialogs() {
        Objects().EditPropertiesHook = [this](ObjectRec& object, Ausgabe&) {
            dialogsOpened.push_back(&object);
            return true;
        };
    }

    std::vector<ObjectRec*> dialogsOpened;

  private:
    std::function<bool(ObjectRec&, Ausgabe&)> savedHook = Objects().EditPropertiesHook;
};

constexpr uint32_t HandleGreen = 0x008000;
constexpr uint32_t WhitePaper = 0xffffff;

// --- handles --------------------------------------------------------------------------------------

TEST_F(DirectHandlingTest, TheActiveObjectShowsHandlesOnlyWhileEditing) {
    Box();
    Open();
    EXPECT_EQ(Pixel(17, 20), WhitePaper); // left of the left handle's middle: paper
    Click(40, 20);
    EXPECT_EQ(Pixel(17, 20), HandleGreen); // the left handle's frame
    EXPECT_EQ(Pixel(20, 20), WhitePaper);  // its inside
    EXPECT_EQ(Pixel(63, 33), HandleGreen); // the bottom-right handle's frame
    model->Run(C::Druckvorschau);          // preview: no handles
    EXPECT_EQ(Pixel(17, 20), WhitePaper);
    model->Run(C::Druckvorschau);
    EXPECT_EQ(Pixel(17, 20), HandleGreen);
    model->Run(C::Sperre); // the view lock: no handles either
    EXPECT_EQ(Pixel(17, 20), WhitePaper);
    model->Run(C::Sperre);
    EXPECT_EQ(Pixel(17, 20), HandleGreen);
    model->Run(C::LockLinien); // a locked object shows none
    EXPECT_EQ(Pixel(17, 20), WhitePaper);
    model->Run(C::LockLinien);
    Click(90, 70); // empty paper deselects
    EXPECT_EQ(Pixel(17, 20), WhitePaper);
}

TEST_F(DirectHandlingTest, ThePointerShowsWhatAPressWouldDo) {
    Box();
    Open();
    struct Point {
        int X, Y;
        CursorShape Shape;
    };
    const Point before[] = {
        {40, 20, CursorShape::Move}, {20, 20, CursorShape::Move}, {80, 60, CursorShape::Default}};
    for (const Point& p : before) {
        model->MouseMove(p.X, p.Y, {}, At(5));
        EXPECT_EQ(view.Cursor, p.Shape) << p.X << "," << p.Y;
    }
    Click(40, 20);
    const Point after[] = {{20, 10, CursorShape::SizeNWSE}, {60, 10, CursorShape::SizeNESW},
                           {60, 20, CursorShape::SizeWE},   {40, 30, CursorShape::SizeNS},
                           {40, 20, CursorShape::Move},     {80, 60, CursorShape::Default}};
    for (const Point& p : after) {
        model->MouseMove(p.X, p.Y, {}, At(50));
        EXPECT_EQ(view.Cursor, p.Shape) << p.X << "," << p.Y;
    }
}

struct HandleDrag {
    const char* Name;
    int FromX, FromY, ToX, ToY;
    double X, Y, Width, Height;
};

TEST_F(DirectHandlingTest, DraggingAHandleResizesFromThatSide) {
    const HandleDrag cases[] = {
        {"right", 60, 20, 75, 25, 20, 10, 56, 21},
        {"left", 20, 20, 10, 0, 10, 10, 51, 21},
        {"top-left", 20, 10, 25, 15, 25, 15, 36, 16},
        {"bottom", 40, 30, 40, 70, 20, 10, 41, 61},
        {"left to its minimum", 20, 20, 90, 20, 60, 10, 1, 21},
        {"right beyond the page", 60, 20, 300, 20, 20, 10, 80, 21},
    };
    for (const HandleDrag& c : cases) {
        SCOPED_TRACE(c.Name);
        LineObject& box = SelectedBox();
        Down(c.FromX, c.FromY, {}, 100);
        EXPECT_TRUE(State().Resizing);
        EXPECT_FALSE(State().Moving);
        Move(c.ToX, c.ToY, 101); // no delay, as with Ctrl
        Up(c.ToX, c.ToY, 102);
        EXPECT_NEAR(box.X, c.X, 1e-9);
        EXPECT_NEAR(box.Y, c.Y, 1e-9);
        EXPECT_NEAR(box.Width, c.Width, 1e-9);
        EXPECT_NEAR(box.Height, c.Height, 1e-9);
        EXPECT_FALSE(Document().Unchanged);
        EXPECT_TRUE(box.IsSelected());
        model.reset();
    }
}

TEST_F(DirectHandlingTest, AHandleKeepsProportionsAndShowsTheSize) {
    LineObject& box = Place(std::make_unique<LineObject>(0, 0), 20, 10, 40, 20);
    box.AspectRatio = 0.5;
    Open();
    Click(30, 20);
    Down(59, 20, {}, 100);
    Move(79, 45, 110);
    EXPECT_NEAR(box.Width, 60, 1e-9);
    EXPECT_NEAR(box.Height, 30, 1e-9);
    EXPECT_EQ(view.Status.at(StatusPanel::Position), u"Größenänderung: x=60.0mm / y=30.0mm");
    EXPECT_EQ(view.Cursor, CursorShape::SizeWE);
    Up(79, 45, 120);
    EXPECT_EQ(view.Cursor, CursorShape::Default);
}

TEST_F(DirectHandlingTest, CtrlAndShiftKeepTheirMeaningOnAHandle) {
    LineObject& box = Box();
    Open();
    Click(40, 20);
    Down(60, 20, {.Ctrl = true}, 100); // Ctrl-drag: from the top-left corner, by factors
    Move(70, 20, 101);
    EXPECT_NEAR(box.Width, 41 * 52 / 42.0, 1e-9);
    EXPECT_DOUBLE_EQ(box.X, 20);
    Up(70, 20, 102);
    Down(20, 20, {.Shift = true}, 200); // Shift-click unselects
    EXPECT_FALSE(box.IsSelected());
}

// --- arrow keys -------------------------------------------------------------------------------------

struct NudgeCase {
    unsigned Key;
    bool Shift;
    double Dx, Dy;
};

TEST_F(DirectHandlingTest, ArrowKeysNudgeTheSelection) {
    const NudgeCase cases[] = {
        {ArrowRight, false, 0.5, 0}, {ArrowLeft, false, -0.5, 0}, {ArrowUp, false, 0, -0.5},
        {ArrowDown, false, 0, 0.5},  {ArrowRight, true, 5, 0},    {ArrowDown, true, 0, 5},
    };
    LineObject& a = Box();
    LineObject& b = Place(std::make_unique<LineObject>(0, 0), 70, 50, 10, 10);
    LineObject& other = Place(std::make_unique<LineObject>(0, 0), 5, 60, 10, 10);
    Open();
    Click(40, 20);
    Click(75, 55, {.Shift = true});
    for (const NudgeCase& c : cases) {
        SCOPED_TRACE(c.Key);
        const double ax = a.X, ay = a.Y, bx = b.X;
        Document().Unchanged = true;
        const int images = view.FullImages;
        EXPECT_TRUE(model->KeyDown(c.Key, {.Shift = c.Shift}));
        EXPECT_NEAR(a.X - ax, c.Dx, 1e-9);
        EXPECT_NEAR(a.Y - ay, c.Dy, 1e-9);
        EXPECT_NEAR(b.X - bx, c.Dx, 1e-9);
        EXPECT_FALSE(Document().Unchanged);
        EXPECT_GT(view.FullImages, images);
    }
    EXPECT_DOUBLE_EQ(other.X, 5);
    // Ctrl and Alt with an arrow are not the canvas's.
    EXPECT_FALSE(model->KeyDown(ArrowRight, {.Ctrl = true}));
}

TEST_F(DirectHandlingTest, NudgingStopsWhereAMoveStops) {
    LineObject& box = Place(std::make_unique<LineObject>(0, 0), 2, 78, 10, 10);
    Open();
    Click(5, 79);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(model->KeyDown(ArrowLeft, {.Shift = true}));
    EXPECT_DOUBLE_EQ(box.X, 0);
    model->KeyDown(ArrowDown, {.Shift = true});
    EXPECT_NEAR(box.Y, 79.8, 1e-9); // the top-left corner 0.2 mm inside the page
}

TEST_F(DirectHandlingTest, ArrowsWithoutSelectionAreStillConsumedButElsewhereLeftAlone) {
    Box();
    Open();
    EXPECT_TRUE(model->KeyDown(ArrowRight, {}));
    EXPECT_TRUE(Document().Unchanged);
    model->Run(C::Sperre);
    EXPECT_FALSE(model->KeyDown(ArrowRight, {}));
    model.reset();
    Place(std::make_unique<InputStringObject>(u"", u"Name", 0, 0), 10, 50, 40, 8);
    Open(true);
    Click(12, 52);
    EXPECT_FALSE(model->KeyDown(ArrowRight, {})); // in fill mode the arrows are the editor's
}

// --- Escape ------------------------------------------------------------------------------------------

TEST_F(DirectHandlingTest, EscapeLeavesAnInsertMode) {
    Open();
    model->Run(C::StringButton);
    ASSERT_EQ(State().InsertMode, 2);
    EXPECT_TRUE(model->KeyDown(Escape, {}));
    EXPECT_EQ(State().InsertMode, 0);
    EXPECT_EQ(view.Status.at(StatusPanel::Status), u"");
    EXPECT_FALSE(model->KeyDown(Escape, {})); // nothing to end
}

TEST_F(DirectHandlingTest, EscapeCancelsADragInProgress) {
    struct CancelCase {
        const char* Name;
        int FromX, FromY;
        Modifiers With;
    };
    const CancelCase cases[] = {
        {"move", 40, 20, {}}, {"Ctrl resize", 40, 20, {.Ctrl = true}}, {"handle", 20, 10, {}}};
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        LineObject& box = SelectedBox();
        Down(c.FromX, c.FromY, c.With, 1000);
        Move(c.FromX + 15, c.FromY + 12, 1300);
        ASSERT_TRUE(box.X != 20 || box.Width != 41) << "the drag did not change the object";
        EXPECT_TRUE(model->KeyDown(Escape, {}));
        EXPECT_DOUBLE_EQ(box.X, 20);
        EXPECT_DOUBLE_EQ(box.Y, 10);
        EXPECT_DOUBLE_EQ(box.Width, 41);
        EXPECT_DOUBLE_EQ(box.Height, 21);
        EXPECT_TRUE(Document().Unchanged);
        EXPECT_FALSE(State().Moving || State().Resizing);
        // The rest of the gesture does nothing.
        Move(c.FromX + 30, c.FromY + 30, 1400);
        Up(c.FromX + 30, c.FromY + 30, 1500);
        EXPECT_DOUBLE_EQ(box.X, 20);
        EXPECT_DOUBLE_EQ(box.Width, 41);
        model.reset();
    }
}

// --- double click ------------------------------------------------------------------------------------

TEST_F(DirectHandlingTest, ADoubleClickOpensThePropertyDialog) {
    LineObject& box = Box();
    Open();
    CountDialogs();
    Down(40, 20, {}, 0);
    Up(40, 20, 50);
    Down(40, 20, {}, 150);
    model->DoubleClick(40, 20, MouseButton::Left, {});
    ASSERT_EQ(dialogsOpened.size(), 1u);
    EXPECT_EQ(dialogsOpened[0], &box);
    EXPECT_FALSE(State().Moving);
    EXPECT_FALSE(Document().Unchanged);
    Up(40, 20, 5000);
    EXPECT_DOUBLE_EQ(box.X, 20);

    model->DoubleClick(90, 70, MouseButton::Left, {}); // on paper: nothing
    model->Run(C::Sperre);
    model->DoubleClick(40, 20, MouseButton::Left, {}); // locked view: nothing
    EXPECT_EQ(dialogsOpened.size(), 1u);
}

TEST_F(DirectHandlingTest, ADoubleClickInFillModeOpensNoDialog) {
    Place(std::make_unique<InputStringObject>(u"", u"Name", 0, 0), 10, 50, 40, 8);
    Open(true);
    CountDialogs();
    Click(12, 52);
    model->DoubleClick(12, 52, MouseButton::Left, {});
    EXPECT_TRUE(dialogsOpened.empty());
}

// --- zoom ----------------------------------------------------------------------------------------------

TEST_F(DirectHandlingTest, CtrlWheelZoomsAroundThePointerAndCtrlZeroResets) {
    MeasureOutput().Zoom = 1;
    Document().PageWidth = 210;
    Document().PageHeight = 297; // 595 x 842 pixels at zoom 1
    Open();
    view.Viewport = {100, 50, 400, 300};
    EXPECT_EQ(view.Status.at(StatusPanel::Zoom), u"Zoom 100%");
    EXPECT_FALSE(model->Wheel(200, 150, 1, {})); // without Ctrl the scroll area's
    EXPECT_DOUBLE_EQ(MeasureOutput().Zoom, 1);

    EXPECT_TRUE(model->Wheel(200, 150, 1, {.Ctrl = true}));
    EXPECT_DOUBLE_EQ(MeasureOutput().Zoom, 1.5);
    EXPECT_EQ(view.Status.at(StatusPanel::Zoom), u"Zoom 150%");
    EXPECT_EQ(model->CanvasWidth(), 893);
    // Canvas point (200, 150) was 100 pixels right of the view's left edge and 100 below its top,
    // and stays there: it is now at (300, 225), so the view starts at (200, 125).
    ASSERT_FALSE(view.ScrollRequests.empty());
    EXPECT_EQ(view.ScrollRequests.back(), (std::pair<int, int>{200, 125}));

    EXPECT_TRUE(model->KeyDown(0x30, {.Ctrl = true}));
    EXPECT_DOUBLE_EQ(MeasureOutput().Zoom, 1);
    EXPECT_EQ(view.Status.at(StatusPanel::Zoom), u"Zoom 100%");
    EXPECT_EQ(model->CanvasWidth(), 595);
}

TEST_F(DirectHandlingTest, CtrlWheelZoomsWithinTheLimitsOfTheZoomCommands) {
    // A narrow strip as high as A4 keeps the enlarged images small: its height sets the limits.
    MeasureOutput().Zoom = 1;
    Document().PageWidth = 5;
    Document().PageHeight = 297;
    Open();
    view.Viewport = {0, 0, 400, 300};
    // In as far as a zoom-in click goes: seven steps of 1.5 from zoom 1.
    EXPECT_TRUE(model->Wheel(2, 100, 20, {.Ctrl = true}));
    EXPECT_NEAR(MeasureOutput().Zoom, std::pow(1.5, 7), 1e-9);
    EXPECT_EQ(view.Status.at(StatusPanel::Zoom), u"Zoom 1709%");
    // Out as the zoom-out command goes, while the page is taller than the view: 842 pixels at
    // zoom 1, 374 at 1.5^-2, 249 at 1.5^-3.
    EXPECT_TRUE(model->Wheel(2, 100, -20, {.Ctrl = true}));
    EXPECT_NEAR(MeasureOutput().Zoom, std::pow(1.5, -3), 1e-9);
}

// --- dragging ------------------------------------------------------------------------------------------

TEST_F(DirectHandlingTest, WithSnappingADragKeepsToTheGridAtEveryStep) {
    Document().SnapToGrid = true;
    Document().GridX = 5;
    Document().GridY = 4;
    LineObject& box = Place(std::make_unique<LineObject>(0, 0), 20, 12, 10, 10);
    Open();
    Down(25, 15, {}, 0);
    const int steps[][2] = {{26, 16}, {27, 17}, {29, 18}, {33, 21}, {36, 24}, {41, 30}};
    double lastX = box.X;
    bool moved = false;
    for (const auto& step : steps) {
        Move(step[0], step[1], 300);
        EXPECT_NEAR(std::remainder(box.X, 5), 0, 1e-9) << box.X;
        EXPECT_NEAR(std::remainder(box.Y, 4), 0, 1e-9) << box.Y;
        moved = moved || box.X != lastX;
        lastX = box.X;
    }
    EXPECT_TRUE(moved);
    // The pointer went 16 mm right and 15 down: the corner is on the grid point nearest to 36, 27.
    EXPECT_DOUBLE_EQ(box.X, 35);
    EXPECT_DOUBLE_EQ(box.Y, 28);
    Up(41, 30, 400);
    EXPECT_DOUBLE_EQ(box.X, 35);
}

TEST_F(DirectHandlingTest, MotionsStampedAfterTheDelayMoveEvenWhenHandledLate) {
    LineObject& box = Box();
    Open();
    // The window stalled: the press and the motions queued behind it are handled within two
    // milliseconds, five seconds late, but their own stamps lie 250 and 300 ms apart.
    EventClock clock;
    const Clock::time_point handled = Start + std::chrono::seconds(5);
    model->MouseDown(40, 20, MouseButton::Left, {}, clock.At(7000, handled));
    model->MouseMove(45, 22, {}, clock.At(7250, handled + std::chrono::milliseconds(1)));
    model->MouseMove(50, 25, {}, clock.At(7300, handled + std::chrono::milliseconds(2)));
    model->MouseUp(50, 25, MouseButton::Left, {}, clock.At(7310, handled + std::chrono::milliseconds(2)));
    EXPECT_DOUBLE_EQ(box.X, 30);
    EXPECT_DOUBLE_EQ(box.Y, 15);
}

} // namespace
} // namespace brimvale::testing
