// The in-place editor of an input field as the input objects see it. The designer provides the
// widget; the objects only read and replace its texts.
#pragma once

#include "drawing/Ausgabe.h"

#include <string>
#include <vector>

namespace brimvale {

enum class FieldEditorKind {
    SingleLine, // an input line
    MultiLine,  // an input text: Enter makes a new line, a vertical scroll bar
    Grid,       // an input table: rows × columns of one-line cells, no scroll bars
};

// What an editor is opened with: its kind, its first text, the field's font at the zoomed size
// and its place in canvas pixels. A grid also gets its shape and its cells' texts.
struct FieldEditorSetup {
    FieldEditorKind Kind = FieldEditorKind::SingleLine;
    std::u16string Text;
    FontInfo Font;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    // Grid only: the counts, each column's width and the height of every row in canvas pixels,
    // and the cell texts row by row (Rows × Columns of them).
    int Rows = 1, Columns = 1;
    std::vector<int> ColumnWidths;
    int RowHeight = 0;
    std::vector<std::u16string> Cells;
};

// A one-field editor is a grid of a single cell: Text is the text of cell (0, 0).
class FieldEditor {
  public:
    // Destroying the editor takes it out of the control that holds it.
    virtual ~FieldEditor() = default;
    virtual std::u16string Text() const = 0;
    virtual void SetText(const std::u16string& text) = 0;
    // The text of a cell (row and column from 0) as it is typed now; empty outside the editor.
    virtual std::u16string CellText(int row, int column) const {
        return row == 0 && column == 0 ? Text() : std::u16string();
    }
};

} // namespace brimvale
