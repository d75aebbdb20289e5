/*
 * Drives the designer model through host entry points, menu commands and the fixture's mouse
 * helpers, then checks the document, the designer state and the recording view. Each test fills
 * the current document first and calls Open before issuing any call, since commands act on the
 * page and selection the model shows. The fixture class sets the zoom to one pixel per millimetre,
 * so click coordinates and expected pixels equal page millimetres.
 */
#include "calls/EntryPoints.h"
#include "designer/DesignerFixture.h"
#include "drawing/SurfacePixels.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/LineObject.h"
#include "objects/StringObject.h"

#include <monocall_host.h>

#include <gtest/gtest.h>

namespace brimvale::testing {
namespace {

using C = MenuCommand;

class DesignerDocumentCallsTest : public DesignerFixture {
  protected:
    // Set before any Open so the first image is already drawn at this zoom; a 10 mm wide object
    // then spans 10 canvas pixels.
    DesignerDocumentCallsTest() { MeasureOutput().Zoom = PixelPerMillimetre; }

    // Returns the placed line by reference, usable only while the page still holds it; a height of
    // 5 gives a thickness of 6.
    static LineObject& Bar(double x, double y, double width, double height) {
        auto line = std::make_unique<LineObject>(0, 0);
        line->Dicke = height + 1; // thicker than high: a filled bar
        return Place(std::move(line), x, y, width, height);
    }
};

TEST_F(DesignerDocumentCallsTest, HostCallsThatReplaceTheDocumentShowItsFirstPage) {
    Document().PageCount = 3;
    Open();
    // Moving to page 3 first shows that opening a host buffer returns the view to page 1 of the
    // new one-page document.
    model->Run(C::NaechsteSeite);
    model->Run(C::NaechsteSeite);
    Host().UserName = u"Frau Sommer";

    McObject* name = mch_string_utf8("Halbjahr 5a");
    entry::OpenBuf(nullptr, name);
    EXPECT_EQ(State().CurrentPage, 1);
    EXPECT_EQ(view.Caption, u"Lumeno (Frau Sommer): Halbjahr 5a");
    EXPECT_EQ(view.Status.at(StatusPanel::SeitenPosition), u"1 / 1");
    EXPECT_FALSE(view.IsVisible(C::MenuNeu));
    // An empty A4 page, a pixel per millimetre.
    EXPECT_EQ(model->CanvasWidth(), 210);
    EXPECT_EQ(view.ImageHeight, 297);

    // The insert leaves the view on page 2 of 2; entry::New must bring it back to page 1 of one
    // page and drop the buffer name.
    model->Run(C::SeiteEinfuegen);
    entry::New();
    EXPECT_EQ(State().CurrentPage, 1);
    EXPECT_EQ(view.Caption, u"Lumeno (Frau Sommer): ");
    EXPECT_EQ(view.Status.at(StatusPanel::SeitenPosition), u"1 / 1");
}

TEST_F(DesignerDocumentCallsTest, UngroupingByTheHostForgetsTheClickedGroup) {
    auto group = std::make_unique<GroupObject>(10, 10, 40, 30);
    auto& member = group->Mitglieder.Add(std::make_unique<LineObject>(0, 0));
    member.Width = 30;
    member.Height = 20;
    Add(std::move(group));
    Open();
    Click(12, 12);
    ASSERT_NE(State().ActiveObject, nullptr);
    entry::UngroupAll();
    // The group is replaced by its single member, so the active pointer must be cleared before the
    // later Move and Up reach it.
    EXPECT_EQ(State().ActiveObject, nullptr);
    ASSERT_EQ(Document().Page(1).Count(), 1u);
    EXPECT_EQ(Document().Page(1)[0].FileTag(), "@Line");
    // A move after the host's change touches nothing that is gone.
    Move(30, 30, 1000);
    Up(30, 30, 1100);
}

TEST_F(DesignerDocumentCallsTest, EditingCommandsWorkOnTheSelectionOfTheShownPage) {
    LineObject& a = Place(std::make_unique<LineObject>(0, 0), 10, 10, 50, 5);
    LineObject& c = Place(std::make_unique<LineObject>(0, 0), 70, 30, 10, 5);
    LineObject& b = Place(std::make_unique<LineObject>(0, 0), 30, 50, 20, 5);
    Open();
    Click(12, 12);
    Click(72, 32, {.Shift = true});
    Click(32, 52, {.Shift = true});
    Document().Unchanged = true;
    model->Run(C::rechts1); // B is the reference: it was clicked last
    // Right edges line up with b's at 30 + 20 = 50: a, 50 wide, moves to 0; c, 10 wide, to 40; b
    // stays.
    EXPECT_DOUBLE_EQ(a.X, 0);
    EXPECT_DOUBLE_EQ(c.X, 40);
    EXPECT_DOUBLE_EQ(b.X, 30);
    EXPECT_FALSE(Document().Unchanged);

    model->Run(C::mnuKopieren);
    model->Run(C::LoeschenButton);
    EXPECT_TRUE(Document().Page(1).Empty());
    EXPECT_EQ(State().ActiveObject, nullptr);
    // The copy taken before the delete restores all three, and the last one pasted, at index 2,
    // becomes active.
    model->Run(C::mnuEinfuegen);
    EXPECT_EQ(Document().Page(1).Count(), 3u);
    EXPECT_EQ(State().ActiveObject, &Document().Page(1)[2]);
}

TEST_F(DesignerDocumentCallsTest, ADragRepaintsOnlyAroundTheSelection) {
    Bar(10, 10, 10, 5);
    Open();
    ASSERT_EQ(SurfacePixel(view.Surface, 15, 12), 0x000000u);
    const int fullImages = view.FullImages;
    Down(12, 12, {}, 0);
    EXPECT_EQ(view.FullImages, fullImages + 1); // the selection shows
    // The move by (30, 20) puts the bar at 40..50 by 30..35.
    Move(42, 32, 500);
    ASSERT_EQ(view.DirtyRects.size(), 1u);
    const PixelRect dirty = view.DirtyRects[0];
    // The old and the new place, two points around and the reach of the sizing handles (four
    // pixels); the canvas has a pixel per millimetre.
    EXPECT_LE(dirty.Left, 10);
    EXPECT_LE(dirty.Top, 10);
    EXPECT_GE(dirty.Right, 50);
    EXPECT_GE(dirty.Bottom, 35);
    // Right 50 and bottom 35 are the new edges; the upper bounds allow at most five pixels of
    // margin beyond them.
    EXPECT_LE(dirty.Right, 55);
    EXPECT_LE(dirty.Bottom, 40);
    EXPECT_EQ(SurfacePixel(view.Surface, 15, 12), 0xFFFFFFu);
    EXPECT_NE(SurfacePixel(view.Surface, 45, 32), 0xFFFFFFu);
    // During the drag only the dirty rectangle is repainted; the release draws the one full image.
    EXPECT_EQ(view.FullImages, fullImages + 1);
    Up(42, 32, 600);
    EXPECT_EQ(view.FullImages, fullImages + 2);
}

TEST_F(DesignerDocumentCallsTest, TheCheckRedrawsWhenTheMacroChangedAnObject) {
    Document().MacroSource = u"fehler('Note fehlt');";
    Open();
    const int fullImages = view.FullImages;
    model->Run(C::Ueberpruefung1);
    EXPECT_EQ(ui->Dialogs, std::vector<std::u16string>{u"Ergebnis der Überprüfung"});
    EXPECT_EQ(ui->MacroErrors, std::vector<std::u16string>{u"Note fehlt"});
    EXPECT_EQ(view.FullImages, fullImages); // nothing changed, nothing redrawn

    auto& field = Place(std::make_unique<InputStringObject>(u"", u"Note", 0, 0), 10, 10, 30, 8);
    Document().MacroSource = u"SetFeld 'Note', 'gut';";
    // Clearing the prepared Program makes the next check work from the new MacroSource instead of
    // the earlier one.
    Document().Program.reset();
    model->Run(C::Ueberpruefung1);
    EXPECT_EQ(field.Content, u"gut");
    EXPECT_EQ(view.FullImages, fullImages + 1);
}

} // namespace
} // namespace brimvale::testing
