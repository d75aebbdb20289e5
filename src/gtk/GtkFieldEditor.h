// An in-place editor of an input field on the toolkit: a one-line entry, a scrolled multi-line
// text view or a grid of one-line cells, placed over the page image.
#pragma once

#include "objects/FieldEditor.h"

#include <functional>
#include <memory>
#include <vector>

namespace Gtk {
class Widget;
class Entry;
class TextView;
} // namespace Gtk
namespace Pango {
class FontDescription;
} // namespace Pango

namespace brimvale {

class GtkFieldEditor : public FieldEditor {
  public:
    // `detach` takes the widget out of the control holding it; it is called once, by the
    // destructor, unless Orphan() came first.
    GtkFieldEditor(const FieldEditorSetup& setup, std::function<void(GtkFieldEditor&)> detach);
    ~GtkFieldEditor() override;
    GtkFieldEditor(const GtkFieldEditor&) = delete;
    GtkFieldEditor& operator=(const GtkFieldEditor&) = delete;

    std::u16string Text() const override;
    void SetText(const std::u16string& text) override;
    std::u16string CellText(int row, int column) const override;

    // The widget to place: the entry, the scrolled window around the text view, or the grid.
    Gtk::Widget& Widget() const { return *outer; }
    // The widget that takes the keyboard focus: of a grid, its first cell.
    Gtk::Widget& FocusWidget() const;
    // Of a grid, the cell at (x, y) pixels from the editor's top-left corner (the nearest cell for a
    // point outside); of the other editors, their only input.
    Gtk::Widget& FocusWidgetAt(int x, int y) const;
    // The control holding the editor is gone: the destructor must not detach the widget.
    void Orphan() { detach = nullptr; }

  private:
    // The grid of cells, in a frame of the given size that cuts off what does not fit.
    std::unique_ptr<Gtk::Widget> MakeGrid(const FieldEditorSetup& setup, const Pango::FontDescription& font);

    std::unique_ptr<Gtk::Widget> outer;
    Gtk::Entry* entry = nullptr;
    Gtk::TextView* textView = nullptr;
    std::vector<Gtk::Entry*> cells; // a grid's cells row by row
    int columns = 1;
    std::vector<int> columnWidths; // a grid's, as it was opened
    int rowHeight = 0;
    std::vector<std::u16string> initialCells; // the texts of the lines without cells
    std::function<void(GtkFieldEditor&)> detach;
};

} // namespace brimvale
