// Snapshots of a form for undo: the bytes of a save without its queries, pieces shared between
// snapshots, and a restore that runs nothing of the load sequence.
#include "designer/FormSnapshot.h"

#include "designer/EditingTesting.h"
#include "document/ObjectModule.h"

#include <gtest/gtest.h>

namespace brimvale::testing {
namespace {

// The fixture fills the current form from a stored file and then empties the host's request list
// and log, so later checks see only what a snapshot or restore does.
class FormSnapshotTest : public EditingTest {
  protected:
    // Every object type on two pages, nested groups, a macro and database definitions.
    void LoadRichForm() {
        // BRIMVALE_FIXTURES must be defined as the directory of the test files when building.
        form.LoadFromFile(std::string(BRIMVALE_FIXTURES) + "/form-v11.zez");
        ASSERT_GT(form.PageCount, 1);
        ASSERT_FALSE(form.Page(1).Empty());
        host.Requests.clear();
        host.Log.clear();
    }
};

TEST_F(FormSnapshotTest, JoinedPiecesAreTheBytesASaveWrites) {
    LoadRichForm();
    const FormSnapshot snapshot = FormSnapshot::Take(form);
    EXPECT_TRUE(host.Requests.empty()) << "a snapshot runs no query";
    EXPECT_EQ(snapshot.Pages.size(), static_cast<size_t>(form.PageCount));
    EXPECT_EQ(snapshot.Pages[0].size(), form.Page(1).Count());
    // One piece per object on each page, plus the header: joined together they give exactly the
    // bytes a save writes.
    EXPECT_EQ(snapshot.Join(), form.SaveToBytes());
}

TEST_F(FormSnapshotTest, UnchangedPiecesAreSharedWithThePreviousSnapshot) {
    LoadRichForm();
    const FormSnapshot first = FormSnapshot::Take(form);
    // Moving only the first object of page 1 must make only that object's piece new; the loop
    // skips that index and compares every other piece by pointer identity.
    form.Page(1)[0].X += 5;
    const FormSnapshot second = FormSnapshot::Take(form, &first);
    EXPECT_FALSE(first == second);
    EXPECT_EQ(second.Header, first.Header);
    EXPECT_NE(second.Pages[0][0], first.Pages[0][0]);
    for (size_t p = 0; p < first.Pages.size(); ++p)
        for (size_t i = p == 0 ? 1 : 0; i < first.Pages[p].size(); ++i)
            EXPECT_EQ(second.Pages[p][i], first.Pages[p][i]) << p << "/" << i;
    // Taking again with no change, with `second` as the previous snapshot, gives an equal
    // snapshot.
    EXPECT_TRUE(FormSnapshot::Take(form, &second) == second);
}

TEST_F(FormSnapshotTest, RestoringReplacesTheContentWithoutTheLoadSequence) {
    LoadRichForm();
    const Bytes saved = form.SaveToBytes();
    const FormSnapshot snapshot = FormSnapshot::Take(form);
    const int32_t version = Objects().FileVersion;
    form.Clear();
    // Setting the file version to a value different from the loaded one shows whether restoring
    // resets it; the original value is put back at the end so later tests are unaffected.
    Objects().FileVersion = 3;
    host.Requests.clear();
    host.Log.clear();

    snapshot.RestoreInto(form);

    EXPECT_TRUE(host.Requests.empty()) << host.Requests.front().Command;
    for (const std::string& line : host.Log)
        EXPECT_EQ(line.find("Compiliere"), std::string::npos) << line;
    EXPECT_EQ(Objects().FileVersion, 3) << "the version of the file last loaded stays";
    EXPECT_TRUE(FormSnapshot::Take(form) == snapshot);
    EXPECT_EQ(form.SaveToBytes(), saved);
    Objects().FileVersion = version;
}

} // namespace
} // namespace brimvale::testing
