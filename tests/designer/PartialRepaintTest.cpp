#include "designer/DesignerFixture.h"
#include "designer/SelectionHandles.h"
#include "drawing/CairoAusgabe.h"
#include "objects/GroupObject.h"
#include "objects/LineObject.h"
#include "objects/StringObject.h"
#include "objects/TextObject.h"
#include "print/PageDrawing.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace brimvale::testing {
namespace {

// Three pixels per millimetre: fine enough for antialiased edges and thin frames to show.
constexpr double Scale = 3;

struct Point {
    double X, Y; // millimetres
};

struct DragCase {
    const char* Name;
    int Dragged; // index of the object on the page
    std::vector<Point> Path;
};

class PartialRepaintTest : public DesignerFixture {
  protected:
    PartialRepaintTest() {
        MeasureOutput().Zoom = Scale * PixelPerMillimetre;
        Document().PageWidth = 120;
        Document().PageHeight = 90;
    }

    // A page whose objects draw beyond their rectangles in several ways: a frame of thick pen,
    // a text taller than its box, a block of text, a group and a small label to drag around.
    void FillPage() {
        Document().Page(1).Clear();
        auto& frame = Place(std::make_unique<LineObject>(0, 0), 40, 10, 20, 15);
        frame.Rahmen = true;
        frame.Dicke = 6; // half of it lies outside the box
        auto& tall = Place(std::make_unique<StringObject>(u"Übergröße", 0, 0), 10, 40, 30, 2);
        tall.FontSize = 16; // taller than its box of 2 mm
        auto& block = Place(std::make_unique<TextObject>(u"Vor- und Zuname der Schülerin: Marie Mustermann, "
                                                         u"geboren am 1. Januar 2010 in Lindenhausen",
                                                         0, 0),
                            60, 40, 45, 20);
        block.FontSize = 10;
        auto group = std::make_unique<GroupObject>(10, 65, 60, 85);
        auto& member =
            static_cast<StringObject&>(group->Mitglieder.Add(std::make_unique<StringObject>(u"gut", 0, 0)));
        member.X = 2;
        member.Y = 2;
        member.Width = 20;
        member.Height = 8;
        auto& rule = static_cast<LineObject&>(group->Mitglieder.Add(std::make_unique<LineObject>(0, 0)));
        rule.X = 0;
        rule.Y = 12;
        rule.Width = 45;
        rule.Height = 3;
        rule.Dicke = 1;
        Add(std::move(group));
        Place(std::make_unique<StringObject>(u"Note", 0, 0), 5, 5, 14, 7);
    }

    // The designer's page image and a full drawing of the same page onto a fresh canvas must not
    // differ in a single byte.
    void ExpectSameAsFullRedraw(const std::string& step) {
        CairoAusgabe& canvas = *State().DesignCanvas;
        cairo_surface_flush(canvas.Surface());
        CairoAusgabe full(canvas.SurfaceWidth(), canvas.SurfaceHeight(), canvas.Zoom);
        full.Eject(Document().PageWidth, Document().PageHeight);
        DrawPage(Document(), full, 1);
        // The active object's handles lie over the page.
        if (const ObjectRec* active = State().ActiveObject; active && active->IsSelected())
            DrawHandles(full, *active);
        cairo_surface_flush(full.Surface());
        const int stride = cairo_image_surface_get_stride(canvas.Surface());
        ASSERT_EQ(stride, cairo_image_surface_get_stride(full.Surface()));
        const unsigned char* shown = cairo_image_surface_get_data(canvas.Surface());
        const unsigned char* expected = cairo_image_surface_get_data(full.Surface());
        int differing = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < canvas.SurfaceHeight(); ++y)
            for (int x = 0; x < canvas.SurfaceWidth(); ++x)
                if (std::memcmp(shown + y * stride + x * 4, expected + y * stride + x * 4, 4) != 0) {
                    if (differing++ == 0) {
                        firstX = x;
                        firstY = y;
                    }
                }
        EXPECT_EQ(differing, 0) << step << ": first differing pixel at " << firstX << ", " << firstY;
    }

    static int Px(double mm) { return static_cast<int>(mm * Scale); }
};

