/*
 * Tests of the grouping commands. GroupClick gathers the selected objects of the shown page into a
 * GroupObject whose members, kept in Mitglieder in their old drawing order, hold positions
 * relative to the group's left and top; UnGroupClick turns the active group back into objects at
 * page positions. Both need an active object on the shown page. A group has no text label, so
 * Labels shows it as "?".
 */
#include "designer/EditingCommands.h"

#include "designer/EditingTesting.h"
#include "objects/GroupObject.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

using testing::Geometry;
using testing::GeometryOf;

class GroupingCommandsTest : public testing::EditingTest {
  protected:
    // Gives nullptr when the object at that index is not a group.
    GroupObject* GroupAt(size_t index) { return dynamic_cast<GroupObject*>(form.Page(1).At(index)); }
};

TEST_F(GroupingCommandsTest, GroupingMakesMembersRelativeToTheSmallestLeftAndTop) {
    Add(u"X", {0, 0, 5, 5});
    AddSelected(u"A", {30, 40, 20, 10});
    Add(u"Y", {0, 0, 5, 5});
    active = &AddSelected(u"B", {10, 60, 10, 5});
    AddSelected(u"C", {50, 45, 25, 8});

    // Extent: the smallest left is B's 10, the smallest top is A's 40, the largest right is C's 50
    // + 25 = 75 and the largest bottom is B's 60 + 5 = 65, giving (10, 40, 65 x 25). Member A
    // becomes (30 - 10, 40 - 40) = (20, 0).
    EditResult result = GroupClick(context);

    // The group goes on top of the page above the unselected X and Y, is selected and active, and
    // its members are unselected.
    EXPECT_EQ(Labels(form.Page(1)), u"XY?");
    GroupObject* group = GroupAt(2);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(active, group);
    EXPECT_TRUE(group->IsSelected());
    EXPECT_EQ(GeometryOf(*group), (Geometry{10, 40, 65, 25}));
    EXPECT_EQ(Labels(group->Mitglieder), u"ABC");
    EXPECT_EQ(SelectedLabels(group->Mitglieder), u"");
    EXPECT_EQ(GeometryOf(group->Mitglieder[0]), (Geometry{20, 0, 20, 10}));
    EXPECT_EQ(GeometryOf(group->Mitglieder[1]), (Geometry{0, 20, 10, 5}));
    EXPECT_EQ(GeometryOf(group->Mitglieder[2]), (Geometry{40, 5, 25, 8}));
    EXPECT_TRUE(result.Changed);
    EXPECT_TRUE(result.Redraw);
}

TEST_F(GroupingCommandsTest, UngroupingRestoresPagePositionsOnTopAndSelected) {
    AddSelected(u"A", {30, 40, 20, 10});
    active = &AddSelected(u"B", {10, 60, 10, 5});
    AddSelected(u"C", {50, 45, 25, 8});
    GroupClick(context);
    Add(u"Z", {0, 0, 5, 5});
    ASSERT_NE(GroupAt(0), nullptr);
    active = GroupAt(0);

    EditResult result = UnGroupClick(context);

    const ObjektListe& page = form.Page(1);
    // Z was added above the group, yet the members come back above Z in their old order, selected,
    // at their page positions, with the first of them active.
    EXPECT_EQ(Labels(page), u"ZABC");
    EXPECT_EQ(SelectedLabels(page), u"ABC");
    EXPECT_EQ(GeometryOf(page[1]), (Geometry{30, 40, 20, 10}));
    EXPECT_EQ(GeometryOf(page[2]), (Geometry{10, 60, 10, 5}));
    EXPECT_EQ(GeometryOf(page[3]), (Geometry{50, 45, 25, 8}));
    EXPECT_EQ(active, &page[1]);
    EXPECT_TRUE(result.Changed);
    EXPECT_TRUE(result.Redraw);
}

TEST_F(GroupingCommandsTest, UngroupingKeepsNestedGroupsWhole) {
    AddSelected(u"A", {30, 40, 20, 10});
    active = &AddSelected(u"B", {10, 60, 10, 5});
    GroupClick(context);
    AddSelected(u"C", {50, 45, 25, 8});
    GroupClick(context);
    // The inner group of A and B is still selected and active, so the second grouping encloses it
    // together with C.
    ASSERT_EQ(form.Page(1).Count(), 1u);

    UnGroupClick(context);

    EXPECT_EQ(Labels(form.Page(1)), u"?C");
    GroupObject* inner = GroupAt(0);
    ASSERT_NE(inner, nullptr);
    // The inner group keeps its own extent, left 10, top 40, right 30 + 20 = 50, bottom 60 + 5 =
    // 65, and becomes the active object.
    EXPECT_EQ(GeometryOf(*inner), (Geometry{10, 40, 40, 25}));
    EXPECT_EQ(active, inner);
}

