// The table a host sends back for a "Query" request: fields separated by U+0001 holding the row
// count R, the column count C, C column type codes and R·C cell texts row by row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brimvale {

class QueryResult {
  public:
    static constexpr char16_t FieldSeparator = u'\x01';

    enum class ParseStatus {
        Complete,      // every declared cell arrived
        ShortOfRows,   // the text ends after a whole row; the missing rows read as empty
        EndsInsideRow, // the text ends in the middle of a row
        BadHeader,     // a count or a type code is missing, not an integer, or a count is negative
    };

    // Never fails: whatever the text holds, the result keeps what could be read. Memory grows
    // with the text only, never with the counts it declares.
    static QueryResult Parse(std::u16string_view text);

    ParseStatus Status() const { return status; }
    // The counts as declared; both 0 when the header could not be read.
    int32_t RowCount() const { return rowCount; }
    int32_t ColumnCount() const { return columnCount; }
    // Rows whose cells all arrived (at most RowCount).
    int32_t CompleteRows() const;
    // Type code of a column counted from 0; 0 for a column that does not exist.
    int32_t ColumnType(int32_t column) const;
    // Cell of a row and a column, both counted from 0; the empty text for a cell that did not
    // arrive or lies outside the table.
    const std::u16string& Cell(int32_t row, int32_t column) const;

  private:
    ParseStatus status = ParseStatus::BadHeader;
    int32_t rowCount = 0;
    int32_t columnCount = 0;
    std::vector<int32_t> types;
    std::vector<std::u16string> cells; // row by row, only those that arrived
};

} // namespace brimvale