TEST_F(PartialRepaintTest, DragStepsRepaintExactlyWhatAFullRedrawShows) {
    const DragCase cases[] = {
        // The label passes just left of the thick frame (its repaint meets the frame's pen, not
        // its rectangle), over the frame, along the tall text and through the group.
        {"label across the page",
         4,
         {{20, 10},
          {24, 15},
          {35, 12},
          {42, 15},
          {50, 20},
          {45, 35},
          {25, 40},
          {15, 42},
          {20, 60},
          {30, 68},
          {55, 70},
          {80, 45},
          {100, 50}}},
        // The framed box, whose pen reaches beyond its rectangle, goes close past the others.
        {"thick frame past the others", 0, {{42, 12}, {45, 20}, {48, 28}, {40, 30}, {25, 25}, {12, 20}}},
        // The block of text is dragged over the tall text.
        {"text block over the tall text", 2, {{70, 40}, {60, 38}, {45, 40}, {30, 42}, {20, 45}}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FillPage();
        Open();
        ExpectSameAsFullRedraw("before the drag");
        ObjectRec& dragged = Document().Page(1)[static_cast<size_t>(c.Dragged)];
        // Grab the object a millimetre inside its top-left corner.
        Point at{dragged.X + 1, dragged.Y + 1};
        Down(Px(at.X), Px(at.Y), {}, 0);
        ASSERT_EQ(State().ActiveObject, &dragged);
        int ms = 300; // past the moment in which movements are dropped
        const size_t before = view.DirtyRects.size();
        const int fullImages = view.FullImages;
        for (const Point& to : c.Path) {
            Move(Px(to.X), Px(to.Y), ms);
            ms += 20;
            ExpectSameAsFullRedraw("after moving to " + std::to_string(to.X) + ", " + std::to_string(to.Y));
        }
        // Every step repainted a part of the page, not the whole of it.
        EXPECT_EQ(view.DirtyRects.size(), before + c.Path.size());
        EXPECT_EQ(view.FullImages, fullImages);
        Up(Px(c.Path.back().X), Px(c.Path.back().Y), ms);
        model.reset();
    }
}

TEST_F(PartialRepaintTest, HandleDragsRepaintExactlyWhatAFullRedrawShows) {
    struct HandleCase {
        const char* Name;
        int Dragged;
        std::vector<Point> Path; // where the bottom-right handle goes
    };
    const HandleCase cases[] = {
        // The label grows over the thick frame and the tall text, then shrinks again.
        {"label's corner across the others", 4, {{25, 14}, {45, 20}, {50, 45}, {30, 42}, {12, 8}, {6, 6}}},
        // The thick frame's corner, its pen beyond its rectangle, past the text block.
        {"thick frame's corner", 0, {{65, 30}, {70, 45}, {62, 28}, {45, 12}}},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FillPage();
        Open();
        ObjectRec& dragged = Document().Page(1)[static_cast<size_t>(c.Dragged)];
        Click(Px(dragged.X + 1), Px(dragged.Y + 1));
        ASSERT_EQ(State().ActiveObject, &dragged);
        ExpectSameAsFullRedraw("selected");
        // The bottom-right handle sits on the last pixel inside the object.
        const int cornerX =
            static_cast<int>(std::lround(MeasureOutput().MmToDevZoom(dragged.X + dragged.Width))) - 1;
        const int cornerY =
            static_cast<int>(std::lround(MeasureOutput().MmToDevZoom(dragged.Y + dragged.Height))) - 1;
        Down(cornerX, cornerY, {}, 100);
        ASSERT_TRUE(State().Resizing);
        int ms = 110;
        for (const Point& to : c.Path) {
            Move(Px(to.X), Px(to.Y), ms);
            ms += 20;
            ExpectSameAsFullRedraw("after resizing to " + std::to_string(to.X) + ", " + std::to_string(to.Y));
        }
        Up(Px(c.Path.back().X), Px(c.Path.back().Y), ms);
        ExpectSameAsFullRedraw("after the mouse-up");
        model.reset();
    }
}

// A text line grows back to its text's height whenever it is drawn: a step that shrinks it below
// that draws it at two sizes, and the repaint must end with the larger one, as a full redraw does.
TEST_F(PartialRepaintTest, ShrinkingATextLineBelowItsTextRepaintsWhatAFullRedrawShows) {
    FillPage();
    Open();
    ObjectRec& label = Document().Page(1)[4];
    Down(Px(6), Px(6), {.Ctrl = true}, 100);
    int ms = 110;
    for (const Point& to : std::vector<Point>{{25, 14}, {12, 8}, {6, 6}, {3, 3}}) {
        Move(Px(to.X), Px(to.Y), ms);
        ms += 20;
        ExpectSameAsFullRedraw("after resizing to " + std::to_string(to.X) + ", " + std::to_string(to.Y));
    }
    EXPECT_LT(label.Width, 14); // it did shrink
}

} // namespace
} // namespace brimvale::testing
