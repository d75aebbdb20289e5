// The cells of a table field: rows by columns of texts, of which only those that were ever given
// a text are held, so a table of any size costs what its texts cost and a view can show the rows
// it has on screen.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace brimvale {

class DialogTable {
  public:
    using Texts = std::map<std::pair<int32_t, int32_t>, std::u16string>;

    DialogTable() = default;
    DialogTable(int32_t rows, int32_t columns);

    int32_t Rows() const { return rows; }
    int32_t Columns() const { return columns; }
    // Row and column from 1; a cell never given a text (or outside the table) reads as empty.
    const std::u16string& Cell(int32_t row, int32_t column) const;
    // Keeps the text also when it is empty, so the cell reads back as edited. Cells outside the
    // table are ignored.
    void SetCell(int32_t row, int32_t column, std::u16string text);
    // The cells given a text, by (row, column).
    const Texts& Given() const { return texts; }

  private:
    int32_t rows = 0, columns = 0;
    Texts texts;
};

} // namespace brimvale
