// The undo history on its own: steps, redo, limits and the saved state, with snapshots made of
// short texts; and the comparison that finds what a step changed.
#include "designer/EditHistory.h"
#include "designer/SnapshotDifference.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brimvale {
namespace {

// Each call copies the text into a new shared buffer, so two pieces with equal text are still
// different pieces; the sharing test below relies on this by reusing one piece object.
SnapshotPiece Piece(const std::string& text) {
    return std::make_shared<const Bytes>(text.begin(), text.end());
}

// "H|ab|c" is the header H, page 1 with the records a and b, page 2 with the record c.
FormSnapshot Snapshot(const std::string& text) {
    FormSnapshot snapshot;
    // With no '|' at all, substr(0, npos) makes the whole text the header and the loop never runs,
    // so the snapshot has no pages.
    size_t bar = text.find('|');
    snapshot.Header = Piece(text.substr(0, bar));
    while (bar != std::string::npos) {
        const size_t next = text.find('|', bar + 1);
        // Takes the text between this bar and the next, or up to the end after the last bar;
        // "H|ab|c" gives "ab" and then "c".
        const std::string page =
            text.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
        // A page is added even when its text is empty, so "H|" has one empty page and "H|a||b" has
        // an empty page between the two others.
        auto& records = snapshot.Pages.emplace_back();
        for (char record : page)
            records.push_back(Piece(std::string(1, record)));
        bar = next;
    }
    return snapshot;
}

// Rebuilds the "H|ab|c" form of a snapshot so results can be compared as text; it dereferences
// Header, so it needs a snapshot with a header piece.
std::string Text(const FormSnapshot& snapshot) {
    std::string text(snapshot.Header->begin(), snapshot.Header->end());
    for (const auto& page : snapshot.Pages) {
        text += '|';
        for (const SnapshotPiece& record : page)
            text.append(record->begin(), record->end());
    }
    return text;
}

TEST(EditHistoryTest, UndoAndRedoWalkTheRecordedStates) {
    EditHistory history;
    history.Reset(Snapshot("H|a"));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.Record(Snapshot("H|a"))) << "the same bytes are no step";
    EXPECT_TRUE(history.Record(Snapshot("H|ab")));
    EXPECT_TRUE(history.Record(Snapshot("H|abc")));
    // Only the two recorded steps count; Reset sets the starting state without making an undo
    // step.
    EXPECT_EQ(history.UndoCount(), 2u);

    EXPECT_EQ(Text(*history.Undo()), "H|ab");
    EXPECT_EQ(Text(*history.Undo()), "H|a");
    // At the oldest state Undo gives back nothing and leaves the position unchanged, so both steps
    // are now redo steps.
    EXPECT_FALSE(history.Undo());
    EXPECT_EQ(history.RedoCount(), 2u);
    EXPECT_EQ(Text(*history.Redo()), "H|ab");
    EXPECT_EQ(Text(*history.Current()), "H|ab");
    EXPECT_EQ(Text(*history.Redo()), "H|abc");
    EXPECT_FALSE(history.Redo());
}

TEST(EditHistoryTest, ANewEditDropsTheRedoSteps) {
    EditHistory history;
    history.Reset(Snapshot("H|"));
    history.Record(Snapshot("H|a"));
    history.Record(Snapshot("H|ab"));
    history.Undo();
    history.Undo();
    // This state differs from "H|" only in its header, which is still enough for a step; recording
    // it discards both redo steps.
    EXPECT_TRUE(history.Record(Snapshot("G|")));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoCount(), 1u);
    EXPECT_EQ(Text(*history.Undo()), "H|");
}

