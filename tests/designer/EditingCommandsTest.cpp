/*
 * Tests of the designer's editing commands run on the EditingTest fixture. Each test places
 * labelled text lines on pages of the current form, sets the selection and `active`, calls one
 * command with the shared context, and checks the geometry, the drawing order and `active`. It
 * also checks the EditResult flags Changed, for a modified form, and Redraw. The context refers to
 * the fixture's `active` pointer, so a test's assignment to `active` reaches the command and the
 * command's changes to it can be checked afterwards.
 */
#include "designer/EditingCommands.h"

#include "designer/EditingTesting.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

using testing::Geometry;
using testing::GeometryOf;

class EditingCommandsTest : public testing::EditingTest {};

struct AlignmentCase {
    const char* Name;
    EditResult (*Command)(EditContext&);
    // Derived expectations: right gives 20 + 100 - 30 = 90, bottom gives 30 + 40 - 10 = 60,
    // horizontal centre gives 20 + (100 - 30) / 2 = 55, and vertical centre gives 30 + (40 - 10) /
    // 2 = 45.
    Geometry Expected; // of an object at (5, 7), 30 x 10, aligned to one at (20, 30), 100 x 40
};

class Alignment : public EditingCommandsTest, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(Alignment, ChangesOnlyTheNamedFieldsOfTheSelectedObjects) {
    ObjectRec& reference = Add(u"R", {20, 30, 100, 40});
    ObjectRec& selected = AddSelected(u"S", {5, 7, 30, 10});
    ObjectRec& other = Add(u"O", {5, 7, 30, 10});
    // The reference is active but not selected, and it is still the one the selected object is
    // aligned to.
    active = &reference;

    EditResult result = GetParam().Command(context);

    EXPECT_EQ(GeometryOf(selected), GetParam().Expected);
    EXPECT_EQ(GeometryOf(reference), (Geometry{20, 30, 100, 40}));
    EXPECT_EQ(GeometryOf(other), (Geometry{5, 7, 30, 10}));
    EXPECT_TRUE(result.Changed);
    EXPECT_TRUE(result.Redraw);
    EXPECT_EQ(active, &reference);
}

INSTANTIATE_TEST_SUITE_P(EditingCommands, Alignment,
                         ::testing::Values(AlignmentCase{"links", LinksAusrichten, {20, 7, 30, 10}},
                                           AlignmentCase{"rechts", RechtsAusrichten, {90, 7, 30, 10}},
                                           AlignmentCase{"oben", ObenAusrichten, {5, 30, 30, 10}},
                                           AlignmentCase{"unten", UntenAusrichten, {5, 60, 30, 10}},
                                           AlignmentCase{"MitteH", MitteAusrichten, {55, 7, 30, 10}},
                                           AlignmentCase{"MitteV", VertikalAusrichten, {5, 45, 30, 10}},
                                           AlignmentCase{"Breite", BreiteAusrichten, {20, 7, 100, 10}},
                                           AlignmentCase{"Hoehe", HoeheAusrichten, {5, 30, 30, 40}}),
                         [](const auto& info) { return info.param.Name; });

// Right edges align to B's right edge, 30 + 20 = 50. A (width 50) moves to 0, C (width 10) moves
// to 40, and B itself stays at 30.
TEST_F(EditingCommandsTest, TheObjectClickedLastIsTheReferenceEvenWhenSelected) {
    ObjectRec& a = AddSelected(u"A", {10, 0, 50, 5});
    ObjectRec& c = AddSelected(u"C", {70, 0, 10, 5});
    ObjectRec& b = AddSelected(u"B", {30, 0, 20, 5});
    active = &b;

    RechtsAusrichten(context);

    EXPECT_DOUBLE_EQ(a.X, 0);
    EXPECT_DOUBLE_EQ(c.X, 40);
    EXPECT_DOUBLE_EQ(b.X, 30);
}

TEST_F(EditingCommandsTest, AlignmentWithoutActiveObjectDoesNothing) {
    ObjectRec& a = AddSelected(u"A", {10, 20, 50, 5});
    AddSelected(u"B", {30, 40, 20, 5});

    EditResult result = LinksAusrichten(context);

    EXPECT_EQ(GeometryOf(a), (Geometry{10, 20, 50, 5}));
    EXPECT_FALSE(result.Changed);
    EXPECT_FALSE(result.Redraw);
}

