/*
 * Checks how a group object reads its record, writes it back and edits its members. Each record is
 * built as CRLF-ended lines with Lines. ReadRecord parses it at a given file version and returns
 * the object together with the tag line where reading stopped. SaveRecord writes it again, so a
 * test can compare bytes. A group's record holds its own base lines first and then one tagged
 * record per member, with a nested group starting at "@Group". The later tests build groups in
 * memory through ObjektListe::Add and check fitting, dissolving, clamping, scaling, measuring,
 * cloning and forwarding calls to members.
 */
#include "objects/GroupObject.h"

#include "calls/Library.h"
#include "objects/BarcodeObject.h"
#include "objects/InputStringObject.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"
#include "text/StringHash.h"

#include <gtest/gtest.h>

#include <string>

namespace brimvale {
namespace {

using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;

// Each test gets its own Library and FakeHost; the refresh test answers host queries through host.
class GroupObjectTest : public ::testing::Test {
  protected:
    Library library;
    testing::FakeHost host;
};

// A member record: the "@Barcode" tag, then fixed lines apart from the x and y lines, with a 20 by
// 20 size and an empty condition line.
std::string BarcodeRecord(const std::string& x, const std::string& y) {
    return Lines({"@Barcode", "123", "@", "1", x, y, "20.0", "20.0", "", "0"});
}

// A group nesting `levels` groups one inside the other, each 1 mm right of its parent; the
// innermost holds a barcode at (2, 3).
std::string NestedGroups(int levels) {
    std::string record;
    // Level 0 has no tag because ReadRecord reads the top group's lines directly; every deeper
    // level starts with "@Group" and declares one member, the next level. For levels = 3 the
    // record is group, @Group, @Group, barcode, so the barcode's page x is 1 + 1 + 1 + 2 = 5.
    for (int level = 0; level < levels; ++level) {
        if (level > 0) record += Lines({"@Group"});
        record += Lines({"1", "FALSE", "FALSE", "1.0", "0.0", "5.0", "5.0", "", "0"});
    }
    return record + BarcodeRecord("2.0", "3.0");
}

// Add takes ownership and returns a reference to the stored object, which the cast narrows back so
// callers can keep changing it.
BarcodeObject& AddBarcode(ObjektListe& list, double x, double y, double width, double height) {
    auto barcode = std::make_unique<BarcodeObject>(x, y);
    barcode->Width = width;
    barcode->Height = height;
    return static_cast<BarcodeObject&>(list.Add(std::move(barcode)));
}

// Passes the point twice, so the group starts with both corners at (x, y); a test that needs a
// real size calls FitToMembers.
GroupObject& AddGroup(ObjektListe& list, double x, double y) {
    return static_cast<GroupObject&>(list.Add(std::make_unique<GroupObject>(x, y, x, y)));
}

TEST_F(GroupObjectTest, ReadsMembersAfterItsBaseLinesAndSavesTheSameBytes) {
    // Top group: two members, header mark set, footer mark clear and a condition line. Its second
    // member is a nested group with only the footer mark and one barcode.
    const std::string record =
        Lines({"2", "TRUE", "FALSE", "50.0", "100.0", "40.0", "25.0", "Kopf=\"1\"", "0"}) +
        BarcodeRecord("0.0", "0.0") + Lines({"@Group"}) +
        Lines({"1", "FALSE", "TRUE", "10.0", "20.0", "20.0", "20.0", "", "0"}) + BarcodeRecord("0.0", "0.0");
    // The trailing "@Seite" belongs to the next record. Reading stops once both counted members
    // are read and hands that line back as next.
    auto [group, next] = ReadRecord<GroupObject>(11, record + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_TRUE(group->IstKopf);
    EXPECT_FALSE(group->IstFuss);
    EXPECT_EQ(group->Condition, u"Kopf=\"1\"");
    ASSERT_EQ(group->Mitglieder.Count(), 2u);
    auto* nested = dynamic_cast<GroupObject*>(&group->Mitglieder[1]);
    ASSERT_NE(nested, nullptr);
    EXPECT_TRUE(nested->IstFuss);
    EXPECT_EQ(nested->Mitglieder.Count(), 1u);
    // Identical bytes show that the nested group's "@Group" tag, its marks and the condition all
    // survive the round trip.
    EXPECT_EQ(SaveRecord(*group), record);
}

// Version is the file version passed to ReadRecord; HasMarks says whether the record carries the
// two mark lines after the member count.
struct VersionCase {
    int Version;
    bool HasMarks;
};

class GroupObjectVersions : public GroupObjectTest, public ::testing::WithParamInterface<VersionCase> {};

// Versions 8 and 9 have no mark lines, so the line after the count is already the x position. The
// member's y of 2.0 shows that the lines after them still land in the right fields.
TEST_P(GroupObjectVersions, TheHeaderAndFooterMarksExistFromDB2009On) {
    const VersionCase& c = GetParam();
    std::string record = Lines({"1"});
    if (c.HasMarks) record += Lines({"TRUE", "FALSE"});
    record += Lines({"5.0", "6.0", "20.0", "20.0", "", "0"}) + BarcodeRecord("1.0", "2.0");
    auto [group, next] = ReadRecord<GroupObject>(c.Version, record + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(group->IstKopf, c.HasMarks);
    EXPECT_FALSE(group->IstFuss);
    ASSERT_EQ(group->Mitglieder.Count(), 1u);
    EXPECT_DOUBLE_EQ(group->Mitglieder[0].Y, 2.0);
    // Saving always writes both marks, so an old record comes back as "1", "FALSE", "FALSE": 3 + 7
    // + 7 = 17 bytes, the same prefix length as the marked case with its extra "5".
    const std::string saved = SaveRecord(*group);
    EXPECT_EQ(saved.substr(0, 17), c.HasMarks ? "1\r\nTRUE\r\nFALSE\r\n5" : "1\r\nFALSE\r\nFALSE\r\n");
}

INSTANTIATE_TEST_SUITE_P(FileVersions, GroupObjectVersions,
                         ::testing::Values(VersionCase{8, false}, VersionCase{9, false},
                                           VersionCase{10, true}, VersionCase{11, true}));

// The "@Foo" line creates no object yet uses up one of the two counted members. So only the
// barcode follows, and reading ends at "@Seite".
TEST_F(GroupObjectTest, AnUnknownMemberTagYieldsNoMemberButCountsAsOne) {
    const std::string record = Lines({"2", "FALSE", "FALSE", "0.0", "0.0", "20.0", "20.0", "", "0", "@Foo"}) +
                               BarcodeRecord("1.0", "1.0");
    auto [group, next] = ReadRecord<GroupObject>(11, record + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(group->Mitglieder.Count(), 1u);
}

// Name labels the instance and Count is the raw member-count line. Members and Next are the
// expected member total and the returned tag line.
struct MemberCountCase {
    const char* Name;
    std::string Count;
    size_t Members;
    std::string Next;
};

class GroupObjectMemberCounts : public GroupObjectTest,
                                public ::testing::WithParamInterface<MemberCountCase> {};

// The record ends after one barcode. A huge count reads that barcode and then stops at the end of
// the data with an empty next line. A negative or non-numeric count reads no member and leaves
// "@Barcode" as the next line.
TEST_P(GroupObjectMemberCounts, ReadNoMoreThanTheRecordsPresent) {
    const MemberCountCase& c = GetParam();
    const std::string record = Lines({c.Count, "FALSE", "FALSE", "0.0", "0.0", "20.0", "20.0", "", "0"}) +
                               BarcodeRecord("1.0", "1.0");
    auto [group, next] = ReadRecord<GroupObject>(11, record);
    EXPECT_EQ(group->Mitglieder.Count(), c.Members);
    EXPECT_EQ(next, c.Next);
}

INSTANTIATE_TEST_SUITE_P(Counts, GroupObjectMemberCounts,
                         ::testing::Values(MemberCountCase{"Huge", "2147483647", 1, ""},
                                           MemberCountCase{"Negative", "-5", 0, "@Barcode"},
                                           MemberCountCase{"NotANumber", "viele", 0, "@Barcode"}),
                         [](const ::testing::TestParamInfo<MemberCountCase>& info) {
                             // Names each instance by its Name instead of an index, so failures
                             // read as Huge, Negative or NotANumber.
                             return std::string(info.param.Name);
                         });

// Follows the first member down as long as it is a group; returns the innermost group and the
// number of group levels, adding up the offsets on the way.
const GroupObject& Innermost(const GroupObject& top, int& levels, double& x) {
    const GroupObject* group = &top;
    levels = 1;
    x = top.X;
    // dynamic_cast yields null once the first member is not a group, which ends the descent.
    while (auto* nested = dynamic_cast<const GroupObject*>(group->Mitglieder.At(0))) {
        group = nested;
        ++levels;
        x += nested->X;
    }
    return *group;
}

// Levels is how many groups the record nests; LevelsKept is how many remain nested after reading.
struct NestingCase {
    int Levels;
    int LevelsKept;
};

class GroupObjectNesting : public GroupObjectTest, public ::testing::WithParamInterface<NestingCase> {};

// Reading keeps at most MaxNestingDepth group levels, 32 in these cases. Deeper groups are read
// flat into the last kept group, with their offsets added to their members. For 40 levels the kept
// groups sum to x = 32 and the barcode ends at 2 + 8 = 10. So x + barcode.X = 42 = Levels + 2, the
// same page position as when fully nested.
TEST_P(GroupObjectNesting, GroupsBelowTheDepthBoundAreReadFlatInPlace) {
    const NestingCase& c = GetParam();
    auto [group, next] = ReadRecord<GroupObject>(11, NestedGroups(c.Levels) + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    int levels = 0;
    double x = 0;
    const GroupObject& innermost = Innermost(*group, levels, x);
    EXPECT_EQ(levels, c.LevelsKept);
    ASSERT_EQ(innermost.Mitglieder.Count(), 1u);
    const ObjectRec& barcode = innermost.Mitglieder[0];
    EXPECT_EQ(barcode.FileTag(), "@Barcode");
    // The barcode keeps its place on the page: every level moved it 1 mm to the right.
    EXPECT_DOUBLE_EQ(x + barcode.X, c.Levels + 2.0);
    EXPECT_DOUBLE_EQ(barcode.Y, 3.0);
}

INSTANTIATE_TEST_SUITE_P(Depths, GroupObjectNesting,
                         ::testing::Values(NestingCase{1, 1}, NestingCase{32, 32}, NestingCase{33, 32},
                                           NestingCase{40, 32}, NestingCase{20000, 32}));

TEST_F(GroupObjectTest, AFlatReadGroupKeepsTheMembersThatFollowIt) {
    // Level 32 holds a group with two barcodes, then a barcode of its own.
    std::string record;
    // Builds exactly MaxNestingDepth levels, all at x 0, so level 32 is the deepest group still
    // kept.
    for (int level = 0; level < GroupObject::MaxNestingDepth; ++level) {
        if (level > 0) record += Lines({"@Group"});
        const bool innermost = level == GroupObject::MaxNestingDepth - 1;
        // The deepest kept level declares two members: the group added below, which lies past the
        // bound, and one barcode after it.
        record += Lines({innermost ? "2" : "1", "FALSE", "FALSE", "0.0", "0.0", "5.0", "5.0", "", "0"});
    }
    // This group at x 7 would be level 33, so its two barcodes at x 1 and 2 are read into level 32
    // at 8 and 9. The third barcode at x 3 is then read as level 32's second member, giving three
    // members in all.
    record += Lines({"@Group", "2", "FALSE", "FALSE", "7.0", "0.0", "5.0", "5.0", "", "0"});
    record += BarcodeRecord("1.0", "0.0") + BarcodeRecord("2.0", "0.0") + BarcodeRecord("3.0", "0.0");
    auto [group, next] = ReadRecord<GroupObject>(11, record + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    int levels = 0;
    double x = 0;
    const GroupObject& innermost = Innermost(*group, levels, x);
    ASSERT_EQ(innermost.Mitglieder.Count(), 3u);
    EXPECT_DOUBLE_EQ(innermost.Mitglieder[0].X, 8.0);
    EXPECT_DOUBLE_EQ(innermost.Mitglieder[1].X, 9.0);
    EXPECT_DOUBLE_EQ(innermost.Mitglieder[2].X, 3.0);
}

TEST_F(GroupObjectTest, FitToMembersAndDissolveFollowTheMembers) {
    ObjektListe page;
    BarcodeObject& before = AddBarcode(page, 0, 0, 10, 10);
    GroupObject& group = AddGroup(page, 50, 100);
    AddBarcode(group.Mitglieder, 0, 0, 30, 5);
    AddBarcode(group.Mitglieder, 10, 20, 30, 5);
    // Members span x 0 to 10 + 30 = 40 and y 0 to 20 + 5 = 25. The group stays at x 50 because the
    // leftmost member already starts at 0.
    group.FitToMembers();
    EXPECT_DOUBLE_EQ(group.X, 50);
    EXPECT_DOUBLE_EQ(group.Width, 40);
    EXPECT_DOUBLE_EQ(group.Height, 25);
    ObjectRec* active = nullptr;
    // Dissolving one level puts the members on the page where the group stood, after before, at
    // the group position plus their own: (50, 100) and (60, 120). SelectMembers selects only them,
    // and active moves to the first member.
    group.Dissolve(page, active, DissolveDepth::OneLevel, DissolveSelection::SelectMembers);
    ASSERT_EQ(page.Count(), 3u);
    EXPECT_EQ(&page[0], &before);
    EXPECT_DOUBLE_EQ(page[1].X, 50);
    EXPECT_DOUBLE_EQ(page[1].Y, 100);
    EXPECT_DOUBLE_EQ(page[2].X, 60);
    EXPECT_DOUBLE_EQ(page[2].Y, 120);
    EXPECT_TRUE(page[1].IsSelected());
    EXPECT_TRUE(page[2].IsSelected());
    EXPECT_FALSE(before.IsSelected());
    EXPECT_EQ(active, &page[1]);
}

TEST_F(GroupObjectTest, AnEmptyGroupFitsToNothing) {
    // With no members to span, both sizes drop to 0 rather than keeping the constructed size.
    GroupObject group(5, 5, 30, 30);
    group.FitToMembers();
    EXPECT_DOUBLE_EQ(group.Width, 0);
    EXPECT_DOUBLE_EQ(group.Height, 0);
}

TEST_F(GroupObjectTest, RecursiveDissolvingFlattensNestedGroupsAndClearsASlotPointingAtTheGroup) {
    ObjektListe page;
    GroupObject& group = AddGroup(page, 10, 10);
    ObjectRec& first = AddBarcode(group.Mitglieder, 0, 0, 5, 5);
    GroupObject& nested = AddGroup(group.Mitglieder, 5, 5);
    AddBarcode(nested.Mitglieder, 1, 1, 5, 5);
    ObjectRec* active = &group;
    // Recursive dissolving also opens the nested group, so its barcode lands at 10 + 5 + 1 = 16 on
    // both axes. Active pointed at the dissolved group and is moved to the first member instead of
    // being left pointing at it.
    group.Dissolve(page, active, DissolveDepth::Recursive, DissolveSelection::Unchanged);
    ASSERT_EQ(page.Count(), 2u);
    EXPECT_EQ(&page[0], &first);
    EXPECT_EQ(page[1].FileTag(), "@Barcode");
    EXPECT_DOUBLE_EQ(page[1].X, 16);
    EXPECT_DOUBLE_EQ(page[1].Y, 16);
    EXPECT_FALSE(page[0].IsSelected());
    EXPECT_EQ(active, &first);
}

TEST_F(GroupObjectTest, DissolvingOneLevelKeepsNestedGroupsAndAnActiveObject) {
    ObjektListe page;
    BarcodeObject& other = AddBarcode(page, 0, 0, 5, 5);
    GroupObject& group = AddGroup(page, 10, 10);
    GroupObject& nested = AddGroup(group.Mitglieder, 5, 5);
    AddBarcode(nested.Mitglieder, 1, 1, 5, 5);
    ObjectRec* active = &other;
    // Only one level opens: the nested group moves onto the page at 10 + 5 = 15 while its barcode
    // keeps its relative x of 1. An active pointer to another object is left alone.
    group.Dissolve(page, active, DissolveDepth::OneLevel, DissolveSelection::Unchanged);
    ASSERT_EQ(page.Count(), 2u);
    EXPECT_EQ(&page[1], &nested);
    EXPECT_DOUBLE_EQ(nested.X, 15);
    EXPECT_DOUBLE_EQ(nested.Mitglieder[0].X, 1);
    EXPECT_EQ(active, &other);
}

TEST_F(GroupObjectTest, ClampsItselfToThePageAndItsMembersToItself) {
    GroupObject group(200, 10, 230, 20);
    AddBarcode(group.Mitglieder, 0, 0, 30, 5);
    // The group spans 200 to 230 on a page 210 wide, so its width is cut to 10 while x stays. The
    // 30-wide member is then cut to fit the group's 10.
    group.ClampToPage(210, 297);
    EXPECT_DOUBLE_EQ(group.X, 200);
    EXPECT_DOUBLE_EQ(group.Width, 10);
    EXPECT_DOUBLE_EQ(group.Mitglieder[0].Width, 10);
}

TEST_F(GroupObjectTest, ScalesItsMembersAndItself) {
    GroupObject group(10, 10, 30, 30);
    AddBarcode(group.Mitglieder, 2, 4, 10, 10);
    // The first factor scales x positions and widths, the second y positions and heights, for the
    // group and each member. The member (2, 4, 10, 10) becomes (4, 2, 20, 5), and the group's
    // height of 20 becomes 10.
    group.Scale(2, 0.5);
    EXPECT_DOUBLE_EQ(group.X, 20);
    EXPECT_DOUBLE_EQ(group.Height, 10);
    const ObjectRec& member = group.Mitglieder[0];
    EXPECT_DOUBLE_EQ(member.X, 4);
    EXPECT_DOUBLE_EQ(member.Y, 2);
    EXPECT_DOUBLE_EQ(member.Width, 20);
    EXPECT_DOUBLE_EQ(member.Height, 5);
}

TEST_F(GroupObjectTest, MeasuresTheLowestMemberBottom) {
    testing::PointOutput output;
    GroupObject group(0, 0, 50, 50);
    // With no members the height is 0. Afterwards it is the lowest member bottom, max(5 + 10, 0 +
    // 3) = 15.
    EXPECT_DOUBLE_EQ(group.MeasureHeight(output), 0);
    AddBarcode(group.Mitglieder, 0, 5, 10, 10);
    AddBarcode(group.Mitglieder, 0, 0, 10, 3);
    EXPECT_DOUBLE_EQ(group.MeasureHeight(output), 15);
    EXPECT_FALSE(group.CanResize());
}

TEST_F(GroupObjectTest, CloneCopiesTheMembersDeeplyAndAssigningToItselfChangesNothing) {
    GroupObject group(1, 2, 3, 4);
    group.IstFuss = true;
    AddBarcode(group.Mitglieder, 1, 1, 5, 5);
    GroupObject& nested = AddGroup(group.Mitglieder, 2, 2);
    AddBarcode(nested.Mitglieder, 0, 0, 5, 5);
    // The copy saves to the same bytes, including IstFuss and the nested group. Changing its
    // member leaves the original's member at x 1, so members are copied, not shared.
    auto copy = group.Clone();
    EXPECT_EQ(SaveRecord(*copy), SaveRecord(group));
    static_cast<GroupObject&>(*copy).Mitglieder[0].X = 99;
    EXPECT_DOUBLE_EQ(group.Mitglieder[0].X, 1);
    // Self-assignment leaves both members in place.
    group.Assign(group);
    EXPECT_EQ(group.Mitglieder.Count(), 2u);
}

TEST_F(GroupObjectTest, ForwardsRefreshAndPlaceholderCollectionToItsMembers) {
    host.Answer("Get", "Name", "Müller");
    GroupObject group(0, 0, 50, 50);
    group.Condition = u"Klasse = \"5a\"";
    auto& field = static_cast<InputStringObject&>(
        group.Mitglieder.Add(std::make_unique<InputStringObject>(u"", u"!Name", 0, 0)));
    // The group's refresh reaches its input-line member, which asks the host for Name.
    group.RefreshFromData();
    EXPECT_EQ(field.Content, u"Müller");
    AddBarcode(group.Mitglieder, 0, 0, 5, 5).Condition = u"Fach = \"Mathe\"";
    testing::PointOutput output;
    StringHash collection;
    // Placeholder names come from the group's own condition (Klasse) and from each member's
    // condition (Fach).
    group.CollectPlaceholders(output, collection, false, false);
    EXPECT_NE(collection.Find(u"Klasse"), nullptr);
    EXPECT_NE(collection.Find(u"Fach"), nullptr);
}

} // namespace
} // namespace brimvale
