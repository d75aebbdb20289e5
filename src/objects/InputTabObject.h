// The input table object: a grid of cells the end user fills in; the cell texts are stored in
// the form and macros reach them through the table's name.
#pragma once

#include "objects/FieldEditor.h"
#include "objects/FontObject.h"
#include "objects/TableCount.h"

#include <array>
#include <deque>
#include <memory>
#include <string>

namespace brimvale {

class InputTabObject : public FontObject {
  public:
    // A table has at least one line and one column. Its columns are bounded by the widths it
    // keeps. Its lines are bounded only against damaged or hostile files: far above any real
    // form, low enough that no file can make the fill-in grid take gigabytes.
    static constexpr int32_t MaxColumns = MaxTableCount;
    static constexpr int32_t MaxLines = 10000;

    struct Zelle {
        int32_t Row = 0;    // 1-based
        int32_t Column = 0; // 1-based
        std::u16string Text;
    };

    // A new 30 × 30 mm table of one cell with the default font of new text objects; registers
    // itself as a named object.
    InputTabObject(std::u16string name, double x, double y);
    explicit InputTabObject(TTextReader& reader);
    ~InputTabObject() override;

    void Save(TTextWriter& writer) const override;
    std::string FileTag() const override { return "@InputTabelle"; }
    void Assign(const ObjectRec& source) override;
    std::unique_ptr<ObjectRec> Clone() const override;
    // Each cell's text at the top-left corner of its cell, no lines: the stored text while
    // printing, previewing or filling in, "X" in every cell in the designer.
    double Draw(Ausgabe& output, double dx, double dy) override;
    bool IsInput() const override { return true; }
    std::u16string GetName() const override { return Feldname; }
    // Opens the fill-in grid over the table: one cell per line and column at the column widths,
    // showing the cell texts, in the table's font at the zoom of `output`. Nothing happens while a
    // grid is open.
    void ShowEditor(EditorParent* parent, Ausgabe& output, int gx, int gy) override;
    // Takes every cell of an open grid over (SetCell, so typed blanks around a text are dropped)
    // and closes the grid; false when none was open.
    bool HideEditor() override;

    // The text of the first entry for the cell, or the empty text.
    std::u16string GetCell(int32_t row, int32_t column) const;
    // Stores the trimmed text: replaces the text of an existing entry (also by the empty text),
    // or puts a new entry at the front when the text is not empty.
    void SetCell(int32_t row, int32_t column, std::u16string_view text);

    std::u16string Feldname;
    TableCount<1, MaxLines> Zeilenzahl;
    TableCount<1, MaxColumns> SpaltenZahl;
    // SpaltenBreiten[c - 1] is the width of column c in percent of the object's width.
    std::array<double, MaxColumns> SpaltenBreiten{};
    // Only cells that were given a text have an entry; cells outside the current rows and
    // columns stay here but are not saved.
    std::deque<Zelle> Zellen;
    // The open fill-in grid, or none; never saved or copied.
    std::unique_ptr<FieldEditor> Editor;

  private:
    // Stores what the open grid shows into the cells, leaving the grid open.
    void TakeEditorCells();

    // The shape the open grid was made with: the counts may change while it is open.
    int32_t editorRows = 0, editorColumns = 0;
};

} // namespace brimvale
