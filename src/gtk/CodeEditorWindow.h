// The window of the code editor: the menu "Datei" with the check, save and leave commands, the
// source view, and the error and help panels of the editor's controller.
#pragma once

#include "gtk/CodeView.h"

#include <gtkmm.h>

namespace brimvale {

class TEditSource;

class CodeEditorWindow {
  public:
    explicit CodeEditorWindow(TEditSource& editor);
    CodeEditorWindow(const CodeEditorWindow&) = delete;
    CodeEditorWindow& operator=(const CodeEditorWindow&) = delete;

    // Shows the window modally; true when it was left with "Speichern + Verlassen".
    bool Run();

  private:
    void Check();
    void SaveAndLeave();
    void Leave();
    // Shows where the last compilation stopped, or nothing.
    void ShowErrorPosition();

    TEditSource& editor;
    Gtk::Dialog window;
    Gtk::MenuBar menuBar;
    Gtk::MenuItem fileMenu;
    Gtk::Menu fileItems;
    Gtk::MenuItem checkItem, saveItem, leaveItem;
    Gtk::ScrolledWindow errorScroll, codeScroll, helpScroll;
    Gtk::Label errorText, helpText;
    Gtk::Box body{Gtk::ORIENTATION_HORIZONTAL};
    CodeView code;
};

} // namespace brimvale
