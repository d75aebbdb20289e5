// The view of a table field: a tree view on a list store with one row per line of the table and
// rows of one fixed height, so the toolkit draws only the lines on screen and a table of ten
// thousand lines by fifty columns opens and scrolls at once. Each line is headed by its number;
// a cell is edited in place, and what is typed goes straight into the field's table when the edit
// is left by Enter or by the focus moving on.
#pragma once

#include "designer/DialogTable.h"

#include <gtkmm.h>

#include <functional>
#include <memory>
#include <vector>

namespace brimvale {

class GtkCellTable {
  public:
    // `table` answers the field's table whenever an edit is to be stored (the field may have moved
    // since); `name` is the accessible name of the whole table.
    GtkCellTable(std::function<DialogTable&()> table, const Glib::ustring& name);
    GtkCellTable(const GtkCellTable&) = delete;
    GtkCellTable& operator=(const GtkCellTable&) = delete;

    // What the dialog lays out (a scrolled window, managed by its container once added).
    Gtk::Widget& Outer() { return *scrolled; }
    // What takes the focus.
    Gtk::TreeView& View() { return *view; }

  private:
    void Fill(const DialogTable& cells);
    void Edited(const Glib::ustring& path, const Glib::ustring& text, int column);

    std::function<DialogTable&()> table;
    // The cell being edited: leaving its edit for another widget (OK, say) keeps what was typed;
    // only Escape drops it.
    Gtk::Entry* editing = nullptr;
    Glib::ustring editingPath;
    int editingColumn = 0;
    Gtk::TreeModelColumnRecord record;
    std::vector<std::unique_ptr<Gtk::TreeModelColumn<Glib::ustring>>> columns;
    Glib::RefPtr<Gtk::ListStore> store;
    Gtk::TreeView* view = nullptr;
    Gtk::ScrolledWindow* scrolled = nullptr;
};

} // namespace brimvale