TEST_F(GroupingCommandsTest, TheActiveObjectWidensTheGroupButJoinsOnlyWhenSelected) {
    active = &Add(u"R", {0, 0, 5, 5});
    AddSelected(u"A", {30, 40, 20, 10});

    GroupClick(context);

    EXPECT_EQ(Labels(form.Page(1)), u"R?");
    GroupObject* group = GroupAt(1);
    ASSERT_NE(group, nullptr);
    // R is active but unselected, so it stays out of the group but still sets its left and top to
    // (0, 0). The group therefore spans 30 + 20 = 50 by 40 + 10 = 50, and A keeps (30, 40)
    // relative to it.
    EXPECT_EQ(Labels(group->Mitglieder), u"A");
    EXPECT_DOUBLE_EQ(group->X, 0);
    EXPECT_DOUBLE_EQ(group->Y, 0);
    EXPECT_EQ(GeometryOf(group->Mitglieder[0]), (Geometry{30, 40, 20, 10}));
    EXPECT_DOUBLE_EQ(group->Width, 50);
    EXPECT_DOUBLE_EQ(group->Height, 50);
}

// With only the active object selected, no group is made, but the form still counts as modified.
TEST_F(GroupingCommandsTest, GroupingTheActiveObjectAloneMakesNothingButMarksModified) {
    active = &AddSelected(u"A", {30, 40, 20, 10});
    Add(u"B", {0, 0, 5, 5});

    EditResult result = GroupClick(context);

    EXPECT_EQ(Labels(form.Page(1)), u"AB");
    EXPECT_TRUE(result.Changed);
    EXPECT_FALSE(result.Redraw);
    EXPECT_EQ(active, &form.Page(1)[0]);
}

// Without an active object grouping does nothing, and ungrouping does nothing when the active
// object is not a group.
TEST_F(GroupingCommandsTest, GroupingAndUngroupingNeedTheirActiveObject) {
    AddSelected(u"A", {30, 40, 20, 10});
    ObjectRec& b = AddSelected(u"B", {0, 0, 5, 5});

    EditResult grouped = GroupClick(context);
    EXPECT_FALSE(grouped.Changed);
    active = &b;
    EditResult ungrouped = UnGroupClick(context);
    EXPECT_FALSE(ungrouped.Changed);

    EXPECT_EQ(Labels(form.Page(1)), u"AB");
    EXPECT_EQ(active, &b);
}

// The active group is on page 2 while page 1 is shown, so ungrouping must leave both pages and
// `active` untouched.
TEST_F(GroupingCommandsTest, AGroupOnAnotherPageIsNotDissolvedIntoTheShownPage) {
    form.PageCount = 2;
    AddSelected(u"A", {30, 40, 20, 10}, 2);
    active = &AddSelected(u"B", {10, 60, 10, 5}, 2);
    context.Page = 2;
    GroupClick(context);
    ObjectRec* group = active;
    context.Page = 1;

    EditResult result = UnGroupClick(context);

    EXPECT_FALSE(result.Changed);
    EXPECT_EQ(active, group);
    EXPECT_EQ(form.Page(2).Count(), 1u);
    EXPECT_TRUE(form.Page(1).Empty());
}

// Nothing is selected here; GroupAll takes every object of the page regardless of selection.
TEST_F(GroupingCommandsTest, GroupAllGroupsEveryObjectOfThePage) {
    Add(u"A", {30, 40, 20, 10});
    Add(u"B", {10, 60, 10, 5});
    Add(u"C", {50, 45, 25, 8});

    EditResult result = GroupAllClick(context);

    ASSERT_EQ(form.Page(1).Count(), 1u);
    GroupObject* group = GroupAt(0);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Labels(group->Mitglieder), u"ABC");
    EXPECT_EQ(active, group);
    EXPECT_TRUE(result.Changed);
}

// Copying and pasting the group and then ungrouping gives back members at their page positions, so
// the pasted group must carry its members and their relative geometry.
TEST_F(GroupingCommandsTest, AGroupCopiedAndPastedKeepsItsMembers) {
    AddSelected(u"A", {30, 40, 20, 10});
    active = &AddSelected(u"B", {10, 60, 10, 5});
    GroupClick(context);
    KopierenClick(context);

    EinfuegenClick(context);
    UnGroupClick(context);

    EXPECT_EQ(Labels(form.Page(1)), u"?AB");
    EXPECT_EQ(GeometryOf(form.Page(1)[1]), (Geometry{30, 40, 20, 10}));
    EXPECT_EQ(GeometryOf(form.Page(1)[2]), (Geometry{10, 60, 10, 5}));
}

} // namespace
} // namespace brimvale
