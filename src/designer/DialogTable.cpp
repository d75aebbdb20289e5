/*
 * Keeps table cells sparsely by (row, column); reads of cells without a text return one shared
 * empty string.
 */
#include "designer/DialogTable.h"

#include <algorithm>

namespace brimvale {

namespace {

const std::u16string NoText;

} // namespace

DialogTable::DialogTable(int32_t rowCount, int32_t columnCount)
    : rows(std::max(0, rowCount)), columns(std::max(0, columnCount)) {}

const std::u16string& DialogTable::Cell(int32_t row, int32_t column) const {
    const auto found = texts.find({row, column});
    return found == texts.end() ? NoText : found->second;
}

void DialogTable::SetCell(int32_t row, int32_t column, std::u16string text) {
    // In a 3 by 2 table, (3, 2) is stored while (0, 1) and (4, 1) are dropped.
    if (row < 1 || row > rows || column < 1 || column > columns) return;
    texts[{row, column}] = std::move(text);
}

} // namespace brimvale
