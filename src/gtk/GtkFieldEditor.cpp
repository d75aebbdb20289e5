#include "gtk/GtkFieldEditor.h"

#include "gtk/GtkText.h"

#include <gtkmm.h>

#include <algorithm>

namespace brimvale {

namespace {

// The field's font at the page image's scale: the page image has one pixel per point, so the
// size is given in pixels, not in points of the screen's resolution.
Pango::FontDescription EditorFont(const FontInfo& font) {
    Pango::FontDescription description;
    description.set_family(ToGtk(font.Name));
    description.set_absolute_size(std::max(1.0, font.Size) * PANGO_SCALE);
    description.set_weight((font.Style & 1) ? Pango::WEIGHT_BOLD : Pango::WEIGHT_NORMAL);
    description.set_style((font.Style & 2) ? Pango::STYLE_ITALIC : Pango::STYLE_NORMAL);
    return description;
}

// The editor covers the field it edits: no padding or minimum height of the theme may make it
// larger than the field.
void Compact(Gtk::Widget& widget) {
    static Glib::RefPtr<Gtk::CssProvider> style = [] {
        auto provider = Gtk::CssProvider::create();
        provider->load_from_data("entry, textview, scrolledwindow { min-height: 0; padding: 0 2px; }");
        return provider;
    }();
    widget.get_style_context()->add_provider(style, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

Pango::AttrList LineAttributes(const FontInfo& font) {
    Pango::AttrList attributes;
    if (font.Style & 4) {
        auto underline = Pango::Attribute::create_attr_underline(Pango::UNDERLINE_SINGLE);
        attributes.insert(underline);
    }
    if (font.Style & 8) {
        auto strike = Pango::Attribute::create_attr_strikethrough(true);
        attributes.insert(strike);
    }
    return attributes;
}

// A one-line entry in the field's font that the field, not the text, gives its size.
void OneLine(Gtk::Entry& line, const Pango::FontDescription& font, Pango::AttrList attributes) {
    line.set_has_frame(true);
    // The field decides the width, not the entry's wish for a number of characters.
    line.set_width_chars(1);
    line.override_font(font);
    line.set_attributes(attributes);
    Compact(line);
}

// The lowest line of a grid that gets a cell, in pixels.
constexpr int SmallestLine = 8;

} // namespace

GtkFieldEditor::GtkFieldEditor(const FieldEditorSetup& setup, std::function<void(GtkFieldEditor&)> detach)
    : detach(std::move(detach)) {
    const Pango::FontDescription font = EditorFont(setup.Font);
    if (setup.Kind == FieldEditorKind::Grid) {
        outer = MakeGrid(setup, font);
    } else if (setup.Kind == FieldEditorKind::SingleLine) {
        auto line = std::make_unique<Gtk::Entry>();
        entry = line.get();
        OneLine(*entry, font, LineAttributes(setup.Font));
        entry->set_text(ToGtk(setup.Text));
        outer = std::move(line);
    } else {
        auto scrolled = std::make_unique<Gtk::ScrolledWindow>();
        scrolled->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_ALWAYS);
        scrolled->set_shadow_type(Gtk::SHADOW_IN);
        textView = Gtk::make_managed<Gtk::TextView>();
        textView->set_wrap_mode(Gtk::WRAP_WORD_CHAR);
        textView->override_font(font);
        textView->get_buffer()->set_text(ToGtk(setup.Text));
        scrolled->add(*textView);
        Compact(*scrolled);
        Compact(*textView);
        outer = std::move(scrolled);
    }
    outer->set_size_request(std::max(1, setup.Width), std::max(1, setup.Height));
    outer->show_all();
}

GtkFieldEditor::~GtkFieldEditor() {
    if (detach) detach(*this);
}

Gtk::Widget& GtkFieldEditor::FocusWidget() const {
    if (entry) return *entry;
    if (!cells.empty()) return *cells.front();
    return *textView;
}

std::unique_ptr<Gtk::Widget> GtkFieldEditor::MakeGrid(const FieldEditorSetup& setup,
                                                      const Pango::FontDescription& font) {
    columns = std::max(1, setup.Columns);
    columnWidths = setup.ColumnWidths;
    rowHeight = setup.RowHeight;
    initialCells = setup.Cells;
    // Cells lower than a line of text cannot be read or typed into: their entries would stand
    // below the table, and a table of thousands of such lines would take thousands of widgets.
    // The grid shows the lines that fit into it; the others keep their texts.
    const int rows = std::max(1, setup.Rows);
    const int shownRows = std::clamp(
        (std::max(1, setup.Height) + SmallestLine - 1) / std::max(SmallestLine, setup.RowHeight), 1, rows);
    const Pango::AttrList attributes = LineAttributes(setup.Font);
    auto* grid = Gtk::make_managed<Gtk::Grid>();
    for (int r = 0; r < shownRows; ++r)
        for (int c = 0; c < columns; ++c) {
            auto* cell = Gtk::make_managed<Gtk::Entry>();
            OneLine(*cell, font, attributes);
            const size_t k = static_cast<size_t>(r) * static_cast<size_t>(columns) + static_cast<size_t>(c);
            if (k < setup.Cells.size()) cell->set_text(ToGtk(setup.Cells[k]));
            const int width = static_cast<size_t>(c) < setup.ColumnWidths.size() ? setup.ColumnWidths[c] : 1;
            cell->set_size_request(std::max(1, width), std::max(1, setup.RowHeight));
            // Read out by screen readers, and how a test finds a cell.
            cell->get_accessible()->set_name("Zeile " + std::to_string(r + 1) + ", Spalte " +
                                             std::to_string(c + 1));
            grid->attach(*cell, c, r, 1, 1);
            cells.push_back(cell);
        }
    // The grid keeps the table's size: what does not fit is cut off, without scroll bars, and
    // the cell that takes the keyboard is scrolled into view.
    auto scrolled = std::make_unique<Gtk::ScrolledWindow>();
    scrolled->set_policy(Gtk::POLICY_EXTERNAL, Gtk::POLICY_EXTERNAL);
    scrolled->set_shadow_type(Gtk::SHADOW_NONE);
    auto* viewport =
        Gtk::make_managed<Gtk::Viewport>(scrolled->get_hadjustment(), scrolled->get_vadjustment());
    viewport->set_shadow_type(Gtk::SHADOW_NONE);
    viewport->add(*grid);
    scrolled->add(*viewport);
    grid->set_focus_hadjustment(scrolled->get_hadjustment());
    grid->set_focus_vadjustment(scrolled->get_vadjustment());
    return scrolled;
}

Gtk::Widget& GtkFieldEditor::FocusWidgetAt(int x, int y) const {
    if (cells.empty()) return FocusWidget();
    const int rows = static_cast<int>(cells.size()) / columns;
    const int row = rowHeight > 0 ? std::clamp(y / rowHeight, 0, rows - 1) : 0;
    int column = 0;
    for (int left = 0; column + 1 < columns && static_cast<size_t>(column) < columnWidths.size(); ++column) {
        left += columnWidths[static_cast<size_t>(column)];
        if (x < left) break;
    }
    return *cells[static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column)];
}

std::u16string GtkFieldEditor::Text() const {
    if (entry) return FromGtk(entry->get_text());
    if (!cells.empty()) return FromGtk(cells.front()->get_text());
    return FromGtk(textView->get_buffer()->get_text());
}

void GtkFieldEditor::SetText(const std::u16string& text) {
    if (entry)
        entry->set_text(ToGtk(text));
    else if (!cells.empty())
        cells.front()->set_text(ToGtk(text));
    else
        textView->get_buffer()->set_text(ToGtk(text));
}

std::u16string GtkFieldEditor::CellText(int row, int column) const {
    if (cells.empty()) return FieldEditor::CellText(row, column);
    if (row < 0 || column < 0 || column >= columns) return {};
    const size_t k = static_cast<size_t>(row) * static_cast<size_t>(columns) + static_cast<size_t>(column);
    if (k < cells.size()) return FromGtk(cells[k]->get_text());
    return k < initialCells.size() ? initialCells[k] : std::u16string();
}

} // namespace brimvale
