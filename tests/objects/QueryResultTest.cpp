/*
 * Checks how QueryResult::Parse turns a flat answer text into counts, column type codes and cells.
 * The text starts with a row count, a column count and one type code per column. Then come the
 * cells row by row, all joined by the field separator, which the literal cases write as \x01. The
 * parameterised suite fixes which ParseStatus each malformed header or cut-off body gives and
 * which counts are kept. The last test checks that lookups outside the cells that arrived give an
 * empty cell or type code 0.
 */
#include "document/QueryResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brimvale {
namespace {

// The fields joined with the separator the host uses.
std::u16string Fields(std::initializer_list<std::u16string_view> fields) {
    std::u16string text;
    // first keeps the separator off the front, so {"2", "2"} becomes 2, separator, 2 with nothing
    // leading or trailing.
    bool first = true;
    for (std::u16string_view field : fields) {
        if (!first) text += QueryResult::FieldSeparator;
        text += field;
        first = false;
    }
    return text;
}

// Header 2, 2 declares two rows of two columns, followed by type codes 1 and 2. The four cells
// fill row 0 before row 1, so Cell(1, 0) is the third cell field, 5b.
TEST(QueryResult, ReadsCountsTypesAndCellsRowByRow) {
    const QueryResult result =
        QueryResult::Parse(Fields({u"2", u"2", u"1", u"2", u"5a", u"27", u"5b", u"31"}));
    EXPECT_EQ(result.Status(), QueryResult::ParseStatus::Complete);
    EXPECT_EQ(result.RowCount(), 2);
    EXPECT_EQ(result.ColumnCount(), 2);
    EXPECT_EQ(result.CompleteRows(), 2);
    EXPECT_EQ(result.ColumnType(0), 1);
    EXPECT_EQ(result.ColumnType(1), 2);
    EXPECT_EQ(result.Cell(0, 0), u"5a");
    EXPECT_EQ(result.Cell(0, 1), u"27");
    EXPECT_EQ(result.Cell(1, 0), u"5b");
    EXPECT_EQ(result.Cell(1, 1), u"31");
}

TEST(QueryResult, QuotedFieldsHoldSeparatorsAndDoubledQuotes) {
    // Three rows of one column with type code 1, so each quoted field added below becomes one
    // row's only cell.
    std::u16string text = Fields({u"3", u"1", u"1"});
    text += u"\x01\"a\x01"
            u"b\"";                    // a separator inside quotes
    text += u"\x01\"say \"\"hi\"\"\""; // doubled quotes
    text += u"\x01\"cut\"junk";        // text after the closing quote is dropped
    const QueryResult result = QueryResult::Parse(text);
    EXPECT_EQ(result.Status(), QueryResult::ParseStatus::Complete);
    EXPECT_EQ(result.Cell(0, 0), u"a\x01"
                                 u"b");
    EXPECT_EQ(result.Cell(1, 0), u"say \"hi\"");
    EXPECT_EQ(result.Cell(2, 0), u"cut");
}

TEST(QueryResult, AnUnclosedQuoteRunsToTheEnd) {
    // The only cell opens a quote that never closes. The separator after open and the word rest
    // both land in that cell, and the result still counts as Complete.
    const QueryResult result = QueryResult::Parse(u"1\x01"
                                                  u"1\x01"
                                                  u"1\x01\"open\x01rest");
    EXPECT_EQ(result.Status(), QueryResult::ParseStatus::Complete);
    EXPECT_EQ(result.Cell(0, 0), u"open\x01rest");
}

struct MalformedCase {
    // Name becomes the test's suffix through the lambda given to INSTANTIATE_TEST_SUITE_P, so each
    // must be unique and use only letters, digits and underscores.
    const char* Name;
    std::u16string Text;
    QueryResult::ParseStatus Status;
    // CompleteRows counts rows whose every cell arrived; RowCount and ColumnCount repeat the
    // header when it parsed.
    int32_t RowCount, ColumnCount, CompleteRows;
};

class QueryResultMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(QueryResultMalformed, KeepsWhatCouldBeRead) {
    const MalformedCase& c = GetParam();
    const QueryResult result = QueryResult::Parse(c.Text);
    EXPECT_EQ(result.Status(), c.Status);
    EXPECT_EQ(result.RowCount(), c.RowCount);
    EXPECT_EQ(result.ColumnCount(), c.ColumnCount);
    EXPECT_EQ(result.CompleteRows(), c.CompleteRows);
}

using Status = QueryResult::ParseStatus;

// Any header problem gives BadHeader with all counts zero, even when the row count itself parsed,
// as in NegativeColumns and NoColumnCount. HugeCountsFewFields is a header failure because one
// field cannot hold two billion type codes. Body cases: 3 by 2 with cells a, b ends on a row
// boundary after one row; 2 by 2 with a, b, c stops one cell into row two; fields past the
// declared cells are ignored; zero columns makes all five declared rows complete without cells.
INSTANTIATE_TEST_SUITE_P(
    Answers, QueryResultMalformed,
    ::testing::Values(MalformedCase{"Empty", u"", Status::BadHeader, 0, 0, 0},
                      MalformedCase{"RowsNotANumber",
                                    u"x\x01"
                                    u"1\x01"
                                    u"1\x01"
                                    u"a",
                                    Status::BadHeader, 0, 0, 0},
                      MalformedCase{"NegativeColumns", u"1\x01-1", Status::BadHeader, 0, 0, 0},
                      MalformedCase{"NoColumnCount", u"1", Status::BadHeader, 0, 0, 0},
                      MalformedCase{"TypeCodeMissing",
                                    u"1\x01"
                                    u"2\x01"
                                    u"1",
                                    Status::BadHeader, 0, 0, 0},
                      MalformedCase{"TypeCodeNotANumber",
                                    u"1\x01"
                                    u"1\x01t\x01"
                                    u"a",
                                    Status::BadHeader, 0, 0, 0},
                      MalformedCase{"EndsAtRowBoundary",
                                    u"3\x01"
                                    u"2\x01"
                                    u"1\x01"
                                    u"1\x01"
                                    u"a\x01"
                                    u"b",
                                    Status::ShortOfRows, 3, 2, 1},
                      MalformedCase{"EndsInsideRow",
                                    u"2\x01"
                                    u"2\x01"
                                    u"1\x01"
                                    u"1\x01"
                                    u"a\x01"
                                    u"b\x01"
                                    u"c",
                                    Status::EndsInsideRow, 2, 2, 1},
                      MalformedCase{"ExtraFieldsIgnored",
                                    u"1\x01"
                                    u"1\x01"
                                    u"1\x01"
                                    u"a\x01"
                                    u"b\x01"
                                    u"c",
                                    Status::Complete, 1, 1, 1},
                      MalformedCase{"NoColumns",
                                    u"5\x01"
                                    u"0",
                                    Status::Complete, 5, 0, 5},
                      MalformedCase{"HugeCountsFewFields",
                                    u"2147483647\x01"
                                    u"2147483647\x01"
                                    u"1",
                                    Status::BadHeader, 0, 0, 0},
                      MalformedCase{"HugeRowCountOneRow",
                                    u"2147483647\x01"
                                    u"1\x01"
                                    u"1\x01"
                                    u"a",
                                    Status::ShortOfRows, 2147483647, 1, 1}),
    [](const ::testing::TestParamInfo<MalformedCase>& info) { return std::string(info.param.Name); });

// The header declares 2147483647 rows of 2 columns with type codes 1 and 2, but only row 0
// arrives. Row 2147483646 lies inside the declared range yet reads as empty, like negative or
// out-of-range indices. ColumnType gives 0 past the two declared columns and below zero.
TEST(QueryResult, CellsThatDidNotArriveOrLieOutsideReadAsEmpty) {
    const QueryResult result = QueryResult::Parse(u"2147483647\x01"
                                                  u"2\x01"
                                                  u"1\x01"
                                                  u"2\x01"
                                                  u"a\x01"
                                                  u"b");
    EXPECT_EQ(result.Cell(0, 1), u"b");
    EXPECT_EQ(result.Cell(2147483646, 1), u"");
    EXPECT_EQ(result.Cell(0, 2), u"");
    EXPECT_EQ(result.Cell(-1, 0), u"");
    EXPECT_EQ(result.Cell(0, -1), u"");
    EXPECT_EQ(result.ColumnType(2), 0);
    EXPECT_EQ(result.ColumnType(-1), 0);
}

} // namespace
} // namespace brimvale