TEST(EditHistoryTest, TheOldestStepsGoBeyondTheLevels) {
    EditHistory history({.Levels = 3, .MaxBytes = 1000});
    history.Reset(Snapshot("0|"));
    for (char step = '1'; step <= '5'; ++step)
        history.Record(Snapshot(std::string(1, step) + "|"));
    // States 0 to 5 give five steps, but only three are kept. From "5|" the undo steps reach "4|",
    // "3|" and "2|", and "0|" and "1|" are gone.
    EXPECT_EQ(history.UndoCount(), 3u);
    history.Undo();
    history.Undo();
    EXPECT_EQ(Text(*history.Undo()), "2|");
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistoryTest, SharedPiecesCountOnceAndTheOldestStepsGoBeyondTheBytes) {
    const SnapshotPiece picture = Piece(std::string(400, 'p'));
    auto withPicture = [&](const std::string& header) {
        FormSnapshot snapshot = Snapshot(header + "|");
        snapshot.Pages[0].push_back(picture);
        return snapshot;
    };
    EditHistory history({.Levels = 100, .MaxBytes = 1000});
    history.Reset(withPicture("a"));
    for (const char* header : {"b", "c", "d"})
        history.Record(withPicture(header));
    // Bytes are counted once per piece, not once per state. The four headers give 4 bytes and the
    // shared 400-byte picture is counted once, so the total is 404.
    EXPECT_EQ(history.UndoCount(), 3u) << "the picture shared by every state is held once";
    EXPECT_EQ(history.HeldBytes(), 404u);

    // A state of its own the size of the limit leaves room for nothing before it.
    history.Record(Snapshot("e|"));
    // After "e|" the total is 405; this state adds 1 + 700 = 701, for 1106. Dropping a to d frees
    // their 4 header bytes, and the picture goes only with d, the last state holding it. That
    // leaves 702 bytes: "e|" and "f|".
    FormSnapshot big = Snapshot("f|");
    big.Pages[0].push_back(Piece(std::string(700, 'q')));
    history.Record(big);
    EXPECT_LE(history.HeldBytes(), 1000u);
    EXPECT_TRUE(history.CanUndo());
    EXPECT_EQ(Text(*history.Undo()), "e|");
    EXPECT_FALSE(history.CanUndo());
}

TEST(EditHistoryTest, OneStateStaysHoweverLarge) {
    EditHistory history({.Levels = 10, .MaxBytes = 10});
    history.Reset(Snapshot("start|"));
    history.Record(Snapshot("a state longer than the limit|"));
    // Both states exceed 10 bytes; the older one is dropped, but the current state is kept however
    // large it is.
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(Text(*history.Current()), "a state longer than the limit|");
}

TEST(EditHistoryTest, TheSavedStateIsKnownUntilItIsDropped) {
    EditHistory history;
    history.Reset(Snapshot("H|"));
    history.MarkSaved();
    history.Record(Snapshot("H|a"));
    EXPECT_FALSE(history.AtSavedState());
    history.Undo();
    EXPECT_TRUE(history.AtSavedState());
    // Back at "H|a"; marking it saved moves the saved mark off "H|".
    history.Redo();
    history.MarkSaved();
    history.Undo();
    EXPECT_FALSE(history.AtSavedState());
    history.Record(Snapshot("H|b")); // drops the saved state, which was a redo step
    // "H|" is no longer the saved state, because the mark moved to "H|a", and recording "H|b"
    // dropped "H|a".
    history.Undo();
    EXPECT_FALSE(history.AtSavedState());
}

// Page is the 1-based page where the two snapshots first differ, or 0 when no page differs
// (header-only changes included). Objects are indexes in that page of the To snapshot.
struct PlaceCase {
    const char* Name;
    std::string From, To;
    int Page;
    std::vector<size_t> Objects;
};

class EditedPlaceTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(EditedPlaceTest, FindsTheFirstChangedPageAndItsChangedObjects) {
    const PlaceCase& c = GetParam();
    const EditedPlace place = FindEditedPlace(Snapshot(c.From), Snapshot(c.To));
    EXPECT_EQ(place.Page, c.Page);
    EXPECT_EQ(place.Objects, c.Objects);
}

// The cases show the rules. Removals and empty inserted pages report no objects. A page that is
// gone reports the last page left ("LastPageGone" gives page 1). A moved object is reported at its
// new index ("BroughtToFront" gives 3). Of equal objects, the one after the unchanged run is
// reported ("aab" to "aaab" gives 2).
INSTANTIATE_TEST_SUITE_P(EditHistory, EditedPlaceTest,
                         ::testing::Values(PlaceCase{"Same", "H|ab|c", "H|ab|c", 0, {}},
                                           PlaceCase{"OnlyTheHeader", "H|ab", "G|ab", 0, {}},
                                           PlaceCase{"ChangedObject", "H|abc", "H|axc", 1, {1}},
                                           PlaceCase{"AddedOnTop", "H|ab|c", "H|ab|cde", 2, {1, 2}},
                                           PlaceCase{"Removed", "H|abc", "H|ac", 1, {}},
                                           PlaceCase{"BroughtToFront", "H|abcd", "H|acdb", 1, {3}},
                                           PlaceCase{"FirstOfTwoChangedPages", "H|a|b|c", "H|a|x|y", 2, {0}},
                                           PlaceCase{"PageInserted", "H|a|b|c", "H|a||b|c", 2, {}},
                                           PlaceCase{"PageComeBack", "H|a|c", "H|a|b|c", 2, {0}},
                                           PlaceCase{"LastPageGone", "H|a|b", "H|a", 1, {}},
                                           PlaceCase{"TwoEqualObjects", "H|aab", "H|aaab", 1, {2}}),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace brimvale
