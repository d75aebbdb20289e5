// The designer window's main menu and tool bar, built from the model's menu table: every entry
// reachable by its command for visibility, check marks, captions and shortcuts.
#pragma once

#include "designer/DesignerMenu.h"

#include <gtkmm.h>

#include <functional>
#include <map>

namespace brimvale {

class DesignerMenuBar {
  public:
    // `run` is called with the command of every entry the user activates (never for a check mark
    // set through SetChecked).
    DesignerMenuBar(Gtk::Window& window, std::function<void(MenuCommand)> run);

    Gtk::MenuBar& Menu() { return menuBar; }
    Gtk::Toolbar& Tools() { return toolBar; }

    void SetVisible(MenuCommand entry, bool visible);
    void SetChecked(MenuCommand entry, bool checked);
    void SetCaption(MenuCommand entry, const std::u16string& caption);
    void SetShortcutEnabled(MenuCommand entry, bool enabled);
    // A disabled entry is shown greyed out and its shortcut does nothing.
    void SetEnabled(MenuCommand entry, bool enabled);

  private:
    void AddMenuEntry(const MenuEntry& entry);
    void AddToolEntry(const MenuEntry& entry);
    void Activated(MenuCommand command);

    Gtk::MenuBar menuBar;
    Gtk::Toolbar toolBar;
    Glib::RefPtr<Gtk::AccelGroup> accelerators;
    std::function<void(MenuCommand)> run;
    std::map<MenuCommand, Gtk::Widget*> widgets; // the menu item or the tool item
    std::map<MenuCommand, Gtk::Menu*> submenus;  // of every menu entry of kind Menu
    std::map<MenuCommand, Gtk::CheckMenuItem*> checkItems;
    std::map<MenuCommand, Gtk::CheckButton*> checkBoxes; // the tool-bar check boxes
    std::map<MenuCommand, bool> shortcutOn;
    bool settingMark = false; // a check mark is being set by the model, not by the user
};

} // namespace brimvale
