#include "gtk/GtkDialogView.h"

#include "designer/FontChoice.h"
#include "gtk/AutoMnemonics.h"
#include "gtk/CodeView.h"
#include "gtk/GtkCellTable.h"
#include "gtk/GtkText.h"
#include "gtk/GtkUi.h"
#include "gtk/Toolkit.h"
#include "gtk/WidgetFont.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <algorithm>
#include <exception>
#include <list>

namespace brimvale {

// Where the next field of one grid goes: the main grid or the grid of one tab page.
struct GtkDialogView::Layout {
    Gtk::Grid* Grid = nullptr;
    int Page = -1;
    std::u16string Caption;
    int Row = -1;
    int Column = 0;
};

namespace {

constexpr int WideSpan = 3; // columns of multi-line inputs and lists beside their caption

// Colours are stored with red in the lowest byte.
Gdk::RGBA ToRgba(int32_t colour) {
    Gdk::RGBA rgba;
    rgba.set_rgba_u(static_cast<gushort>((colour & 0xff) * 257),
                    static_cast<gushort>(((colour >> 8) & 0xff) * 257),
                    static_cast<gushort>(((colour >> 16) & 0xff) * 257));
    return rgba;
}

int32_t FromRgba(const Gdk::RGBA& rgba) {
    return (rgba.get_red_u() / 257) | ((rgba.get_green_u() / 257) << 8) | ((rgba.get_blue_u() / 257) << 16);
}

Pango::FontDescription ToPango(const FontInfo& font) {
    Pango::FontDescription description;
    // Without a name the toolkit's default family is shown, not a family called "None".
    description.set_family(font.Name.empty() ? Glib::ustring("Sans") : ToGtk(font.Name));
    description.set_size(static_cast<int>(font.Size * PANGO_SCALE + 0.5));
    description.set_weight((font.Style & 1) ? Pango::WEIGHT_BOLD : Pango::WEIGHT_NORMAL);
    description.set_style((font.Style & 2) ? Pango::STYLE_ITALIC : Pango::STYLE_NORMAL);
    return description;
}

// Name, size (points, as forms store them) and bold/italic of a chooser's font.
FontInfo FromPango(const Pango::FontDescription& description, FontInfo font) {
    if (!description.get_family().empty()) font.Name = FromGtk(description.get_family());
    if (description.get_size() > 0) font.Size = description.get_size() / static_cast<double>(PANGO_SCALE);
    font.Style = (font.Style & ~(StyleBold | StyleItalic)) |
                 (description.get_weight() >= Pango::WEIGHT_BOLD ? StyleBold : 0) |
                 (description.get_style() != Pango::STYLE_NORMAL ? StyleItalic : 0);
    return font;
}

// Whether the event being handled comes from a mouse button.
bool ByPointer() {
    GdkEvent* event = gtk_get_current_event();
    if (!event) return false;
    const GdkEventType type = event->type;
    gdk_event_free(event);
    return type == GDK_BUTTON_PRESS || type == GDK_2BUTTON_PRESS || type == GDK_3BUTTON_PRESS ||
           type == GDK_BUTTON_RELEASE;
}

void ShowError(const std::exception& error) {
    CurrentUi().ShowMessage(MessageKind::Error, Utf8ToUtf16(error.what()));
}

// A text or label field that is a cell of a table.
bool IsGridCell(const DialogField& field) {
    return !field.Grid.empty() && (field.Kind == FieldKind::Text || field.Kind == FieldKind::Label);
}

// A caption as a name: without its mnemonic marks, blanks around it and a closing colon.
std::u16string TableName(const std::u16string& caption) {
    std::u16string name;
    for (const char16_t c : caption)
        if (c != u'&') name += c;
    while (!name.empty() && (name.back() == u':' || name.back() == u' '))
        name.pop_back();
    const size_t first = name.find_first_not_of(u' ');
    return first == std::u16string::npos ? std::u16string() : name.substr(first);
}

// An edit whose field names a font family shows its text in it.
void ShowFamily(Gtk::Widget* input, const DialogField& field) {
    if (input && !field.Font.Name.empty())
        SetWidgetFamily(*input, field.Font.Name, field.Kind == FieldKind::Code ? "monospace" : "sans-serif");
}

Gtk::ScrolledWindow* Scrolled(Gtk::Widget& inner, int minHeight) {
    auto* scrolled = Gtk::make_managed<Gtk::ScrolledWindow>();
    scrolled->set_shadow_type(Gtk::SHADOW_IN);
    scrolled->set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    scrolled->set_min_content_height(minHeight);
    scrolled->set_hexpand(true);
    scrolled->set_vexpand(true);
    scrolled->add(inner);
    return scrolled;
}

} // namespace

GtkDialogView::GtkDialogView(DialogController& shown)
    : controller(shown), dialog(ToGtk(shown.Caption()), true) {
    dialog.add_button(MnemonicCaption(u"&Abbrechen"), Gtk::RESPONSE_CANCEL);
    dialog.add_button(MnemonicCaption(u"&Ok"), Gtk::RESPONSE_OK);
    dialog.set_default_response(Gtk::RESPONSE_OK);
    if (auto font = shown.WindowFont()) SetWidgetFont(dialog, *font, "sans-serif");
    if (Gtk::Window* owner = GtkUi::Owner()) {
        dialog.set_transient_for(*owner);
        dialog.set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
    } else {
        dialog.set_position(Gtk::WIN_POS_CENTER);
    }
    viewport = Gtk::make_managed<Gtk::Viewport>(scroller.get_hadjustment(), scroller.get_vadjustment());
    viewport->set_shadow_type(Gtk::SHADOW_NONE);
    scroller.add(*viewport);
    scroller.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
    scroller.set_propagate_natural_width(true);
    scroller.set_propagate_natural_height(true);
    // Nine tenths of the screen's height for the whole window, less the row of buttons.
    const int screenHeight = GtkUi::WorkArea(dialog).get_height();
    if (screenHeight > 0) maxFieldsHeight = std::max(200, screenHeight * 9 / 10 - 70);
    scroller.set_max_content_height(maxFieldsHeight);
    dialog.get_content_area()->pack_start(scroller, Gtk::PACK_EXPAND_WIDGET);
    scroller.show_all();
    Build();
}

GtkDialogView::~GtkDialogView() {
    DropTabs();
}

void GtkDialogView::DropTabs() {
    // A tab page being removed (its notebook destroyed) is still asked for its tab's label by the
    // accessibility tree, which the notebook no longer has: a toolkit critical. Without tabs the
    // page does not ask.
    if (notebook) notebook->set_show_tabs(false);
}

std::vector<std::string> GtkDialogView::FieldNames() {
    std::vector<std::string> names;
    for (const DialogField& field : controller.Fields())
        names.push_back(field.Name);
    return names;
}

void GtkDialogView::Build() {
    DropTabs();
    if (content) viewport->remove();
    widgets.clear();
    grids.clear();
    textFocus = nullptr;
    notebook = nullptr;
    content = std::make_unique<Gtk::Box>(Gtk::ORIENTATION_VERTICAL, 8);
    content->set_border_width(10);
    std::list<Layout> layouts;
    Layout& main = layouts.emplace_back();
    main.Grid = Gtk::make_managed<Gtk::Grid>();
    content->pack_start(*main.Grid, Gtk::PACK_EXPAND_WIDGET);
    // Every input gets a mnemonic; Alt+A and Alt+O stay with the buttons, and the tab pages
    // (after the fields) keep their own.
    std::vector<std::u16string> labels;
    // Cells of a table take no letter of their own: the table's caption leads to its first cell.
    for (const DialogField& field : controller.Fields())
        labels.push_back(field.Kind == FieldKind::Label || IsGridCell(field) ? std::u16string()
                                                                             : field.Label);
    for (const DialogField& field : controller.Fields())
        labels.push_back(field.Page);
    const std::vector<std::u16string> captions = WithMnemonics(labels, u"ao");
    size_t index = 0;
    for (DialogField& field : controller.Fields()) {
        const std::u16string& caption = field.Kind == FieldKind::Label ? field.Label : captions[index];
        ++index;
        Layout* layout = &main;
        if (!field.Page.empty()) {
            layout = nullptr;
            for (Layout& page : layouts)
                if (page.Page >= 0 && page.Caption == field.Page) layout = &page;
            if (!layout) {
                if (!notebook) {
                    notebook = Gtk::make_managed<Gtk::Notebook>();
                    content->pack_start(*notebook, Gtk::PACK_EXPAND_WIDGET);
                }
                layout = &layouts.emplace_back();
                layout->Grid = Gtk::make_managed<Gtk::Grid>();
                layout->Grid->set_border_width(8);
                layout->Caption = field.Page;
                auto* tab = Gtk::make_managed<Gtk::Label>(MnemonicCaption(field.Page), true);
                layout->Page = notebook->append_page(*layout->Grid, *tab);
            }
        }
        AddField(field, *layout, caption);
    }
    for (Layout& layout : layouts) {
        layout.Grid->set_row_spacing(6);
        layout.Grid->set_column_spacing(8);
    }
    viewport->add(*content);
    content->show_all();
    // The window grows with fields that come (a new row of a grid) until the screen is full;
    // from then on the fields scroll, and Tab brings the focused one into view.
    int minimum = 0, natural = 0;
    content->get_preferred_height(minimum, natural);
    scroller.set_min_content_height(std::min(natural, maxFieldsHeight));
    content->set_focus_vadjustment(scroller.get_vadjustment());
}

void GtkDialogView::AddField(DialogField& field, Layout& layout, const std::u16string& caption) {
    // Text and label cells join their table; any other field shows on its own line.
    if (IsGridCell(field))
        if (auto grid = grids.find(field.Grid); grid != grids.end())
            return AddCell(field, grid->second, layout.Page);
    FieldWidgets& made = widgets.emplace_back();
    made.Name = field.Name;
    made.Kind = field.Kind;
    made.Page = layout.Page;
    const Glib::ustring label = MnemonicCaption(caption);
    // A field with a caption starts a row; one without continues the row before it.
    const bool startsRow = (!field.Label.empty() && !field.Beside) || layout.Row < 0;
    if (startsRow) {
        ++layout.Row;
        layout.Column = 1;
    }
    bool captioned = !field.Label.empty();
    int span = 1;

    switch (field.Kind) {
    case FieldKind::Text:
        made.Entry = Gtk::make_managed<Gtk::Entry>();
        made.Entry->set_activates_default(true);
        made.Entry->set_hexpand(true);
        made.Entry->set_width_chars(10);
        made.Input = made.Outer = made.Entry;
        break;
    case FieldKind::MultiLineText:
        made.TextView = Gtk::make_managed<Gtk::TextView>();
        made.TextView->set_wrap_mode(Gtk::WRAP_WORD_CHAR);
        made.Input = made.TextView;
        made.Outer = Scrolled(*made.TextView, 80);
        span = WideSpan;
        break;
    case FieldKind::Code:
        made.Code = Gtk::make_managed<CodeView>();
        made.Input = made.Code;
        made.Outer = Scrolled(*made.Code, 160);
        span = WideSpan;
        break;
    case FieldKind::Check:
        made.Check = Gtk::make_managed<Gtk::CheckButton>(label, true);
        made.Input = made.Outer = made.Check;
        captioned = false;
        break;
    case FieldKind::Choice:
        made.Combo = Gtk::make_managed<Gtk::ComboBoxText>(field.Editable);
        for (const std::u16string& choice : field.Choices)
            made.Combo->append(ToGtk(choice));
        if (field.Editable) made.Combo->get_entry()->set_activates_default(true);
        made.Input = made.Outer = made.Combo;
        break;
    case FieldKind::Radio: {
        auto* frame = Gtk::make_managed<Gtk::Frame>();
        auto* title = Gtk::make_managed<Gtk::Label>(label, true);
        frame->set_label_widget(*title);
        auto* box = Gtk::make_managed<Gtk::Box>(Gtk::ORIENTATION_HORIZONTAL, 12);
        box->set_border_width(6);
        frame->add(*box);
        Gtk::RadioButton::Group group;
        for (const std::u16string& choice : field.Choices) {
            auto* radio = Gtk::make_managed<Gtk::RadioButton>(group, MnemonicCaption(choice), true);
            box->pack_start(*radio, Gtk::PACK_EXPAND_WIDGET);
            made.Radios.push_back(radio);
        }
        // A group without a choice has this hidden button active.
        auto* none = Gtk::make_managed<Gtk::RadioButton>(group);
        none->set_no_show_all(true);
        box->pack_start(*none, Gtk::PACK_SHRINK);
        made.Radios.push_back(none);
        if (made.Radios.size() > 1) title->set_mnemonic_widget(*made.Radios.front());
        made.Input = made.Radios.front();
        made.Outer = frame;
        layout.Column = 0;
        span = WideSpan + 1;
        captioned = false;
        break;
    }
    case FieldKind::Colour:
        made.Colour = Gtk::make_managed<Gtk::ColorButton>();
        made.Input = made.Outer = made.Colour;
        break;
    case FieldKind::Font:
        made.Font = Gtk::make_managed<Gtk::Button>(ToGtk(FontCaption(field.Font)));
        made.Input = made.Outer = made.Font;
        break;
    case FieldKind::List: {
        Gtk::TreeModelColumnRecord columns;
        made.ListColumn = std::make_unique<Gtk::TreeModelColumn<Glib::ustring>>();
        columns.add(*made.ListColumn);
        made.Store = Gtk::ListStore::create(columns);
        made.List = Gtk::make_managed<Gtk::TreeView>(made.Store);
        made.List->set_headers_visible(false);
        made.List->append_column("", *made.ListColumn);
        FillList(made, field.Choices);
        made.Input = made.List;
        made.Outer = Scrolled(*made.List, 100);
        span = WideSpan;
        break;
    }
    case FieldKind::Button:
        made.Button = Gtk::make_managed<Gtk::Button>(label, true);
        made.Input = made.Outer = made.Button;
        captioned = false;
        break;
    case FieldKind::Grid: {
        GridWidgets& grid = grids[field.Name];
        grid.Cells = Gtk::make_managed<Gtk::Grid>();
        grid.RowHeads = field.RowHeads;
        grid.Name = TableName(field.Label);
        // Small tables show whole; large ones scroll inside the dialog.
        Gtk::ScrolledWindow* scrolled = Scrolled(*grid.Cells, 0);
        scrolled->set_propagate_natural_width(true);
        scrolled->set_propagate_natural_height(true);
        scrolled->set_max_content_width(640);
        scrolled->set_max_content_height(320);
        scrolled->set_vexpand(false);
        // A column of edits under row heads is as wide as the dialog's other edits; a table of
        // cells as wide as its columns.
        scrolled->set_hexpand(field.RowHeads);
        scrolled->set_halign(field.RowHeads ? Gtk::ALIGN_FILL : Gtk::ALIGN_START);
        made.Outer = scrolled;
        span = WideSpan;
        break;
    }
    case FieldKind::Table: {
        const std::string name = field.Name;
        made.Table = std::make_unique<GtkCellTable>(
            [this, name]() -> DialogTable& { return controller.Field(name).Table; },
            ToGtk(TableName(field.Label)));
        made.Input = &made.Table->View();
        made.Outer = &made.Table->Outer();
        span = WideSpan;
        break;
    }
    case FieldKind::Label:
        // A caption without a text (a group title) takes only the caption's column.
        if (captioned && field.Text.empty()) break;
        made.Shown = Gtk::make_managed<Gtk::Label>(ToGtk(field.Text));
        made.Shown->set_xalign(0);
        made.Shown->set_line_wrap(true);
        made.Outer = made.Shown;
        break;
    }

    if (captioned) {
        made.Caption = Gtk::make_managed<Gtk::Label>();
        if (made.Input) {
            made.Caption->set_text_with_mnemonic(label);
            made.Caption->set_mnemonic_widget(*made.Input);
        } else {
            made.Caption->set_markup("<b>" + Glib::Markup::escape_text(ToGtk(field.Label)) + "</b>");
        }
        made.Caption->set_xalign(0);
        layout.Grid->attach(*made.Caption, 0, layout.Row, 1, 1);
        if (field.Kind == FieldKind::Table) made.Caption->set_valign(Gtk::ALIGN_START);
        if (field.Kind == FieldKind::Grid) {
            // The caption names the table; its mnemonic goes to the first cell.
            made.Caption->set_valign(Gtk::ALIGN_START);
            made.Caption->set_text_with_mnemonic(label);
            grids[field.Name].Caption = made.Caption;
        }
    }
    if (made.Outer) {
        layout.Grid->attach(*made.Outer, layout.Column, layout.Row, span, 1);
        layout.Column += span;
    } else {
        made.Outer = made.Caption;
    }
    if (!field.Hint.empty()) {
        made.Outer->set_tooltip_text(ToGtk(field.Hint));
        if (made.Input) made.Input->set_tooltip_text(ToGtk(field.Hint));
        if (made.Caption) made.Caption->set_tooltip_text(ToGtk(field.Hint));
    }
    Connect(made, field);
}

void GtkDialogView::AddCell(DialogField& field, GridWidgets& grid, int page) {
    FieldWidgets& made = widgets.emplace_back();
    made.Name = field.Name;
    made.Kind = field.Kind;
    made.Page = page;
    const int column = field.Column - 1 + (grid.RowHeads ? 1 : 0);
    const int row = field.Row - 1;
    if (field.Kind == FieldKind::Text) {
        made.Entry = Gtk::make_managed<Gtk::Entry>();
        made.Entry->set_activates_default(true);
        made.Entry->set_width_chars(10);
        made.Entry->set_hexpand(grid.RowHeads);
        made.Input = made.Outer = made.Entry;
    } else {
        // A label cell shows its text.
        made.Shown = Gtk::make_managed<Gtk::Label>(ToGtk(field.Text));
        made.Outer = made.Shown;
    }
    if (grid.RowHeads && field.Column == 1) {
        // The row's head: its caption, read only, like the fixed column of a table.
        made.Caption = Gtk::make_managed<Gtk::Label>(ToGtk(field.Label));
        made.Caption->set_xalign(0);
        made.Caption->set_margin_start(4);
        made.Caption->set_margin_end(8);
        grid.Cells->attach(*made.Caption, 0, row, 1, 1);
    }
    grid.Cells->attach(*made.Outer, column, row, 1, 1);
    if (made.Input) {
        // Read out by screen readers: the table and the cell ("Spaltenbreiten 2.", "Zeile 1, Spalte 3").
        const std::u16string cell = TableName(field.Label);
        made.Input->get_accessible()->set_name(ToGtk(grid.RowHeads ? grid.Name + u" " + cell : cell));
        if (!grid.HasCell && grid.Caption) grid.Caption->set_mnemonic_widget(*made.Input);
        grid.HasCell = true;
    }
    if (!field.Hint.empty()) made.Outer->set_tooltip_text(ToGtk(field.Hint));
    Connect(made, field);
}

void GtkDialogView::Connect(FieldWidgets& made, const DialogField& field) {
    const std::string name = field.Name;
    Gtk::Widget* text = made.Entry      ? static_cast<Gtk::Widget*>(made.Entry)
                        : made.TextView ? static_cast<Gtk::Widget*>(made.TextView)
                                        : static_cast<Gtk::Widget*>(made.Code);
    if (text) {
        text->signal_focus_in_event().connect(
            [this, text](GdkEventFocus*) {
                textFocus = text;
                return false;
            },
            false);
        // Text fields report a change when they are left.
        text->signal_focus_out_event().connect(
            [this, name, text](GdkEventFocus*) {
                if (textFocus == text) textFocus = nullptr;
                Report(name, false);
                return false;
            },
            false);
        if (field.Activation != FieldActivation::None) {
            const GdkEventType wanted =
                field.Activation == FieldActivation::DoubleClick ? GDK_2BUTTON_PRESS : GDK_BUTTON_PRESS;
            text->signal_button_press_event().connect(
                [this, name, wanted](GdkEventButton* event) {
                    if (event->type == wanted && event->button == 1)
                        Glib::signal_idle().connect_once([this, name] { Report(name, true); });
                    return false;
                },
                false);
        }
    }
    // A one-line text reports every change as well, so that what depends on it (a preview, a
    // derived size) follows the typing; the view never rewrites the text being typed.
    if (made.Entry)
        made.Entry->signal_changed().connect([this, name] {
            typing = name;
            Report(name, false);
            typing.clear();
        });
    if (made.Check) made.Check->signal_toggled().connect([this, name] { Report(name, false); });
    if (made.Combo) made.Combo->signal_changed().connect([this, name] { Report(name, false); });
    for (Gtk::RadioButton* radio : made.Radios)
        radio->signal_toggled().connect([this, name, radio] {
            if (radio->get_active()) Report(name, false);
        });
    if (made.Colour) made.Colour->signal_color_set().connect([this, name] { Report(name, false); });
    if (made.Font) made.Font->signal_clicked().connect([this, name] { ChooseFont(name); });
    if (made.List) {
        made.List->get_selection()->signal_changed().connect([this, name] { Report(name, false); });
        Gtk::TreeView* list = made.List;
        const bool single = field.Activation == FieldActivation::Click;
        if (single)
            // One click on an entry uses it: the entry under the pointer is chosen and reported
            // once the list has handled the press.
            list->signal_button_press_event().connect(
                [this, name, list](GdkEventButton* event) {
                    Gtk::TreeModel::Path path;
                    Gtk::TreeViewColumn* column = nullptr;
                    int cellX = 0, cellY = 0;
                    if (event->type != GDK_BUTTON_PRESS || event->button != 1 ||
                        !list->get_path_at_pos(static_cast<int>(event->x), static_cast<int>(event->y), path,
                                               column, cellX, cellY))
                        return false;
                    Glib::signal_idle().connect_once([this, name, list, path] {
                        // (The window may have been built again since.)
                        const bool shown =
                            std::any_of(widgets.begin(), widgets.end(),
                                        [list](const FieldWidgets& made) { return made.List == list; });
                        if (closing || !shown) return;
                        list->get_selection()->select(path);
                        Report(name, true);
                    });
                    return false;
                },
                false);
        // Enter on an entry uses it as well; with one click enough, the double click that also
        // activates a row has used it already.
        if (field.Activation != FieldActivation::None)
            list->signal_row_activated().connect(
                [this, name, single](const Gtk::TreeModel::Path&, Gtk::TreeViewColumn*) {
                    if (single && ByPointer()) return;
                    Report(name, true);
                });
    }
    if (made.Button) made.Button->signal_clicked().connect([this, name] { Report(name, true); });
}

void GtkDialogView::ReadField(const FieldWidgets& made, DialogField& field) {
    switch (made.Kind) {
    case FieldKind::Text: {
        field.Text = FromGtk(made.Entry->get_text());
        int start = 0, end = 0;
        if (!made.Entry->get_selection_bounds(start, end)) start = end = made.Entry->get_position();
        field.SelStart = Utf16Position(field.Text, start);
        field.SelLength = Utf16Position(field.Text, end) - field.SelStart;
        break;
    }
    case FieldKind::MultiLineText: {
        const Glib::RefPtr<Gtk::TextBuffer> buffer = made.TextView->get_buffer();
        field.Text = FromGtk(buffer->get_text(true));
        Gtk::TextIter start, end;
        if (!buffer->get_selection_bounds(start, end)) start = end = buffer->get_insert()->get_iter();
        field.SelStart = Utf16Position(field.Text, start.get_offset());
        field.SelLength = Utf16Position(field.Text, end.get_offset()) - field.SelStart;
        break;
    }
    case FieldKind::Code:
        field.Text = made.Code->Text();
        break;
    case FieldKind::Check:
        field.Checked = made.Check->get_active();
        break;
    case FieldKind::Choice:
        field.Index = made.Combo->get_active_row_number();
        if (field.Editable) field.Text = FromGtk(made.Combo->get_entry_text());
        break;
    case FieldKind::Radio:
        field.Index = -1;
        for (size_t i = 0; i + 1 < made.Radios.size(); ++i)
            if (made.Radios[i]->get_active()) field.Index = static_cast<int32_t>(i);
        break;
    case FieldKind::Colour:
        field.Colour = FromRgba(made.Colour->get_rgba());
        break;
    case FieldKind::Font: // taken over when the chooser closes
        break;
    case FieldKind::List:
        field.Index = -1;
        if (auto selected = made.List->get_selection()->get_selected())
            field.Index = made.Store->get_path(selected)[0];
        break;
    case FieldKind::Button:
    case FieldKind::Label:
    case FieldKind::Grid:  // its cells are fields of their own
    case FieldKind::Table: // its cells go into the field as they are edited
        break;
    }
}

void GtkDialogView::FillList(FieldWidgets& made, const std::vector<std::u16string>& choices) {
    made.Store->clear();
    for (const std::u16string& choice : choices)
        (*made.Store->append())[*made.ListColumn] = ToGtk(choice);
    made.ListShows = choices;
}

void GtkDialogView::ShowField(FieldWidgets& made, const DialogField& field) {
    switch (made.Kind) {
    case FieldKind::Text:
        if (made.Name != typing && FromGtk(made.Entry->get_text()) != field.Text) {
            made.Entry->set_text(ToGtk(field.Text));
            // Where the controller put the caret (after an inserted placeholder).
            const int start = CharacterPosition(field.Text, field.SelStart);
            if (field.SelStart >= 0 && field.SelLength > 0)
                made.Entry->select_region(start,
                                          CharacterPosition(field.Text, field.SelStart + field.SelLength));
            else if (field.SelStart >= 0)
                made.Entry->set_position(start);
        }
        ShowFamily(made.Input, field);
        break;
    case FieldKind::MultiLineText: {
        const Glib::RefPtr<Gtk::TextBuffer> buffer = made.TextView->get_buffer();
        if (FromGtk(buffer->get_text(true)) != field.Text) {
            buffer->set_text(ToGtk(field.Text));
            if (field.SelStart >= 0) {
                buffer->select_range(
                    buffer->get_iter_at_offset(CharacterPosition(field.Text, field.SelStart)),
                    buffer->get_iter_at_offset(
                        CharacterPosition(field.Text, field.SelStart + field.SelLength)));
                made.TextView->scroll_to(buffer->get_insert());
            }
        }
        ShowFamily(made.Input, field);
        break;
    }
    case FieldKind::Code:
        if (made.Code->Text() != field.Text) made.Code->SetText(field.Text);
        ShowFamily(made.Input, field);
        break;
    case FieldKind::Check:
        made.Check->set_active(field.Checked);
        break;
    case FieldKind::Choice:
        if (field.Editable && field.Index < 0)
            made.Combo->get_entry()->set_text(ToGtk(field.Text));
        else
            made.Combo->set_active(field.Index);
        break;
    case FieldKind::Radio: {
        const size_t none = made.Radios.size() - 1;
        const size_t chosen =
            field.Index >= 0 && static_cast<size_t>(field.Index) < none ? field.Index : none;
        made.Radios[chosen]->set_active(true);
        break;
    }
    case FieldKind::Colour:
        made.Colour->set_rgba(ToRgba(field.Colour));
        break;
    case FieldKind::Font:
        made.Font->set_label(ToGtk(FontCaption(field.Font)));
        break;
    case FieldKind::List:
        // Another placeholder group lists other entries.
        if (made.ListShows != field.Choices) FillList(made, field.Choices);
        if (field.Index >= 0 && static_cast<size_t>(field.Index) < made.Store->children().size())
            made.List->get_selection()->select(made.Store->children()[field.Index]);
        else
            made.List->get_selection()->unselect_all();
        break;
    case FieldKind::Label:
        if (made.Shown) made.Shown->set_text(ToGtk(field.Text));
        break;
    case FieldKind::Button:
    case FieldKind::Grid:
    case FieldKind::Table:
        break;
    }
    made.Outer->set_sensitive(field.Enabled);
    made.Outer->set_visible(field.Visible);
    if (made.Caption) {
        made.Caption->set_sensitive(field.Enabled);
        made.Caption->set_visible(field.Visible);
    }
}

void GtkDialogView::ReadBack() {
    for (const FieldWidgets& made : widgets)
        if (controller.HasField(made.Name)) ReadField(made, controller.Field(made.Name));
}

void GtkDialogView::Refresh() {
    updating = true;
    for (FieldWidgets& made : widgets)
        if (controller.HasField(made.Name)) ShowField(made, controller.Field(made.Name));
    updating = false;
}

void GtkDialogView::Report(const std::string& name, bool clicked) {
    if (updating || closing) return;
    ReadBack();
    const std::vector<std::string> before = FieldNames();
    try {
        if (clicked)
            controller.Clicked(name);
        else
            controller.Changed(name);
    } catch (const std::exception& error) {
        ShowError(error);
    }
    if (FieldNames() == before) {
        Refresh();
        return;
    }
    // Fields came or went: the window is built again, once the signal being handled is done
    // with the widget that sent it.
    Glib::signal_idle().connect_once([this, name] {
        if (closing) return;
        Build();
        Refresh();
        Focus(name);
    });
}

void GtkDialogView::ChooseFont(const std::string& name) {
    if (updating || closing || !controller.HasField(name)) return;
    ReadBack();
    const Pango::FontDescription shown = ToPango(controller.Field(name).Font);
    // The field's caption without its mnemonic and colon titles the chooser.
    std::u16string title;
    for (const char16_t c : controller.Field(name).Label)
        if (c != u'&') title += c;
    if (!title.empty() && title.back() == u':') title.pop_back();
    Gtk::FontChooserDialog chooser(ToGtk(title.empty() ? u"Schrift" : title), dialog);
    chooser.set_font_desc(shown);
    chooser.set_preview_text(
        ToGtk(controller.Field(name).Text.empty() ? u"Beispiel" : controller.Field(name).Text));
    const int response = chooser.run();
    chooser.hide();
    // Left on the font button, Enter would open the chooser again; on OK it confirms the dialog.
    if (Gtk::Widget* ok = dialog.get_widget_for_response(Gtk::RESPONSE_OK)) ok->grab_focus();
    if (response != Gtk::RESPONSE_OK || !controller.HasField(name)) return;
    FontInfo& font = controller.Field(name).Font;
    // Compared with the font as the chooser was given it, so confirming an unchanged chooser
    // keeps a family that is not installed here.
    TakeChosenFont(FromPango(shown, font), FromPango(chooser.get_font_desc(), font), font);
    Report(name, false);
}

void GtkDialogView::Focus(const std::string& name) {
    for (FieldWidgets& made : widgets) {
        if (made.Name != name || !made.Input) continue;
        if (notebook && made.Page >= 0) notebook->set_current_page(made.Page);
        made.Input->grab_focus();
        if (made.Entry) made.Entry->select_region(0, -1);
        return;
    }
}

void GtkDialogView::FocusFirst() {
    for (FieldWidgets& made : widgets) {
        if (!made.Input || made.Kind == FieldKind::Button || !controller.HasField(made.Name)) continue;
        const DialogField& field = controller.Field(made.Name);
        if (!field.Visible || !field.Enabled) continue;
        // The first tab page holds the first field of a dialog with pages.
        Focus(made.Name);
        return;
    }
}

bool GtkDialogView::Run() {
    // Hidden fields are hidden before the window takes its size.
    Refresh();
    dialog.show();
    FocusFirst();
    bool confirmed = false;
    while (dialog.run() == Gtk::RESPONSE_OK) {
        // The text field being typed in is left by pressing OK.
        for (const FieldWidgets& made : widgets)
            if (made.Input && made.Input == textFocus) Report(made.Name, false);
        ReadBack();
        std::optional<std::string> refused;
        try {
            refused = controller.Confirm();
        } catch (const std::exception& error) {
            ShowError(error);
            continue;
        }
        if (!refused) {
            confirmed = true;
            break;
        }
        Refresh();
        Focus(*refused);
    }
    closing = true;
    dialog.hide();
    RunPendingEvents();
    return confirmed;
}

} // namespace brimvale
