// The window of any dialog controller, built from its fields: a caption with its mnemonic beside
// each input, tab pages for fields that name one, OK as the default button and Cancel on Escape.
#pragma once

#include "designer/DialogController.h"

#include <gtkmm.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brimvale {

class CodeView;
class GtkCellTable;

class GtkDialogView {
  public:
    explicit GtkDialogView(DialogController& controller);
    ~GtkDialogView();
    GtkDialogView(const GtkDialogView&) = delete;
    GtkDialogView& operator=(const GtkDialogView&) = delete;

    // Shows the dialog modally until it is cancelled or its controller accepts OK; true then.
    bool Run();

  private:
    // The widgets of one field.
    struct FieldWidgets {
        std::string Name;
        FieldKind Kind = FieldKind::Text;
        Gtk::Widget* Input = nullptr;  // what takes the focus
        Gtk::Widget* Outer = nullptr;  // what is shown and hidden with the field
        Gtk::Label* Caption = nullptr; // the caption before it, if any
        int Page = -1;                 // notebook page, -1 outside the notebook
        Gtk::Entry* Entry = nullptr;
        Gtk::TextView* TextView = nullptr;
        CodeView* Code = nullptr;
        Gtk::CheckButton* Check = nullptr;
        Gtk::ComboBoxText* Combo = nullptr;
        std::vector<Gtk::RadioButton*> Radios; // the last one stands for "nothing chosen"
        Gtk::ColorButton* Colour = nullptr;
        // Labelled with the field's own font (the family may not be installed here); a click
        // opens the font chooser, whose answer goes straight into the field.
        Gtk::Button* Font = nullptr;
        Gtk::TreeView* List = nullptr;
        Glib::RefPtr<Gtk::ListStore> Store;
        // The list's one column, its own: a column belongs to the one store it was added to.
        std::unique_ptr<Gtk::TreeModelColumn<Glib::ustring>> ListColumn;
        std::vector<std::u16string> ListShows; // the entries the store holds
        std::unique_ptr<GtkCellTable> Table;
        Gtk::Label* Shown = nullptr;
        Gtk::Button* Button = nullptr;
    };
    struct Layout;
    // The table of a Grid field, which its cells join as they come.
    struct GridWidgets {
        Gtk::Grid* Cells = nullptr;
        Gtk::Label* Caption = nullptr;
        std::u16string Name; // for the cells' accessible names
        bool RowHeads = false;
        bool HasCell = false;
    };

    void Build();
    // Before the widgets go: see there.
    void DropTabs();
    // `caption`: the field's label with the mnemonic it is shown with.
    void AddField(DialogField& field, Layout& layout, const std::u16string& caption);
    void AddCell(DialogField& field, GridWidgets& grid, int page);
    void Connect(FieldWidgets& widgets, const DialogField& field);
    // Widgets to fields, and fields to widgets (values, enabled, visible).
    void ReadBack();
    void Refresh();
    void ReadField(const FieldWidgets& widgets, DialogField& field);
    // The list's store shows `choices`.
    static void FillList(FieldWidgets& widgets, const std::vector<std::u16string>& choices);
    void ShowField(FieldWidgets& widgets, const DialogField& field);
    // Lets the controller react to a change or a click, then shows what it made of it.
    void Report(const std::string& name, bool clicked);
    void ChooseFont(const std::string& name);
    void Focus(const std::string& name);
    void FocusFirst();
    std::vector<std::string> FieldNames();

    DialogController& controller;
    Gtk::Dialog dialog;
    // The fields scroll when they are taller than the screen leaves room for, so OK stays in
    // view; otherwise the window is as tall as its fields.
    Gtk::ScrolledWindow scroller;
    Gtk::Viewport* viewport = nullptr;
    int maxFieldsHeight = 100000; // the most the fields may take before they scroll
    std::unique_ptr<Gtk::Box> content;
    std::deque<FieldWidgets> widgets; // signal handlers keep references to their entries
    std::map<std::string, GridWidgets> grids;
    Gtk::Notebook* notebook = nullptr;
    bool updating = false;
    bool closing = false;             // hiding the window moves the focus; nothing is reported then
    std::string typing;               // the one-line field whose change is being reported
    Gtk::Widget* textFocus = nullptr; // the text input that has the focus, reported when left
};

} // namespace brimvale
