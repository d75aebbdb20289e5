/*
 * Checks the input table object. Its record holds the name, the line and column counts, one width
 * line per column, and row/column/text cell triples ended by "#", followed by font and position
 * lines. Tests cover byte-identical saving, duplicate, empty and out-of-range cells, clamping of
 * the counts, and a table longer than the column bound. They also cover a record that ends early,
 * construction defaults, named-object registration and cloning. Cells live in the Zellen list;
 * GetCell(row, column) reads them and SetCell writes them.
 */
#include "objects/InputTabObject.h"

#include "calls/Library.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace brimvale {
namespace {

using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;

class InputTabObjectTest : public ::testing::Test {
  protected:
    Library library;
    testing::FakeHost host;

    bool IsNamed(const ObjectRec* object) const {
        const auto& named = Objects().NamedObjects;
        return std::find(named.begin(), named.end(), object) != named.end();
    }
};

// Two width lines for the two columns, then cells (2, 1) "sehr gut" and (1, 2) "3" up to "#".
const std::string Record =
    Lines({"Noten", "3",     "2",    "40.0", "60.0", "2",   "1",   "sehr gut", "1",    "2", "3",
           "#",     "Arial", "10.0", "0",    "0",    "5.0", "6.0", "90.0",     "20.0", "",  "0"});

TEST_F(InputTabObjectTest, ReadsTheRecordAndSavesTheSameBytes) {
    auto [table, next] = ReadRecord<InputTabObject>(11, Record + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(table->Feldname, u"Noten");
    EXPECT_EQ(table->GetName(), u"Noten");
    EXPECT_EQ(table->Zeilenzahl, 3);
    EXPECT_EQ(table->SpaltenZahl, 2);
    EXPECT_DOUBLE_EQ(table->SpaltenBreiten[1], 60.0);
    EXPECT_EQ(table->GetCell(2, 1), u"sehr gut");
    EXPECT_EQ(table->GetCell(1, 2), u"3");
    // A cell with no entry reads as empty.
    EXPECT_EQ(table->GetCell(1, 1), u"");
    EXPECT_DOUBLE_EQ(table->Height, 20.0);
    // The cells keep their order, so saving again writes the same bytes.
    EXPECT_EQ(SaveRecord(*table), Record);
}

TEST_F(InputTabObjectTest, ACellGivenTwiceShowsItsLaterTextAndIsSavedOnce) {
    // Cell (1, 1) appears as "erst" and later as "dann", with (2, 1) between them.
    const std::string record =
        Lines({"T",    "2", "1",     "100.0", "1", "1", "erst", "2",   "1",    "b",    "1", "1",
               "dann", "#", "Arial", "10.0",  "0", "0", "5.0",  "6.0", "90.0", "20.0", "",  "0"});
    auto [table, next] = ReadRecord<InputTabObject>(11, record);
    EXPECT_EQ(table->GetCell(1, 1), u"dann");
    // The later text replaces the earlier entry instead of adding one, so two entries remain and
    // saving writes (1, 1) only once.
    EXPECT_EQ(table->Zellen.size(), 2u);
    auto [again, after] = ReadRecord<InputTabObject>(11, SaveRecord(*table));
    EXPECT_EQ(again->GetCell(1, 1), u"dann");
    EXPECT_EQ(SaveRecord(*again), SaveRecord(*table));
}

TEST_F(InputTabObjectTest, SavingLeavesOutEmptyCellsAndCellsOutsideTheTableAndTrimsTexts) {
    InputTabObject table(u"T", 0, 0);
    table.Zeilenzahl = 2;
    table.SpaltenZahl = 2;
    table.SetCell(1, 1, u"a");
    table.SetCell(3, 1, u"row outside");
    table.SetCell(1, 3, u"column outside");
    table.SetCell(2, 2, u"b");
    table.SetCell(1, 1, u""); // the entry stays, with an empty text
    // push_front bypasses SetCell's trimming, so the blanks and the tab reach saving untrimmed.
    table.Zellen.push_front({2, 1, u"  c\t"});
    // Saving drops the empty (1, 1) and both cells beyond 2 by 2, and trims "  c\t" to "c", so two
    // cells come back.
    auto [read, next] = ReadRecord<InputTabObject>(11, SaveRecord(table) + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    ASSERT_EQ(read->Zellen.size(), 2u);
    EXPECT_EQ(read->GetCell(2, 1), u"c");
    EXPECT_EQ(read->GetCell(2, 2), u"b");
    // Cells outside the current size stay in memory, for when the table grows back.
    EXPECT_EQ(table.GetCell(3, 1), u"row outside");
}

TEST_F(InputTabObjectTest, SetCellTrimsReplacesAndPutsNewEntriesFirst) {
    InputTabObject table(u"", 0, 0);
    // Leading and trailing blanks and line breaks are cut. An all-blank text for a cell without an
    // entry adds nothing, which is why three calls leave two entries.
    table.SetCell(1, 1, u"  eins \r\n");
    table.SetCell(2, 1, u"zwei");
    table.SetCell(3, 1, u"   ");
    ASSERT_EQ(table.Zellen.size(), 2u);
    // The newest entry, (2, 1), comes first.
    EXPECT_EQ(table.Zellen.front().Row, 2);
    EXPECT_EQ(table.GetCell(1, 1), u"eins");
    // Setting an existing cell to empty keeps its entry.
    table.SetCell(1, 1, u"");
    EXPECT_EQ(table.Zellen.size(), 2u);
    EXPECT_EQ(table.GetCell(1, 1), u"");
}

// KeptLines and KeptColumns are the counts expected after reading.
struct CountCase {
    int32_t Declared; // lines and columns alike
    int32_t KeptLines;
    int32_t KeptColumns;
};

class InputTabObjectCounts : public InputTabObjectTest, public ::testing::WithParamInterface<CountCase> {};

// Writes all Declared width lines, even past the column bound, with the i-th width equal to i. The
// reader must still consume every one of them, or the cell lines would be taken as widths. Lines
// are only raised to at least 1, while columns are raised to 1 and capped at 50. For 51, both
// counts declare 51 and 51 widths are read; SpaltenZahl becomes 50 and SpaltenBreiten[49] holds
// 50.0.
TEST_P(InputTabObjectCounts, AreClampedWhileEveryWidthLineIsRead) {
    const CountCase& c = GetParam();
    std::vector<std::string> lines = {"T", std::to_string(c.Declared), std::to_string(c.Declared)};
    for (int32_t i = 1; i <= c.Declared; ++i)
        lines.push_back(std::to_string(i) + ".0");
    for (const char* line :
         {"1", "1", "x", "#", "Arial", "10.0", "0", "0", "5.0", "6.0", "90.0", "20.0", "", "0", "@Seite"})
        lines.push_back(line);
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    auto [table, next] = ReadRecord<InputTabObject>(11, bytes);
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(table->Zeilenzahl, c.KeptLines);
    EXPECT_EQ(table->SpaltenZahl, c.KeptColumns);
    EXPECT_EQ(table->GetCell(1, 1), u"x");
    // A Declared value below 1 writes no width line, so there is no width to check.
    if (c.Declared >= 1) {
        EXPECT_DOUBLE_EQ(table->SpaltenBreiten[static_cast<size_t>(c.KeptColumns - 1)], c.KeptColumns);
    }
    // A second read of the saved record keeps the clamped counts and the same bytes.
    auto again = ReadRecord<InputTabObject>(11, SaveRecord(*table)).Object;
    EXPECT_EQ(again->Zeilenzahl, c.KeptLines);
    EXPECT_EQ(SaveRecord(*again), SaveRecord(*table));
}

INSTANTIATE_TEST_SUITE_P(Counts, InputTabObjectCounts,
                         ::testing::Values(CountCase{-4, 1, 1}, CountCase{0, 1, 1}, CountCase{50, 50, 50},
                                           CountCase{51, 51, 50}, CountCase{90, 90, 50}));

// A table of `lines` lines and two columns with the given cells, as the file holds it.
std::string TableRecord(const std::string& lines, const std::vector<InputTabObject::Zelle>& cells) {
    std::vector<std::string> record = {"Noten", lines, "2", "50.0", "50.0"};
    for (const InputTabObject::Zelle& cell : cells) {
        record.push_back(std::to_string(cell.Row));
        record.push_back(std::to_string(cell.Column));
        record.push_back(Utf16ToUtf8(cell.Text));
    }
    for (const char* line : {"#", "Arial", "10.0", "0", "0", "5.0", "6.0", "90.0", "20.0", "", "0"})
        record.push_back(line);
    std::string bytes;
    for (const auto& line : record)
        bytes += line + "\r\n";
    return bytes;
}

TEST_F(InputTabObjectTest, ATableOfSixtyLinesKeepsEveryCellThroughSavingAndReading) {
    const std::vector<InputTabObject::Zelle> cells = {{1, 1, u"erste"}, {50, 2, u"f\u00fcnfzig"},
                                                      {51, 1, u"a51"},  {55, 2, u"b55"},
                                                      {60, 1, u"a60"},  {60, 2, u"b60"}};
    auto table = ReadRecord<InputTabObject>(11, TableRecord("60", cells)).Object;
    EXPECT_EQ(table->Zeilenzahl, 60);
    const std::string saved = SaveRecord(*table);
    auto again = ReadRecord<InputTabObject>(11, saved).Object;
    EXPECT_EQ(again->Zeilenzahl, 60);
    for (const InputTabObject::Zelle& cell : cells) {
        SCOPED_TRACE(cell.Row);
        EXPECT_EQ(table->GetCell(cell.Row, cell.Column), cell.Text);
        EXPECT_EQ(again->GetCell(cell.Row, cell.Column), cell.Text);
    }
    EXPECT_EQ(again->Zellen.size(), cells.size());
    EXPECT_EQ(SaveRecord(*again), saved);
}

// The line count 2147483647 is held to MaxLines. The cell on line MaxLines is saved and the one
// after it is not, leaving one entry after the second read.
TEST_F(InputTabObjectTest, AHostileLineCountIsHeldFarAboveAnyFormAndCellsBeyondItAreNotSaved) {
    const std::vector<InputTabObject::Zelle> cells = {{InputTabObject::MaxLines, 1, u"letzte"},
                                                      {InputTabObject::MaxLines + 1, 1, u"dahinter"}};
    auto table = ReadRecord<InputTabObject>(11, TableRecord("2147483647", cells)).Object;
    EXPECT_EQ(table->Zeilenzahl, InputTabObject::MaxLines);
    auto again = ReadRecord<InputTabObject>(11, SaveRecord(*table)).Object;
    EXPECT_EQ(again->GetCell(InputTabObject::MaxLines, 1), u"letzte");
    EXPECT_EQ(again->Zellen.size(), 1u);
}

TEST_F(InputTabObjectTest, ARecordWithoutTheCellEndStopsAtTheEndOfTheData) {
    // No "#" line follows the cell, and the last row and column lines have no text. Reading stops
    // at the end of the data, keeping (1, 1) and leaving the font name empty.
    auto table =
        ReadRecord<InputTabObject>(11, Lines({"T", "1", "1", "100.0", "1", "1", "x", "1", "1"})).Object;
    EXPECT_EQ(table->GetCell(1, 1), u"x");
    EXPECT_EQ(table->FontName, u"");
}

TEST_F(InputTabObjectTest, ANewTableIsOneFullWidthCellAndANamedInputObject) {
    auto table = std::make_unique<InputTabObject>(u"Tab", 3, 4);
    // A new table is 30 wide with one line and a first column width of 100.
    EXPECT_DOUBLE_EQ(table->Width, 30);
    EXPECT_DOUBLE_EQ(table->SpaltenBreiten[0], 100);
    EXPECT_EQ(table->Zeilenzahl, 1);
    EXPECT_TRUE(table->IsInput());
    EXPECT_EQ(table->FileTag(), "@InputTabelle");
    // IsLocked follows the shared LockTexts switch.
    Objects().LockTexts = true;
    EXPECT_TRUE(table->IsLocked());
    const ObjectRec* address = table.get();
    EXPECT_TRUE(IsNamed(address));
    table.reset();
    EXPECT_FALSE(IsNamed(address));
}

TEST_F(InputTabObjectTest, CloneCopiesTheCellsWithTextInTheirOrder) {
    InputTabObject table(u"T", 0, 0);
    table.SpaltenZahl = 3;
    table.Zeilenzahl = 2;
    // Clears every width before setting the third column's to 50.
    table.SpaltenBreiten = {};
    table.SpaltenBreiten[2] = 50;
    table.SetCell(1, 1, u"a");
    table.SetCell(2, 3, u"b");
    table.SetCell(1, 2, u"c");
    // Adds an empty-text entry directly. The clone leaves it out, and since saving skips empty
    // cells, both still save to the same bytes.
    table.Zellen.push_back({2, 2, u""});
    auto copy = table.Clone();
    auto* clone = dynamic_cast<InputTabObject*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(IsNamed(clone));
    EXPECT_EQ(clone->Zellen.size(), 3u); // the empty entry is not copied
    EXPECT_EQ(SaveRecord(*clone), SaveRecord(table));
}

} // namespace
} // namespace brimvale