// The only selected object is the reference itself, so nothing moves and no redraw is asked for,
// yet the form still counts as modified.
TEST_F(EditingCommandsTest, AlignmentWithNothingElseSelectedMarksModifiedButDrawsNothing) {
    active = &AddSelected(u"A", {10, 20, 50, 5});
    ObjectRec& b = Add(u"B", {30, 40, 20, 5});

    EditResult result = ObenAusrichten(context);

    EXPECT_DOUBLE_EQ(b.Y, 40);
    EXPECT_TRUE(result.Changed);
    EXPECT_FALSE(result.Redraw);
}

// Both A and B are selected, but only B, on the shown page 2, moves to the reference's left edge
// of 20.
TEST_F(EditingCommandsTest, AlignmentWorksOnTheShownPageOnly) {
    form.PageCount = 2;
    active = &Add(u"R", {20, 30, 100, 40}, 2);
    ObjectRec& onPage1 = AddSelected(u"A", {5, 7, 30, 10}, 1);
    ObjectRec& onPage2 = AddSelected(u"B", {5, 7, 30, 10}, 2);
    context.Page = 2;

    LinksAusrichten(context);

    EXPECT_DOUBLE_EQ(onPage1.X, 5);
    EXPECT_DOUBLE_EQ(onPage2.X, 20);
}

// B and D are removed even though only B is active, and the active pointer is cleared because it
// would refer to a destroyed object.
TEST_F(EditingCommandsTest, DeleteDestroysTheSelectedObjects) {
    Add(u"A", {0, 0, 10, 5});
    active = &AddSelected(u"B", {0, 0, 10, 5});
    Add(u"C", {0, 0, 10, 5});
    AddSelected(u"D", {0, 0, 10, 5});

    EditResult result = mnuLoeschenClick(context);

    EXPECT_EQ(Labels(form.Page(1)), u"AC");
    EXPECT_EQ(active, nullptr);
    EXPECT_TRUE(result.Changed);
    EXPECT_TRUE(result.Redraw);
}

TEST_F(EditingCommandsTest, DeleteWithoutActiveObjectStillMarksTheFormModified) {
    Add(u"A", {0, 0, 10, 5});
    AddSelected(u"B", {0, 0, 10, 5});

    EditResult result = mnuLoeschenClick(context);

    EXPECT_EQ(Labels(form.Page(1)), u"A");
    EXPECT_TRUE(result.Changed);
}

TEST_F(EditingCommandsTest, DeleteWithNothingSelectedRemovesNothing) {
    active = &Add(u"A", {0, 0, 10, 5});

    EditResult result = mnuLoeschenClick(context);

    EXPECT_EQ(Labels(form.Page(1)), u"A");
    EXPECT_EQ(active, nullptr);
    EXPECT_TRUE(result.Changed); // there was an active object
    // Nothing was removed, so nothing needs drawing.
    EXPECT_FALSE(result.Redraw);
}

// Objects are added bottom to top, so C, the last added, is topmost. Selecting is not a
// modification of the form.
TEST_F(EditingCommandsTest, SelectAllMakesTheTopmostObjectActive) {
    Add(u"A", {0, 0, 10, 5});
    Add(u"B", {0, 0, 10, 5});
    ObjectRec& c = Add(u"C", {0, 0, 10, 5});

    EditResult result = AlleMarkierenClick(context);

    EXPECT_EQ(SelectedLabels(form.Page(1)), u"ABC");
    EXPECT_EQ(active, &c);
    EXPECT_FALSE(result.Changed);
    EXPECT_TRUE(result.Redraw);
}

// The shown page 1 is empty; the active object on page 2 is still cleared.
TEST_F(EditingCommandsTest, SelectAllOnAnEmptyPageLeavesNoActiveObject) {
    ObjectRec& elsewhere = Add(u"X", {0, 0, 10, 5}, 2);
    active = &elsewhere;
    AlleMarkierenClick(context);
    EXPECT_EQ(active, nullptr);
}

struct StackingCase {
    const char* Name;
    EditResult (*Command)(EditContext&);
    std::u16string Selected;
    std::u16string Expected;
};

