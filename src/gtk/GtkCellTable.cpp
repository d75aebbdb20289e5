/*
 * Shows a table field as a tree view over a list store, with one string column per table column
 * plus a numbered head column, in a scrolled window. The constructor fills the store from the
 * table's given cells before the view gets it. An edit ends in Edited, which writes both the store
 * and the table the callback returns at that moment. The editing members track the open cell
 * editor, so that a cancel caused by losing the focus can still store what was typed.
 */
#include "gtk/GtkCellTable.h"

#include "gtk/GtkText.h"

#include <algorithm>
#include <string>

namespace brimvale {

namespace {

constexpr int HeadWidth = 60;
constexpr int CellWidth = 96;

// gtk_get_current_event returns a copy that must be freed. Without a current event the answer is
// false, so such a cancel keeps the typed text.
bool EscapePressed() {
    GdkEvent* event = gtk_get_current_event();
    if (!event) return false;
    const bool escape = event->type == GDK_KEY_PRESS && event->key.keyval == GDK_KEY_Escape;
    gdk_event_free(event);
    return escape;
}

} // namespace

GtkCellTable::GtkCellTable(std::function<DialogTable&()> answer, const Glib::ustring& name)
    : table(std::move(answer)) {
    const DialogTable& cells = table();
    for (int32_t c = 0; c < cells.Columns(); ++c) {
        columns.push_back(std::make_unique<Gtk::TreeModelColumn<Glib::ustring>>());
        record.add(*columns.back());
    }
    store = Gtk::ListStore::create(record);
    // Filled before the view sees the store: a view told of every row inserted would lay out
    // each one as it comes.
    Fill(cells);
    view = Gtk::make_managed<Gtk::TreeView>();
    view->set_enable_search(false);
    view->set_grid_lines(Gtk::TREE_VIEW_GRID_LINES_BOTH);

    // The line numbers come from the row's place, not from the store.
    auto* head = Gtk::make_managed<Gtk::TreeViewColumn>();
    auto* number = Gtk::make_managed<Gtk::CellRendererText>();
    number->property_xalign() = 1.0;
    head->pack_start(*number, false);
    head->set_cell_data_func(*number,
                             [this, number](Gtk::CellRenderer*, const Gtk::TreeModel::iterator& row) {
                                 // The path index counts from 0, so the first row shows "1.".
                                 number->property_text() = std::to_string(store->get_path(row)[0] + 1) + ".";
                             });
    head->set_sizing(Gtk::TREE_VIEW_COLUMN_FIXED);
    head->set_fixed_width(HeadWidth);
    view->append_column(*head);

    for (size_t c = 0; c < columns.size(); ++c) {
        auto* renderer = Gtk::make_managed<Gtk::CellRendererText>();
        renderer->property_editable() = true;
        renderer->signal_edited().connect([this, c](const Glib::ustring& path, const Glib::ustring& text) {
            // Cleared before storing, so that a cancel handler running afterwards finds no open
            // editor and stores nothing twice.
            editing = nullptr;
            Edited(path, text, static_cast<int>(c));
        });
        renderer->signal_editing_started().connect(
            [this, c](Gtk::CellEditable* editable, const Glib::ustring& path) {
                // An editable that is no Gtk::Entry leaves this null, and a cancel then stores
                // nothing.
                editing = dynamic_cast<Gtk::Entry*>(editable);
                editingPath = path;
                editingColumn = static_cast<int>(c);
            });
        // The toolkit cancels an edit that loses the focus; only Escape is meant so here.
        renderer->signal_editing_canceled().connect([this] {
            if (editing && !EscapePressed()) Edited(editingPath, editing->get_text(), editingColumn);
            editing = nullptr;
        });
        auto* column = Gtk::make_managed<Gtk::TreeViewColumn>(std::to_string(c + 1) + ".");
        column->pack_start(*renderer, true);
        column->add_attribute(renderer->property_text(), *columns[c]);
        column->set_sizing(Gtk::TREE_VIEW_COLUMN_FIXED);
        column->set_fixed_width(CellWidth);
        column->set_resizable(true);
        view->append_column(*column);
    }
    // Every row as high as the first: only the rows on screen are measured and drawn.
    view->set_fixed_height_mode(true);
    view->set_model(store);
    view->get_accessible()->set_name(name);

    scrolled = Gtk::make_managed<Gtk::ScrolledWindow>();
    scrolled->set_shadow_type(Gtk::SHADOW_IN);
    scrolled->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    scrolled->set_min_content_height(240);
    // Three columns ask for 60 + 3 × 96 + 4 = 352 pixels; ten columns would ask for 1024, capped
    // at 640.
    scrolled->set_min_content_width(
        std::min(640, HeadWidth + CellWidth * static_cast<int>(columns.size()) + 4));
    scrolled->set_hexpand(true);
    scrolled->set_vexpand(true);
    scrolled->add(*view);
}

// Walks the given texts once alongside the rows, so they must come ordered by row. Columns count
// from 1, and empty texts leave the cell unset. With (1,2) "x" and (3,1) "y", row 1 gets "x" in
// store column 1, row 2 stays empty, and row 3 gets "y" in column 0; texts for rows beyond Rows()
// are never reached.
void GtkCellTable::Fill(const DialogTable& cells) {
    const DialogTable::Texts& given = cells.Given();
    auto next = given.begin();
    for (int32_t r = 1; r <= cells.Rows(); ++r) {
        Gtk::TreeModel::Row row = *store->append();
        for (; next != given.end() && next->first.first <= r; ++next)
            if (next->first.first == r && !next->second.empty())
                row[*columns[static_cast<size_t>(next->first.second - 1)]] = ToGtk(next->second);
    }
}

void GtkCellTable::Edited(const Glib::ustring& path, const Glib::ustring& text, int column) {
    const Gtk::TreeModel::Path place(path);
    // The table is written even if the store has no such row. Rows and columns are passed from 1,
    // so path 0 in column 2 sets cell (1, 3).
    if (place.empty()) return;
    if (Gtk::TreeModel::iterator row = store->get_iter(place))
        (*row)[*columns[static_cast<size_t>(column)]] = text;
    table().SetCell(place[0] + 1, column + 1, FromGtk(text));
}

} // namespace brimvale
