/*
 * Tests how the designer canvas handles the mouse and keys, using a fixture that places objects on
 * page 1, opens the view and feeds it timed presses, moves, releases and key events. The tests
 * cover hit testing, the delay before a drag moves anything, keeping moves on the page, grid
 * snapping, Ctrl-resizing, insert modes with their status texts, and Tab and Enter between input
 * fields in fill mode. The constructor sets the zoom so that one canvas pixel is one millimetre,
 * so click coordinates read as page millimetres. Tests that loop over cases clear page 1 and reset
 * `model` at the end of each pass, so the next pass opens a fresh view.
 */
#include "designer/DesignerFixture.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/InputTabObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "objects/StringObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace brimvale::testing {
namespace {

using C = MenuCommand;

class CanvasInteractionTest : public DesignerFixture {
  protected:
    // This runs before any test calls Open, so every view opens at one pixel per millimetre unless
    // a test changes the zoom first.
    CanvasInteractionTest() { MeasureOutput().Zoom = PixelPerMillimetre; }

    // The object is created at the origin; the tests hand it to Place, which gives it the position
    // and size they need.
    static std::unique_ptr<StringObject> Text(const char16_t* text = u"Text") {
        return std::make_unique<StringObject>(text, 0, 0);
    }
    // The content is empty and only the field name is given, so a test can fill in the value by
    // typing into the field's editor.
    static std::unique_ptr<InputStringObject> Input(const char16_t* name) {
        return std::make_unique<InputStringObject>(u"", name, 0, 0);
    }
    // An input field added to `group` at (x, y) in the group's coordinates.
    static InputStringObject& Member(GroupObject& group, const char16_t* name, double x, double y,
                                     double width, double height) {
        // Add returns the base type, and the cast is valid because the object just added is an
        // InputStringObject. The coordinates are relative to the group, so B at (10, 6) in a group
        // at (90, 45) lands at page (100, 51).
        auto& field = static_cast<InputStringObject&>(group.Mitglieder.Add(Input(name)));
        field.X = x;
        field.Y = y;
        field.Width = width;
        field.Height = height;
        return field;
    }
};

// --- hit testing ------------------------------------------------------------------------------------

TEST_F(CanvasInteractionTest, TheNearestEdgeWinsEvenBelowAndTiesGoToTheTopmost) {
    // The small object is placed first, so it lies below the large one in list order. The click
    // still picks it because its edge is nearer the pointer.
    StringObject& small = Place(Text(u"klein"), 30, 30, 20, 20);
    StringObject& large = Place(Text(u"groß"), 0, 0, 90, 70);
    Open();
    Click(33, 40); // 3 px inside the small one, 33 inside the large one
    EXPECT_EQ(State().ActiveObject, &small);
    Click(10, 40); // only the large one
    EXPECT_EQ(State().ActiveObject, &large);

    // The twin is placed after Open, with the same geometry as `small`, so it sits later in the
    // list. A click at equal edge distances then picks the later one, and only that one ends up
    // selected.
    StringObject& twin = Place(Text(u"gleich"), 30, 30, 20, 20);
    Click(33, 40); // equal distances: the later in the list
    EXPECT_EQ(State().ActiveObject, &twin);
    EXPECT_TRUE(twin.IsSelected());
    EXPECT_FALSE(small.IsSelected());
}

// Locking turns the text into empty paper for clicks. What such a click does to the selection then
// depends only on whether Shift is held.
TEST_F(CanvasInteractionTest, ALockedObjectIsEmptyPaper) {
    StringObject& text = Place(Text(), 10, 10, 30, 10);
    LineObject& line = Place(std::make_unique<LineObject>(0, 0), 50, 10, 30, 10);
    Open();
    Click(15, 15);
    Click(55, 15, {.Shift = true});
    EXPECT_TRUE(text.IsSelected());
    EXPECT_TRUE(line.IsSelected());
    // The line was selected by clicking it before the lock, and it stays selected through the
    // Shift-click on the locked text.
    model->Run(C::LockStringObjekte);
    Click(15, 15, {.Shift = true}); // on locked paper with Shift: the selection stays
    EXPECT_TRUE(text.IsSelected());
    EXPECT_TRUE(line.IsSelected());
    Click(15, 15); // without Shift: everything is deselected
    EXPECT_FALSE(text.IsSelected());
    EXPECT_FALSE(line.IsSelected());
    EXPECT_EQ(State().ActiveObject, nullptr);
}

// A Shift-click on an already selected object deselects it but still makes it the active object.
TEST_F(CanvasInteractionTest, ShiftClickTogglesAndTheLastClickedIsTheReference) {
    StringObject& a = Place(Text(), 10, 10, 20, 10);
    StringObject& b = Place(Text(), 40, 10, 20, 10);
    Open();
    Click(12, 12);
    Click(42, 12, {.Shift = true});
    EXPECT_TRUE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    Click(12, 12, {.Shift = true});
    EXPECT_FALSE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    EXPECT_EQ(State().ActiveObject, &a); // clicked last, though no longer selected
}

TEST_F(CanvasInteractionTest, FillModeFindsInputFieldsInsideGroupsAtTheGroupsOffset) {
    auto group = std::make_unique<GroupObject>(20, 30, 80, 60);
    auto& field = static_cast<InputStringObject&>(group->Mitglieder.Add(Input(u"Name")));
    field.X = 10;
    field.Y = 5;
    field.Width = 40;
    field.Height = 8;
    auto& box = static_cast<LineObject&>(group->Mitglieder.Add(std::make_unique<LineObject>(0, 0)));
    box.X = 2;
    box.Y = 20;
    box.Width = 5;
    box.Height = 5;
    box.IsCheckbox = true;
    Add(std::move(group));
    LineObject& pageBox = Place(std::make_unique<LineObject>(0, 0), 5, 70, 5, 5);
    pageBox.IsCheckbox = true;
    // Open(true) opens the view in fill mode, like every fill-mode test here.
    Open(true);

    Click(35, 38); // inside the field, page (30..70, 35..43)
    EXPECT_EQ(State().ActiveObject, &field);
    // The field's editor opens once, at the field's page position rather than its position inside
    // the group. `Open` counts the editors that are open right now.
    ASSERT_EQ(view.EditorCanvas.Record->Opened.size(), 1u);
    EXPECT_EQ(view.EditorCanvas.Record->Opened[0].Left, 30);
    EXPECT_EQ(view.EditorCanvas.Record->Opened[0].Top, 35);
    EXPECT_EQ(view.EditorCanvas.Record->Open, 1);

    Click(24, 52); // the check box inside the group cannot be toggled: empty paper
    EXPECT_FALSE(box.CheckBoxValue);
    // A click on empty paper in fill mode closes the open editor.
    EXPECT_EQ(view.EditorCanvas.Record->Open, 0);
    EXPECT_EQ(State().ActiveObject, nullptr);

    Click(7, 72); // a check box of the page toggles
    EXPECT_TRUE(pageBox.CheckBoxValue);
    // Toggling a page check box counts as an edit, so the document is no longer unchanged.
    EXPECT_FALSE(Document().Unchanged);
}

// In fill mode, a click on a plain text selects nothing. A drag that starts on a field runs for
// well past the move delay, yet it only activates the field without selecting, moving or resizing
// it.
TEST_F(CanvasInteractionTest, FillModeIgnoresTextsAndNeitherMovesNorResizes) {
    StringObject& text = Place(Text(), 10, 10, 30, 10);
    InputStringObject& field = Place(Input(u"Ort"), 10, 30, 30, 10);
    Open(true);
    Click(12, 12);
    EXPECT_EQ(State().ActiveObject, nullptr);
    EXPECT_FALSE(text.IsSelected());
    Down(12, 32);
    Move(30, 50, 500);
    Up(30, 50, 600);
    EXPECT_EQ(State().ActiveObject, &field);
    EXPECT_FALSE(field.IsSelected());
    EXPECT_DOUBLE_EQ(field.X, 10);
    EXPECT_DOUBLE_EQ(field.Y, 30);
}

// --- moving ---------------------------------------------------------------------------------------

TEST_F(CanvasInteractionTest, MovementsOfTheFirstFifthOfASecondAreDropped) {
    // The press is at t = 0 ms. Moves at 150 and 200 ms are dropped, and the move at 201 ms
    // applies only the step since the last pointer position, (30, 27) to (33, 29). That step of
    // (+3, +2) turns (10, 10) into (13, 12).
    StringObject& text = Place(Text(), 10, 10, 20, 10);
    Open();
    Down(15, 15, {}, 0);
    Move(25, 25, 150);
    EXPECT_DOUBLE_EQ(text.X, 10);
    EXPECT_TRUE(Document().Unchanged);
    Move(30, 27, 200); // exactly 0.2 s is not yet more
    EXPECT_DOUBLE_EQ(text.X, 10);
    Move(33, 29, 201); // from the last position, not from the click
    EXPECT_DOUBLE_EQ(text.X, 13);
    EXPECT_DOUBLE_EQ(text.Y, 12);
    EXPECT_FALSE(Document().Unchanged);
    EXPECT_EQ(view.Status.at(StatusPanel::Position), u"Verschiebe: x=10.0mm / y=10.0mm");
    // The first real move also marks the document changed and asks for parts of the canvas to be
    // repainted.
    EXPECT_FALSE(view.DirtyRects.empty());
    Up(33, 29, 300);
    EXPECT_FALSE(State().Moving);
    // Releasing the button ends the move and puts the cursor back to the default shape.
    EXPECT_EQ(view.Cursor, CursorShape::Default);
}

// Each case names a pointer target and the position where the first object must end up.
struct MoveLimitCase {
    const char* Name;
    int ToX, ToY;
    double X, Y;
};

TEST_F(CanvasInteractionTest, MovingKeepsTheSelectionOnThePage) {
    // Page 100 x 80 mm; two selected objects, the selection's box from (20, 10) to (70, 40). The
    // drag starts with a Shift-click on the second, which selects it and keeps the first.
    const MoveLimitCase cases[] = {
        {"right edge", 300, 32, 99.8, 10}, {"bottom edge", 52, 300, 20, 79.8}, {"left edge", 0, 32, 0, 10},
        {"top edge", 52, 0, 20, 0},        {"inside", 62, 37, 30, 15},
    };
    // The press at 1000 ms and the move at 1300 ms are 300 ms apart, past the 0.2 s during which
    // moves are dropped.
    for (const MoveLimitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Document().Page(1).Clear();
        LineObject& first = Place(std::make_unique<LineObject>(0, 0), 20, 10, 20, 10);
        LineObject& second = Place(std::make_unique<LineObject>(0, 0), 50, 30, 20, 10);
        Open();
        // A plain click selects the first object. The Shift-press that follows adds the second and
        // starts the drag.
        Click(22, 12);
        Down(52, 32, {.Shift = true}, 1000);
        EXPECT_EQ(view.Cursor, CursorShape::Move);
        // In the inside case, (52, 32) to (62, 37) is a step of (+10, +5), so the first object
        // moves from (20, 10) to (30, 15). In the other cases, the selection's top-left corner is
        // held between 0 and 99.8 across and between 0 and 79.8 down.
        Move(c.ToX, c.ToY, 1300);
        EXPECT_NEAR(first.X, c.X, 1e-9);
        EXPECT_NEAR(first.Y, c.Y, 1e-9);
        // The second object keeps its offset of (30, 20) from the first in every case.
        EXPECT_NEAR(second.X, 30 + c.X, 1e-9);
        EXPECT_NEAR(second.Y, 20 + c.Y, 1e-9);
        model.reset();
    }
}

// A starting left edge paired with the X value it must snap to on a 5 mm grid.
struct SnapCase {
    double Left;
    double Snapped;
};

TEST_F(CanvasInteractionTest, AQuickClickSnapsTheSelectionToTheGrid) {
    // On the 5 mm grid, 12.4 rounds down to 10 and 12.5 rounds up to 15. On the 4 mm grid, Y = 9
    // goes to 8.
    const SnapCase cases[] = {{12.4, 10}, {12.5, 15}, {2.4, 0}, {17.6, 20}};
    for (const SnapCase& c : cases) {
        SCOPED_TRACE(c.Left);
        Document().Page(1).Clear();
        Document().SnapToGrid = true;
        Document().GridX = 5;
        Document().GridY = 4;
        StringObject& text = Place(Text(), c.Left, 9, 20, 10);
        Open();
        // The press lands 2 mm inside the object's left edge. The single move at 100 ms is
        // dropped, so the release at 150 ms counts as a quick click, and that click snaps the
        // selection.
        Down(static_cast<int>(c.Left) + 2, 12, {}, 0);
        Move(static_cast<int>(c.Left) + 9, 20, 100); // dropped: too early
        Up(static_cast<int>(c.Left) + 9, 20, 150);
        EXPECT_NEAR(text.X, c.Snapped, 1e-9);
        EXPECT_NEAR(text.Y, 8, 1e-9);
        EXPECT_FALSE(Document().Unchanged);
        model.reset();
    }
}

// With snapping off, which is the default here, a quick click leaves the object where it is and
// the document unchanged.
TEST_F(CanvasInteractionTest, WithoutSnappingAQuickClickLeavesTheObjectAlone) {
    StringObject& text = Place(Text(), 12.4, 9, 20, 10);
    Open();
    Click(15, 12);
    EXPECT_DOUBLE_EQ(text.X, 12.4);
    EXPECT_TRUE(Document().Unchanged);
}

// --- resizing -------------------------------------------------------------------------------------

struct ResizeCase {
    // An AspectRatio of -1 lets width and height change on their own. A positive ratio ties the
    // height to the width.
    const char* Name;
    double Width, Height, AspectRatio;
    int Dx, Dy;
    double NewWidth, NewHeight;
};

// With growth, (29 + 1 + 15) / 30 = 1.5 gives 43.5, and (9 + 1 + 5) / 10 = 1.5 gives 13.5. With
// proportions kept, (40 + 20) / 40 = 1.5 gives a width of 58.5, and the height is 58.5 * 0.5 =
// 29.25, whatever dy was. When shrinking, the factors stop at 2/30 and 2/10. At the page edge, the
// factor stops at 91/30 for an object at x = 10 on the 100 mm page.
TEST_F(CanvasInteractionTest, CtrlDragResizesFromTheTopLeftCorner) {
    // The factors are (box width + 1 + dx) / (box width + 1), likewise for the height.
    const ResizeCase cases[] = {
        {"grow", 29, 9, -1, 15, 5, 43.5, 13.5},
        {"shrink as far as it goes", 29, 9, -1, -40, -40, 29 * 2 / 30.0, 9 * 2 / 10.0},
        {"proportions kept", 39, 20, 0.5, 20, -15, 58.5, 29.25},
        {"up to the page edge", 29, 9, -1, 200, 0, 29 * 91 / 30.0, 9},
    };
    for (const ResizeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Document().Page(1).Clear();
        LineObject& line = Place(std::make_unique<LineObject>(0, 0), 10, 10, c.Width, c.Height);
        line.AspectRatio = c.AspectRatio;
        Open();
        // Ctrl on the press starts a resize and shows the diagonal cursor. The top-left corner
        // stays fixed, as the X and Y checks confirm.
        Down(12, 12, {.Ctrl = true}, 0);
        EXPECT_EQ(view.Cursor, CursorShape::SizeNWSE);
        model->MouseMove(12 + c.Dx, 12 + c.Dy, {}, At(1)); // resizing has no delay
        EXPECT_NEAR(line.Width, c.NewWidth, 1e-9);
        EXPECT_NEAR(line.Height, c.NewHeight, 1e-9);
        EXPECT_DOUBLE_EQ(line.X, 10);
        EXPECT_DOUBLE_EQ(line.Y, 10);
        EXPECT_FALSE(Document().Unchanged);
        model.reset();
    }
}

// Both objects are selected and resized together. The small one is clamped to 1 mm in each
// direction, and the large one's height hits the same floor.
TEST_F(CanvasInteractionTest, ShrinkingNeverGoesBelowOneMillimetre) {
    LineObject& large = Place(std::make_unique<LineObject>(0, 0), 10, 10, 29, 9);
    LineObject& small = Place(std::make_unique<LineObject>(0, 0), 50, 30, 3, 3);
    Open();
    Click(12, 12);
    Down(51, 31, {.Shift = true, .Ctrl = true}, 100);
    Move(0, 0, 101);
    EXPECT_DOUBLE_EQ(small.Width, 1);
    EXPECT_DOUBLE_EQ(small.Height, 1);
    EXPECT_NEAR(large.Width, 29 * 2 / 44.0, 1e-9);
    EXPECT_DOUBLE_EQ(large.Height, 1); // 9 * 2 / 31
    // Only the start of the status text is compared, because the numbers that follow depend on the
    // resize.
    EXPECT_EQ(view.Status.at(StatusPanel::Position).substr(0, 18), u"Größenänderung: x=");
}

// A Ctrl-drag on a group selects it but leaves its size as it was. The group also has no resize
// handle, so a press at its corner starts a move rather than a resize.
TEST_F(CanvasInteractionTest, GroupsAreNotResizedAndHaveNoHandles) {
    auto group = std::make_unique<GroupObject>(10, 10, 40, 30);
    auto& member = group->Mitglieder.Add(std::make_unique<LineObject>(0, 0));
    member.Width = 30;
    member.Height = 20;
    GroupObject& added = Add(std::move(group));
    Open();
    Down(12, 12, {.Ctrl = true});
    Move(40, 40, 1);
    EXPECT_EQ(State().ActiveObject, &added);
    EXPECT_DOUBLE_EQ(added.Width, 30);
    EXPECT_DOUBLE_EQ(added.Height, 20);
    Up(40, 40, 2);
    // A press on the selected group's corner, where a handle would be, moves it.
    Down(10, 10, {}, 100);
    EXPECT_TRUE(State().Moving);
    EXPECT_FALSE(State().Resizing);
}

// --- insert modes and status texts ---------------------------------------------------------------------

TEST_F(CanvasInteractionTest, SerialInsertionKeepsTheModeAndOtherwiseTheNextClickSelects) {
    // While serial insertion is on, each click inserts a text at the pointer and the mode stays
    // armed. So three clicks give three unselected texts, the second one at y = 30.
    Open();
    model->Run(C::Serieneinfuegung);
    EXPECT_TRUE(view.IsChecked(C::Serieneinfuegung));
    model->Run(C::StringButton);
    EXPECT_EQ(view.Status.at(StatusPanel::Status), u"Text einfügen");
    Click(10, 10);
    Click(10, 30);
    Click(10, 50);
    ASSERT_EQ(Document().Page(1).Count(), 3u);
    for (const auto& object : Document().Page(1)) {
        EXPECT_EQ(static_cast<const StringObject&>(*object).Content, u"Text");
        EXPECT_FALSE(object->IsSelected());
    }
    EXPECT_DOUBLE_EQ(Document().Page(1)[1].Y, 30);
    EXPECT_FALSE(Document().Unchanged);

    // Turning serial insertion off disarms the mode. Text1 then arms a single insertion: the first
    // click inserts, and the second click, which lands on the new text, selects it.
    model->Run(C::Serieneinfuegung);
    EXPECT_EQ(State().InsertMode, 0);
    model->Run(C::Text1);
    Click(60, 10);
    Click(61, 11);
    EXPECT_EQ(Document().Page(1).Count(), 4u);
    EXPECT_TRUE(Document().Page(1)[3].IsSelected());
    // The insert prompt is cleared from the status once the insertion is done.
    EXPECT_EQ(view.Status.at(StatusPanel::Status), u"");
}

struct InsertCase {
    // The command that arms an insertion, the status prompt it shows, and the insert mode it sets.
    C Command;
    std::u16string Status;
    int Mode;
};

TEST_F(CanvasInteractionTest, InsertCommandsArmTheNextClick) {
    // DbMenus enables the database-related insert commands. Einfgenbeenden1 ends the mode after
    // each case.
    Host().DbMenus = true;
    const InsertCase cases[] = {
        {C::LineButton, u"Linie einfügen", 1},
        {C::Text1, u"Text einfügen", 2},
        {C::BildButton, u"Bild einfügen", 3},
        {C::ZoomInButton, u"Ausschnitt Vergrößern", 4},
        {C::TextButton, u"mehrzeiligen Text einfügen", 5},
        {C::Tabelle1, u"Tabelle einfügen", 6},
        {C::Eingabezeile1, u"Eingabefeld einfügen", 7},
        {C::Texteingabe1, u"Texteingabe einfügen", 8},
        {C::Platzhaltertabelle1, u"Platzhalter-Tabelle einfügen", 10},
        {C::PlatzhalterAbbildung1, u"Platzhalter-Bild einfügen", 11},
        {C::Barcode1, u"Barcode einfügen", 12},
    };
    Open();
    for (const InsertCase& c : cases) {
        model->Run(c.Command);
        EXPECT_EQ(State().InsertMode, c.Mode);
        EXPECT_EQ(view.Status.at(StatusPanel::Status), c.Status);
        model->Run(C::Einfgenbeenden1);
        EXPECT_EQ(State().InsertMode, 0);
    }
    // Without DbMenus, Tabelle1 arms nothing. After Sperre, even Text1 arms nothing.
    Host().DbMenus = false;
    model->Run(C::Tabelle1);
    EXPECT_EQ(State().InsertMode, 0);
    model->Run(C::Sperre);
    model->Run(C::Text1);
    EXPECT_EQ(State().InsertMode, 0);
}

// All eight inserts use the same click point. The placeholder picture, inserted last, still comes
// first in the list, behind everything else, while the others keep the order in which they were
// inserted.
TEST_F(CanvasInteractionTest, InsertedObjectsOfEveryModeAndPicturesBehindAll) {
    Host().DbMenus = true;
    Open();
    const C commands[] = {C::Linie1,       C::Text2,
                          C::Tabelle1,     C::Eingabezeile1,
                          C::Texteingabe1, C::Platzhaltertabelle1,
                          C::Barcode1,     C::PlatzhalterAbbildung1};
    for (C command : commands) {
        model->Run(command);
        Click(20, 20);
    }
    const ObjektListe& page = Document().Page(1);
    ASSERT_EQ(page.Count(), 8u);
    const std::vector<std::string> tags = {"@PPicture",    "@Line",      "@Text",       "@Tabelle",
                                           "@InputString", "@InputText", "@VarTabelle", "@Barcode"};
    for (size_t i = 0; i < page.Count(); ++i)
        EXPECT_EQ(page[i].FileTag(), tags[i]) << i;
    EXPECT_DOUBLE_EQ(page[1].X, 20);
    // A newly inserted input line gets a default content.
    EXPECT_EQ(static_cast<const InputStringObject&>(page[4]).Content, u"Eingabe");

    // No file answer is queued, so the picture chooser is asked and its caption is recorded, but
    // nothing is inserted.
    model->Run(C::Abbildung1); // the file choice is cancelled: nothing is inserted
    Click(20, 20);
    EXPECT_EQ(ui->FileRequests.back().Caption, u"Grafik auswählen");
    EXPECT_EQ(page.Count(), 8u);
}

// In fill mode, the click after an insert command inserts nothing and drops the insert mode, while
// a zoom command still works on the next click, at a factor of 1.5.
TEST_F(CanvasInteractionTest, FillModeInsertsNothingButStillZooms) {
    Open(true);
    model->Run(C::Linie1);
    Click(20, 20);
    EXPECT_TRUE(Document().Page(1).Empty());
    EXPECT_EQ(State().InsertMode, 0);
    model->Run(C::Vergrern1);
    EXPECT_DOUBLE_EQ(MeasureOutput().Zoom, PixelPerMillimetre); // the command only arms the click
    Click(20, 20);
    EXPECT_DOUBLE_EQ(MeasureOutput().Zoom, PixelPerMillimetre * 1.5);
}

// The zoom is set to 1 before Open. The expected text matches 72 pixels per 25.4 mm: 72 px gives
// 25.4 mm, and 28 * 25.4 / 72 ≈ 9.88, shown as 9.9.
TEST_F(CanvasInteractionTest, PositionShowsMillimetresUnderThePointer) {
    MeasureOutput().Zoom = 1;
    Open();
    model->Run(C::Text1);
    Click(5, 5);
    // The click at (5, 5) inserted the text and cleared the insert prompt.
    EXPECT_EQ(view.Status.at(StatusPanel::Status), u"");
    model->MouseMove(72, 28, {}, At(20));
    EXPECT_EQ(view.Status.at(StatusPanel::Position), u"x=25.4mm / y=9.9mm");
}

// Sperre blocks selection clicks but still lets an armed zoom click enlarge the view by 1.5.
TEST_F(CanvasInteractionTest, ALockedViewTakesOnlyZoomClicks) {
    StringObject& text = Place(Text(), 10, 10, 20, 10);
    Open();
    model->Run(C::Sperre);
    Click(12, 12);
    EXPECT_FALSE(text.IsSelected());
    model->Run(C::Vergrern1);
    Click(12, 12);
    EXPECT_DOUBLE_EQ(MeasureOutput().Zoom, PixelPerMillimetre * 1.5);
}

// A right press replaces the selection with the object under the pointer, and that counts as a
// change. In insert mode, a right press ends the mode and inserts nothing.
TEST_F(CanvasInteractionTest, RightClickSelectsOnlyTheCandidateAndEndsInsertMode) {
    StringObject& a = Place(Text(), 10, 10, 20, 10);
    StringObject& b = Place(Text(), 40, 10, 20, 10);
    Open();
    Click(12, 12);
    Down(42, 12, {}, 100, MouseButton::Right);
    EXPECT_FALSE(a.IsSelected());
    EXPECT_TRUE(b.IsSelected());
    EXPECT_EQ(State().ActiveObject, &b);
    EXPECT_FALSE(Document().Unchanged);
    model->Run(C::Linie1);
    Down(80, 60, {}, 200, MouseButton::Right);
    EXPECT_EQ(State().InsertMode, 0);
    EXPECT_EQ(Document().Page(1).Count(), 2u);
}

// --- fill mode keys --------------------------------------------------------------------------------

TEST_F(CanvasInteractionTest, TabAndEnterGoThroughTheFieldsInReadingOrder) {
    // The fields are placed as A, C, B but visited as A, B, C. The page is enlarged to 200 x 100
    // so that B, at x = 100..140, fits on it.
    InputStringObject& a = Place(Input(u"A"), 20, 50, 60, 8);
    InputStringObject& c = Place(Input(u"C"), 20, 70, 60, 8);
    InputStringObject& b = Place(Input(u"B"), 100, 51, 40, 8);
    Document().PageWidth = 200;
    Document().PageHeight = 100;
    Open(true);
    Click(30, 52);
    ASSERT_EQ(State().ActiveObject, &a);
    struct Step {
        unsigned Key;
        bool Up;
        ObjectRec* Next;
    };
    // 0xff09 serves as Tab and acts on release. 0xff0d and 0xff8d serve as Enter and act on press.
    // Going forward from C wraps around to A, and exactly one editor stays open after each step.
    const Step steps[] = {
        {0xff09, true, &b}, {0xff09, true, &c}, {0xff09, true, &a}, {0xff0d, false, &b}, {0xff8d, false, &c},
    };
    for (const Step& step : steps) {
        const bool consumed = step.Up ? model->KeyUp(step.Key, {}) : model->KeyDown(step.Key, {});
        EXPECT_TRUE(consumed);
        EXPECT_EQ(State().ActiveObject, step.Next);
        EXPECT_EQ(view.EditorCanvas.Record->Open, 1);
    }
    // Tab pressed is consumed without moving; released with Shift it goes back; with Ctrl
    // nothing happens.
    EXPECT_TRUE(model->KeyDown(0xff09, {}));
    EXPECT_EQ(State().ActiveObject, &c);
    EXPECT_TRUE(model->KeyUp(0xff09, {.Shift = true}));
    EXPECT_EQ(State().ActiveObject, &b);
    EXPECT_FALSE(model->KeyUp(0xff09, {.Ctrl = true}));
    EXPECT_EQ(State().ActiveObject, &b);
}

// Fields inside groups: A on the page, B in a group to its right, C in a group nested in another
// further down; their editors open at their groups' offsets.
TEST_F(CanvasInteractionTest, TabWalksTheFieldsInsideGroupsInPageCoordinates) {
    // Each group offset adds to its members' positions. B at (10, 6) in the group at (90, 45)
    // lands at (100, 51). C at (5, 5) in the inner group, which sits at (5, 5) in the outer group
    // at (10, 60), lands at (20, 70).
    Document().PageWidth = 200;
    Document().PageHeight = 100;
    InputStringObject& a = Place(Input(u"A"), 20, 50, 60, 8);
    auto right = std::make_unique<GroupObject>(90, 45, 150, 65);
    InputStringObject& b = Member(*right, u"B", 10, 6, 40, 8); // page (100, 51)
    Add(std::move(right));
    auto outer = std::make_unique<GroupObject>(10, 60, 100, 95);
    auto inner = std::make_unique<GroupObject>(5, 5, 90, 30);
    InputStringObject& c = Member(*inner, u"C", 5, 5, 60, 8); // page (20, 70)
    outer->Mitglieder.Add(std::move(inner));
    Add(std::move(outer));
    Open(true);
    Click(30, 52);
    ASSERT_EQ(State().ActiveObject, &a);
    struct Step {
        bool Back;
        ObjectRec* Next;
        int Left, Top; // where its editor opens, canvas pixels (= mm at this zoom)
    };
    // Forward order is A, B, C and backward order is C, B, A, both wrapping around. Each editor
    // opens at its field's page position.
    const Step steps[] = {{false, &b, 100, 51}, {false, &c, 20, 70}, {false, &a, 20, 50},
                          {true, &c, 20, 70},   {true, &b, 100, 51}, {true, &a, 20, 50}};
    for (const Step& step : steps) {
        // Whether the step goes back is decided by Shift on the press, not on the release.
        EXPECT_TRUE(model->KeyDown(0xff09, {.Shift = step.Back}));
        // The release may come after Shift was let go: it still goes back.
        EXPECT_TRUE(model->KeyUp(0xff09, {}));
        EXPECT_EQ(State().ActiveObject, step.Next);
        ASSERT_FALSE(view.EditorCanvas.Record->Opened.empty());
        EXPECT_EQ(view.EditorCanvas.Record->Opened.back().Left, step.Left);
        EXPECT_EQ(view.EditorCanvas.Record->Opened.back().Top, step.Top);
        EXPECT_EQ(view.EditorCanvas.Record->Open, 1);
    }
    // Enter from the field in the group goes on as well.
    Click(102, 53);
    ASSERT_EQ(State().ActiveObject, &b);
    EXPECT_TRUE(model->KeyDown(0xff0d, {}));
    EXPECT_EQ(State().ActiveObject, &c);
}

// `before` lies above the multi-line field, so Shift-Tab moves to it. Both the press and the
// release are consumed, so no tab character reaches the field's editor.
TEST_F(CanvasInteractionTest, ShiftTabIsNeverTypedIntoAMultiLineField) {
    auto& text = Place(std::make_unique<InputTextObject>(u"", u"Bemerkung", 0, 0), 10, 10, 60, 20);
    InputStringObject& before = Place(Input(u"Vorher"), 10, 2, 60, 6);
    Open(true);
    Click(12, 15);
    ASSERT_EQ(State().ActiveObject, &text);
    EXPECT_TRUE(model->KeyDown(0xff09, {.Shift = true})); // consumed: the editor sees no tab
    EXPECT_TRUE(model->KeyUp(0xff09, {.Shift = true}));
    EXPECT_EQ(State().ActiveObject, &before);
}

TEST_F(CanvasInteractionTest, EnterInAMultiLineFieldStaysThere) {
    auto& text = Place(std::make_unique<InputTextObject>(u"", u"Bemerkung", 0, 0), 10, 10, 60, 20);
    Place(Input(u"Weiter"), 10, 40, 60, 8);
    Open(true);
    Click(12, 12);
    ASSERT_EQ(State().ActiveObject, &text);
    // Enter is not consumed in a multi-line field, so it is left to that field's editor. A
    // released Tab still moves on to the next field.
    EXPECT_FALSE(model->KeyDown(0xff0d, {}));
    EXPECT_EQ(State().ActiveObject, &text);
    EXPECT_TRUE(model->KeyUp(0xff09, {}));
    EXPECT_NE(State().ActiveObject, &text);
}

// Outside fill mode, Tab and Enter return false, so the window handles them itself.
TEST_F(CanvasInteractionTest, KeysOutsideFillModeAreLeftToTheWindow) {
    Place(Input(u"A"), 20, 50, 60, 8);
    Open();
    Click(22, 52);
    EXPECT_FALSE(model->KeyUp(0xff09, {}));
    EXPECT_FALSE(model->KeyDown(0xff0d, {}));
}

TEST_F(CanvasInteractionTest, ATypedValueIsCommittedWhenAnotherFieldIsClicked) {
    InputStringObject& a = Place(Input(u"Vorname"), 10, 10, 40, 8);
    Place(Input(u"Nachname"), 10, 30, 40, 8);
    Open(true);
    Click(12, 12);
    ASSERT_NE(view.EditorCanvas.Last, nullptr);
    // The editor's typed text is written into the field when another field takes over, and exactly
    // one editor stays open.
    view.EditorCanvas.Last->Typed = u"Hallo";
    Click(12, 32);
    EXPECT_EQ(a.Content, u"Hallo");
    EXPECT_EQ(view.EditorCanvas.Record->Open, 1);
}

TEST_F(CanvasInteractionTest, AClickOnAnInputTableOpensItsGridAndEnterGoesOnToTheNextField) {
    auto& table = Place(std::make_unique<InputTabObject>(u"Noten", 0, 0), 10, 10, 60, 20);
    table.Zeilenzahl = 2;
    table.SpaltenZahl = 3;
    // Each column is a third of the table's 60 mm width, which is 20 px at this zoom.
    table.SpaltenBreiten[0] = table.SpaltenBreiten[1] = table.SpaltenBreiten[2] = 100.0 / 3;
    InputStringObject& next = Place(Input(u"Weiter"), 10, 40, 60, 8);
    Open(true);
    Click(45, 25);
    ASSERT_EQ(State().ActiveObject, &table);
    ASSERT_EQ(view.EditorCanvas.Record->Opened.size(), 1u);
    const FieldEditorSetup& grid = view.EditorCanvas.Record->Opened[0];
    EXPECT_EQ(grid.Kind, FieldEditorKind::Grid);
    EXPECT_EQ(grid.Left, 10);
    EXPECT_EQ(grid.Top, 10);
    EXPECT_EQ(grid.Rows, 2);
    EXPECT_EQ(grid.Columns, 3);
    EXPECT_EQ(grid.ColumnWidths, (std::vector<int>{20, 20, 20}));
    // Type counts row and column from zero, while GetCell counts from one. So (1, 2) is cell (2,
    // 3), and index 1 * 3 + 2 = 5 in the flat Cells list. The surrounding spaces are dropped when
    // the value is committed.
    view.EditorCanvas.Last->Type(1, 2, u" 2+ ");
    // Enter leaves the table for the next field instead of going to the next cell.
    EXPECT_TRUE(model->KeyDown(0xff0d, {}));
    EXPECT_EQ(State().ActiveObject, &next);
    EXPECT_EQ(view.EditorCanvas.Record->Open, 1);
    EXPECT_EQ(view.EditorCanvas.Record->Opened.back().Kind, FieldEditorKind::SingleLine);
    EXPECT_EQ(table.GetCell(2, 3), u"2+");
    // Tab from the line wraps around to the table, whose grid shows the committed cell.
    EXPECT_TRUE(model->KeyUp(0xff09, {}));
    EXPECT_EQ(State().ActiveObject, &table);
    EXPECT_EQ(view.EditorCanvas.Record->Opened.back().Cells[5], u"2+");
}

} // namespace
} // namespace brimvale::testing