class Stacking : public EditingCommandsTest, public ::testing::WithParamInterface<StackingCase> {};

// A to D are added in this order, so the page starts as "ABCD", bottom to top. Changed and Redraw
// are expected only when the order actually changes.
TEST_P(Stacking, MovesTheSelectedObjectsInTheDrawingOrder) {
    for (char16_t label : std::u16string(u"ABCD")) {
        ObjectRec& object = Add(std::u16string(1, label), {0, 0, 10, 5});
        object.SetSelected(GetParam().Selected.find(label) != std::u16string::npos);
    }

    EditResult result = GetParam().Command(context);

    EXPECT_EQ(Labels(form.Page(1)), GetParam().Expected);
    const bool moved = GetParam().Expected != u"ABCD";
    EXPECT_EQ(result.Changed, moved);
    EXPECT_EQ(result.Redraw, moved);
}

// Bringing to front reverses the relative order of the selected objects: BC ends as "CB" on top,
// and all four become "DCBA". Sending back keeps their order: BC becomes "BCAD".
INSTANTIATE_TEST_SUITE_P(EditingCommands, Stacking,
                         ::testing::Values(StackingCase{"FrontTwo", NachVorneHolenClick, u"BC", u"ADCB"},
                                           StackingCase{"BackTwo", NachHintenLegenClick, u"BC", u"BCAD"},
                                           StackingCase{"FrontTopmost", NachVorneHolenClick, u"D", u"ABCD"},
                                           StackingCase{"BackLowest", NachHintenLegenClick, u"A", u"ABCD"},
                                           StackingCase{"FrontNone", NachVorneHolenClick, u"", u"ABCD"},
                                           StackingCase{"BackNone", NachHintenLegenClick, u"", u"ABCD"},
                                           StackingCase{"FrontAll", NachVorneHolenClick, u"ABCD", u"DCBA"},
                                           StackingCase{"BackAll", NachHintenLegenClick, u"ABCD", u"ABCD"},
                                           StackingCase{"BackLowestAndTopmost", NachHintenLegenClick, u"AD",
                                                        u"ADBC"}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(EditingCommandsTest, UndoOfGeometryBringsSelectedObjectsBackToWhereTheyWereSelected) {
    ObjectRec& moved = AddSelected(u"A", {10, 20, 30, 5});
    ObjectRec& unselected = Add(u"B", {50, 60, 30, 5});
    // Selecting and then deselecting gives B a remembered geometry while leaving it unselected, so
    // the test shows that undo skips unselected objects even then.
    unselected.SetSelected(true);
    unselected.SetSelected(false);
    moved.X = 15;
    moved.Y = 25;
    moved.Width = 40;
    moved.Height = 8;
    unselected.X = 55;

    // A returns to the geometry it had when SetSelected(true) was called, although all four of its
    // fields changed after that.
    EditResult result = GroessenAenderungZurcknehmenClick(context);

    EXPECT_EQ(GeometryOf(moved), (Geometry{10, 20, 30, 5}));
    EXPECT_DOUBLE_EQ(unselected.X, 55);
    EXPECT_TRUE(result.Changed);
    EXPECT_TRUE(result.Redraw);
}

TEST_F(EditingCommandsTest, UndoOfGeometryWithNothingMovedChangesNothing) {
    AddSelected(u"A", {10, 20, 30, 5});
    EditResult result = GroessenAenderungZurcknehmenClick(context);
    EXPECT_FALSE(result.Changed);
}

TEST_F(EditingCommandsTest, CommandsOnAPageTheFormDoesNotHaveDoNothing) {
    AddSelected(u"A", {10, 20, 30, 5});
    // The form has only page 1 here, so page 3 does not exist. Every command must report no change
    // and leave page 1's object in place.
    context.Page = 3;
    for (auto command :
         {mnuLoeschenClick, EinfuegenClick, DuplizierenClick, GroupAllClick, NachVorneHolenClick,
          NachHintenLegenClick, GroessenAenderungZurcknehmenClick, EingabefeldErstellen1Click}) {
        EditResult result = command(context);
        EXPECT_FALSE(result.Changed);
    }
    EXPECT_EQ(Labels(form.Page(1)), u"A");
}

} // namespace
} // namespace brimvale
