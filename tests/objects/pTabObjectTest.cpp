/*
 * Exercises pTabObject's record format and copying: reading a version 11 record and saving it back
 * unchanged, clamping declared row and column counts while still consuming every declared line,
 * the defaults of a new table, and Clone. ReadRecord returns the object together with the first
 * line it did not consume. That line shows the reader stopped exactly at the end of the record.
 */
#include "objects/pTabObject.h"

#include "calls/Library.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brimvale {
namespace {

using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;

// Each test gets its own Library and FakeHost, built before the test body and destroyed after it.
class pTabObjectTest : public ::testing::Test {
  protected:
    Library library;
    testing::FakeHost host;
};

// Two rows, three columns, a two-line cell template and a condition template.
const std::string Record =
    Lines({"2",   "3",   "<N#1#2>", "zweite Zeile", "@",   "<Zeige#1>", "@",     "1",    "A", "B",
           "1",   "2",   "3",       "2.0",          "0.0", "0.5",       "Arial", "10.0", "0", "0",
           "5.0", "6.0", "90.0",    "20.0",         "",    "0"});

TEST_F(pTabObjectTest, ReadsTheRecordAndSavesTheSameBytes) {
    // The following "@Seite" tag must come back as the next line, so the reader consumed exactly
    // the record's 26 lines and no more.
    auto [table, next] = ReadRecord<pTabObject>(11, Record + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(table->RowCount, 2);
    EXPECT_EQ(table->ColCount, 3);
    // The two template lines before the "@" terminator are joined with CRLF, and the terminator
    // itself is not part of the text.
    EXPECT_EQ(table->CellText, u"<N#1#2>\r\nzweite Zeile");
    EXPECT_EQ(table->CellCondition, u"<Zeige#1>");
    EXPECT_EQ(table->TableAlignment, 1);
    EXPECT_EQ(table->RowVars[1], u"B");
    EXPECT_EQ(table->ColVars[2], u"3");
    // One width is read per column, in column order: 2.0, 0.0 and 0.5 for the three columns.
    EXPECT_DOUBLE_EQ(table->ColWidths[0], 2.0);
    EXPECT_DOUBLE_EQ(table->ColWidths[2], 0.5);
    EXPECT_DOUBLE_EQ(table->Width, 90.0);
    // Saving reproduces the input record exactly, without the trailing tag.
    EXPECT_EQ(SaveRecord(*table), Record);
}

// A table whose templates are empty must survive save, read and save with identical text, so the
// empty template still writes its "@" terminator.
TEST_F(pTabObjectTest, EmptyTemplatesRoundTrip) {
    pTabObject table(1, 2);
    const std::string saved = SaveRecord(table);
    EXPECT_EQ(SaveRecord(*ReadRecord<pTabObject>(11, saved).Object), saved);
}

// Declared is the count written into the record for both rows and columns; Kept is the count the
// reader should keep.
struct CountCase {
    int32_t Declared;
    int32_t Kept;
};

class pTabObjectCounts : public pTabObjectTest, public ::testing::WithParamInterface<CountCase> {};

// The record declares the same count for rows and columns, leaves both templates empty and then
// lists every declared row name, column name and width, even past the limit. "@Seite" as the next
// line and Y = 6.0 together show that surplus lines were skipped and the fields after them still
// line up.
TEST_P(pTabObjectCounts, AreClampedWhileEveryDeclaredLineIsRead) {
    const CountCase& c = GetParam();
    std::vector<std::string> lines = {
        std::to_string(c.Declared), std::to_string(c.Declared), "", "@", "", "@", "0"};
    for (int32_t i = 1; i <= c.Declared; ++i)
        lines.push_back("r" + std::to_string(i));
    for (int32_t i = 1; i <= c.Declared; ++i)
        lines.push_back("c" + std::to_string(i));
    for (int32_t i = 1; i <= c.Declared; ++i)
        lines.push_back(std::to_string(i) + ".0");
    for (const char* line : {"Arial", "10.0", "0", "0", "5.0", "6.0", "90.0", "20.0", "", "0", "@Seite"})
        lines.push_back(line);
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    auto [table, next] = ReadRecord<pTabObject>(11, bytes);
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(table->RowCount, c.Kept);
    EXPECT_EQ(table->ColCount, c.Kept);
    EXPECT_DOUBLE_EQ(table->Y, 6.0);
    if (c.Declared >= 1) {
        const size_t last = static_cast<size_t>(c.Kept - 1);
        EXPECT_EQ(table->RowVars[last], Utf8ToUtf16("r" + std::to_string(c.Kept)));
        EXPECT_EQ(table->ColVars[last], Utf8ToUtf16("c" + std::to_string(c.Kept)));
        EXPECT_DOUBLE_EQ(table->ColWidths[last], c.Kept);
    }
    // A clamped table saves text that reads back to the same table, so a second save matches the
    // first.
    auto again = ReadRecord<pTabObject>(11, SaveRecord(*table)).Object;
    EXPECT_EQ(SaveRecord(*again), SaveRecord(*table));
}

// The cases are a negative count (clamped to 0), zero, the limit of 50 itself, one over it and
// well over it.
INSTANTIATE_TEST_SUITE_P(Counts, pTabObjectCounts,
                         ::testing::Values(CountCase{-1, 0}, CountCase{0, 0}, CountCase{50, 50},
                                           CountCase{51, 50}, CountCase{64, 50}));

// DefaultAlignment is set before construction because the constructor copies it into
// TableAlignment.
TEST_F(pTabObjectTest, ANewTableTakesTheDefaultAlignment) {
    Objects().DefaultAlignment = 2;
    pTabObject table(7, 8);
    EXPECT_EQ(table.TableAlignment, 2);
    EXPECT_DOUBLE_EQ(table.Width, 30);
    EXPECT_DOUBLE_EQ(table.Height, 30);
    EXPECT_EQ(table.RowCount, 1);
    EXPECT_EQ(table.ColCount, 1);
    EXPECT_EQ(table.FileTag(), "@VarTabelle");
}

// The slots 49, 10 and 30 lie across the full range of 50, so a clone that copied only the used
// rows or columns would fail.
TEST_F(pTabObjectTest, CloneCopiesAllFiftyVariablesAndWidths) {
    pTabObject table(1, 1);
    table.RowCount = 2;
    table.CellText = u"<#1>";
    table.CellCondition = u"1";
    table.TableAlignment = 3;
    table.RowVars[49] = u"r50";
    table.ColVars[10] = u"c11";
    table.ColWidths[30] = 12.5;
    auto copy = table.Clone();
    // Clone hands back ownership as a base pointer, and the cast confirms the clone is itself a
    // pTabObject before its fields are read.
    auto* clone = dynamic_cast<pTabObject*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(SaveRecord(*clone), SaveRecord(table));
    EXPECT_EQ(clone->RowVars[49], u"r50");
    EXPECT_EQ(clone->ColVars[10], u"c11");
    EXPECT_DOUBLE_EQ(clone->ColWidths[30], 12.5);
}

} // namespace
} // namespace brimvale
