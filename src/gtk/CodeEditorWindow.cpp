/*
 * Builds and runs the modal window of the code editor around a TEditSource controller, laid out
 * from its fields "Pruefen1", "ErrorText", "HelpText" and "Quelltext": a menu bar, an error panel,
 * the code view and a help panel. Each menu command first copies the view's text into "Quelltext",
 * then asks the controller to check, confirm or discard, and shows any error position it reports.
 * Run loops on the dialog's responses until one ends it, then writes the text back once more and
 * hides the window.
 */
#include "gtk/CodeEditorWindow.h"

#include "designer/TEditSource.h"
#include "gtk/GtkText.h"
#include "gtk/GtkUi.h"
#include "gtk/Toolkit.h"
#include "gtk/WidgetFont.h"
#include "text/Unicode.h"
#include "ui/Ui.h"

#include <exception>

namespace brimvale {

namespace {

// A panel is a wrapping, selectable label in a scrolled window; a field that is not visible keeps
// its scrolled window out of show_all, so the panel stays hidden when Run shows the window.
void SetUpPanel(Gtk::ScrolledWindow& scroll, Gtk::Label& label, const DialogField& field) {
    label.set_text(ToGtk(field.Text));
    label.set_line_wrap(true);
    label.set_selectable(true);
    label.set_xalign(0);
    label.set_yalign(0);
    label.set_margin_start(6);
    label.set_margin_end(6);
    label.set_margin_top(4);
    label.set_margin_bottom(4);
    scroll.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC);
    scroll.add(label);
    scroll.set_no_show_all(!field.Visible);
}

} // namespace

CodeEditorWindow::CodeEditorWindow(TEditSource& edited)
    : editor(edited), window(ToGtk(edited.Caption()), true), fileMenu(MnemonicCaption(u"&Datei"), true),
      checkItem(MnemonicCaption(edited.Field("Pruefen1").Label), true),
      saveItem(MnemonicCaption(u"&Speichern + Verlassen"), true),
      leaveItem(MnemonicCaption(u"&Verlassen"), true) {
    if (Gtk::Window* owner = GtkUi::Owner()) window.set_transient_for(*owner);
    window.set_default_size(900, 640);
    window.maximize();

    fileItems.append(checkItem);
    fileItems.append(saveItem);
    fileItems.append(leaveItem);
    fileMenu.set_submenu(fileItems);
    menuBar.append(fileMenu);
    // set_no_show_all keeps the show_all in Run from showing the check command while the
    // "Pruefen1" field is hidden.
    checkItem.set_no_show_all(!editor.Field("Pruefen1").Visible);
    checkItem.signal_activate().connect([this] { Check(); });
    saveItem.signal_activate().connect([this] { SaveAndLeave(); });
    leaveItem.signal_activate().connect([this] { Leave(); });

    SetUpPanel(errorScroll, errorText, editor.Field("ErrorText"));
    // The message is escaped before it goes into the markup, so a '<' or '&' in it shows as
    // written instead of breaking the span; this replaces the plain text SetUpPanel put there.
    errorText.set_markup("<span foreground=\"#c00000\">" +
                         Glib::Markup::escape_text(ToGtk(editor.Field("ErrorText").Text)) + "</span>");
    errorScroll.set_min_content_height(48);
    errorScroll.set_max_content_height(120);
    errorScroll.set_propagate_natural_height(true);
    SetUpPanel(helpScroll, helpText, editor.Field("HelpText"));
    helpScroll.set_min_content_width(240);

    // Only a field that names a font family changes the view's font.
    code.SetText(editor.Field("Quelltext").Text);
    if (!editor.Field("Quelltext").Font.Name.empty())
        SetWidgetFamily(code, editor.Field("Quelltext").Font.Name, "monospace");
    codeScroll.add(code);
    codeScroll.set_hexpand(true);
    codeScroll.set_vexpand(true);
    body.pack_start(codeScroll, Gtk::PACK_EXPAND_WIDGET);
    body.pack_start(helpScroll, Gtk::PACK_SHRINK);

    Gtk::Box* area = window.get_content_area();
    area->pack_start(menuBar, Gtk::PACK_SHRINK);
    area->pack_start(errorScroll, Gtk::PACK_SHRINK);
    area->pack_start(body, Gtk::PACK_EXPAND_WIDGET);
}

// An error position marks that line and character and moves the caret there; without one, the
// marks of an earlier run are removed.
void CodeEditorWindow::ShowErrorPosition() {
    if (auto position = editor.ErrorPosition())
        code.MarkError(position->Line, position->Column);
    else
        code.ClearError();
}

void CodeEditorWindow::Check() {
    // The controller checks its own copy of the source, so the typed text must be stored first;
    // otherwise the check would see the text from before the edits.
    editor.Field("Quelltext").Text = code.Text();
    // The check really runs the macro; an error of the run ends it and is shown like any other.
    try {
        editor.Clicked("Pruefen1");
    } catch (const std::exception& error) {
        CurrentUi().ShowMessage(MessageKind::Error, Utf8ToUtf16(error.what()));
    }
    // Runs whether or not the check threw, so the marks always follow the latest result.
    ShowErrorPosition();
}

void CodeEditorWindow::SaveAndLeave() {
    editor.Field("Quelltext").Text = code.Text();
    // Set when the controller refuses to save; the window then stays open at the error position.
    // An exception keeps it open too, after its message.
    std::optional<std::string> refused;
    try {
        refused = editor.Confirm();
    } catch (const std::exception& error) {
        CurrentUi().ShowMessage(MessageKind::Error, Utf8ToUtf16(error.what()));
        return;
    }
    if (refused) {
        ShowErrorPosition();
        code.grab_focus();
        return;
    }
    // Only an accepted confirmation ends window.run with RESPONSE_OK, which Run counts as saved.
    window.response(Gtk::RESPONSE_OK);
}

void CodeEditorWindow::Leave() {
    if (editor.ConfirmDiscard()) window.response(Gtk::RESPONSE_CANCEL);
}

bool CodeEditorWindow::Run() {
    window.show_all();
    if (auto position = editor.ErrorPosition())
        code.MarkError(position->Line, position->Column);
    else if (editor.CaretLine() > 0 || editor.CaretColumn() > 0)
        code.PlaceCaret(std::max(editor.CaretLine(), 1), std::max(editor.CaretColumn(), 1));
    code.grab_focus();
    bool saved = false;
    for (;;) {
        // Any response other than OK or Cancel (the close button, Escape) returns here when the
        // user refuses to discard.
        const int response = window.run();
        if (response == Gtk::RESPONSE_OK) {
            saved = true;
            break;
        }
        if (response == Gtk::RESPONSE_CANCEL) break;
        // The window's close button (or Escape): no menu command decided, so ask first.
        if (editor.ConfirmDiscard()) break;
    }
    // Written back on every way out, leaving without saving included, so the field holds the typed
    // text either way.
    editor.Field("Quelltext").Text = code.Text();
    window.hide();
    RunPendingEvents();
    return saved;
}

} // namespace brimvale
