#include "document/QueryResult.h"

#include "text/NumberFields.h"

namespace brimvale {

namespace {

constexpr char16_t Quote = u'"';

// Hands out the fields of a result text one by one. A field that starts with a double quote
// runs to the closing quote ("" inside stands for one quote) and may contain separators; text
// between the closing quote and the next separator is dropped. An unclosed quote runs to the end.
class FieldCursor {
  public:
    explicit FieldCursor(std::u16string_view text) : text(text) {}

    bool Next(std::u16string& field) {
        if (exhausted) return false;
        field.clear();
        if (position < text.size() && text[position] == Quote) {
            ++position;
            while (position < text.size()) {
                const char16_t unit = text[position++];
                if (unit != Quote) {
                    field += unit;
                } else if (position < text.size() && text[position] == Quote) {
                    field += Quote;
                    ++position;
                } else {
                    break;
                }
            }
            SkipToSeparator();
        } else {
            const size_t end = FindSeparator();
            field.assign(text.substr(position, end - position));
            position = end;
        }
        if (position >= text.size())
            exhausted = true;
        else
            ++position; // the separator
        return true;
    }

  private:
    size_t FindSeparator() const {
        const size_t found = text.find(QueryResult::FieldSeparator, position);
        return found == std::u16string_view::npos ? text.size() : found;
    }
    void SkipToSeparator() { position = FindSeparator(); }

    std::u16string_view text;
    size_t position = 0;
    bool exhausted = false;
};

} // namespace

QueryResult QueryResult::Parse(std::u16string_view text) {
    QueryResult result;
    if (text.empty()) return result;
    FieldCursor cursor(text);
    std::u16string field;
    int32_t rows = 0;
    int32_t columns = 0;
    if (!cursor.Next(field) || !ParseIntField(field, rows) || rows < 0) return result;
    if (!cursor.Next(field) || !ParseIntField(field, columns) || columns < 0) return result;
    std::vector<int32_t> types;
    for (int32_t c = 0; c < columns; ++c) {
        int32_t type = 0;
        if (!cursor.Next(field) || !ParseIntField(field, type)) return result;
        types.push_back(type);
    }
    result.rowCount = rows;
    result.columnCount = columns;
    result.types = std::move(types);
    // Cells beyond the declared table are ignored; cells that never arrive are not allocated.
    const int64_t declaredCells = static_cast<int64_t>(rows) * columns;
    while (static_cast<int64_t>(result.cells.size()) < declaredCells && cursor.Next(field))
        result.cells.push_back(field);
    const int64_t arrived = static_cast<int64_t>(result.cells.size());
    if (arrived == declaredCells)
        result.status = ParseStatus::Complete;
    else if (arrived % columns == 0)
        result.status = ParseStatus::ShortOfRows;
    else
        result.status = ParseStatus::EndsInsideRow;
    return result;
}

int32_t QueryResult::CompleteRows() const {
    if (columnCount == 0) return rowCount;
    return static_cast<int32_t>(static_cast<int64_t>(cells.size()) / columnCount);
}

int32_t QueryResult::ColumnType(int32_t column) const {
    if (column < 0 || column >= columnCount) return 0;
    return types[static_cast<size_t>(column)];
}

const std::u16string& QueryResult::Cell(int32_t row, int32_t column) const {
    static const std::u16string empty;
    if (row < 0 || column < 0 || column >= columnCount) return empty;
    const int64_t index = static_cast<int64_t>(row) * columnCount + column;
    if (index >= static_cast<int64_t>(cells.size())) return empty;
    return cells[static_cast<size_t>(index)];
}

} // namespace brimvale
