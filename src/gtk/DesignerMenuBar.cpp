/*
 * Builds the designer's menu bar and tool bar in one pass over MenuEntries: tool entries become
 * tool buttons or check boxes, the rest become menu items, check items, separators or submenus.
 * The widgets are kept by command in maps (items, submenus, check items, check boxes, shortcut
 * state), so the Set methods can reach an entry later by its command alone. Every activation goes
 * through Activated, which drops those caused by SetChecked.
 */
#include "gtk/DesignerMenuBar.h"

#include "gtk/GtkText.h"
#include "gtk/MenuShortcut.h"

namespace brimvale {

DesignerMenuBar::DesignerMenuBar(Gtk::Window& window, std::function<void(MenuCommand)> run)
    : accelerators(Gtk::AccelGroup::create()), run(std::move(run)) {
    // Added to the window, the group lets the shortcuts work wherever the focus is in that window.
    window.add_accel_group(accelerators);
    toolBar.set_toolbar_style(Gtk::TOOLBAR_ICONS);
    toolBar.set_icon_size(Gtk::ICON_SIZE_LARGE_TOOLBAR);
    // Children find their menu in submenus, so a Menu entry must come before its entries in the
    // table.
    for (const MenuEntry& entry : MenuEntries()) {
        if (entry.Kind == EntryKind::ToolButton || entry.Kind == EntryKind::ToolCheck)
            AddToolEntry(entry);
        else
            AddMenuEntry(entry);
    }
    menuBar.show_all();
    toolBar.show_all();
}

void DesignerMenuBar::Activated(MenuCommand command) {
    // SetChecked sets settingMark around set_active, whose activate and toggled signals land here
    // and are dropped.
    if (!settingMark) run(command);
}

void DesignerMenuBar::AddMenuEntry(const MenuEntry& entry) {
    Gtk::MenuItem* item = nullptr;
    switch (entry.Kind) {
    case EntryKind::Separator:
        item = Gtk::make_managed<Gtk::SeparatorMenuItem>();
        break;
    case EntryKind::CheckItem: {
        auto* check = Gtk::make_managed<Gtk::CheckMenuItem>(MnemonicCaption(entry.Caption), true);
        checkItems[entry.Command] = check;
        item = check;
        break;
    }
    default:
        item = Gtk::make_managed<Gtk::MenuItem>(MnemonicCaption(entry.Caption), true);
        break;
    }
    // A Menu entry only opens its submenu: it gets no handler and no shortcut.
    if (entry.Kind == EntryKind::Menu) {
        auto* submenu = Gtk::make_managed<Gtk::Menu>();
        submenu->set_accel_group(accelerators);
        item->set_submenu(*submenu);
        submenus[entry.Command] = submenu;
    } else if (entry.Kind != EntryKind::Separator) {
        const MenuCommand command = entry.Command;
        item->signal_activate().connect([this, command] { Activated(command); });
        MenuShortcut shortcut = ParseMenuShortcut(entry.Shortcut);
        // A shortcut that parses to no key gets no accelerator and no shortcutOn entry, so
        // SetShortcutEnabled ignores the command later.
        if (shortcut.Key) {
            item->add_accelerator("activate", accelerators, shortcut.Key,
                                  Gdk::ModifierType(shortcut.Modifiers), Gtk::ACCEL_VISIBLE);
            shortcutOn[command] = true;
        }
    }
    if (entry.Parent) {
        auto parent = submenus.find(*entry.Parent);
        if (parent == submenus.end()) return; // an entry whose menu the table lacks stays out
        parent->second->append(*item);
    } else {
        menuBar.append(*item);
    }
    // Keyed by command: a later entry with the same command replaces an earlier one here. An entry
    // left out above is not recorded, so the Set methods ignore it.
    widgets[entry.Command] = item;
}

void DesignerMenuBar::AddToolEntry(const MenuEntry& entry) {
    const MenuCommand command = entry.Command;
    Gtk::ToolItem* tool = nullptr;
    if (entry.Kind == EntryKind::ToolButton) {
        auto* icon = Gtk::make_managed<Gtk::Image>();
        icon->set_from_icon_name(entry.IconName, Gtk::ICON_SIZE_LARGE_TOOLBAR);
        auto* button = Gtk::make_managed<Gtk::ToolButton>(*icon, ToGtk(entry.Hint));
        button->set_size_request(40, 40);
        button->signal_clicked().connect([this, command] { Activated(command); });
        tool = button;
    } else {
        // A tool check box shows its caption with a mnemonic, unlike the icon buttons, which show
        // only their hint as a tooltip.
        auto* box = Gtk::make_managed<Gtk::CheckButton>(MnemonicCaption(entry.Caption), true);
        box->set_size_request(80, -1);
        box->signal_toggled().connect([this, command] { Activated(command); });
        checkBoxes[command] = box;
        tool = Gtk::make_managed<Gtk::ToolItem>();
        tool->add(*box);
    }
    tool->set_tooltip_text(ToGtk(entry.Hint));
    toolBar.append(*tool);
    widgets[command] = tool;
}

// An unknown command is ignored. Because visibility also sets sensitivity, a later
// SetEnabled(true) makes a hidden entry sensitive again.
void DesignerMenuBar::SetVisible(MenuCommand entry, bool visible) {
    auto found = widgets.find(entry);
    if (found == widgets.end()) return;
    found->second->set_visible(visible);
    // A hidden entry's shortcut must not run its command either.
    found->second->set_sensitive(visible);
}

void DesignerMenuBar::SetEnabled(MenuCommand entry, bool enabled) {
    if (auto found = widgets.find(entry); found != widgets.end()) found->second->set_sensitive(enabled);
}

void DesignerMenuBar::SetChecked(MenuCommand entry, bool checked) {
    settingMark = true;
    // Both maps are tried, as a command may have a check item in the menu and a check box in the
    // tool bar.
    if (auto item = checkItems.find(entry); item != checkItems.end()) item->second->set_active(checked);
    if (auto box = checkBoxes.find(entry); box != checkBoxes.end()) box->second->set_active(checked);
    settingMark = false;
}

void DesignerMenuBar::SetCaption(MenuCommand entry, const std::u16string& caption) {
    auto found = widgets.find(entry);
    if (found == widgets.end()) return;
    // A menu item takes the label directly; a tool check box is found in checkBoxes; a tool button
    // matches neither and keeps its caption.
    if (auto* item = dynamic_cast<Gtk::MenuItem*>(found->second)) {
        item->set_label(MnemonicCaption(caption));
        item->set_use_underline(true);
    } else if (auto box = checkBoxes.find(entry); box != checkBoxes.end()) {
        box->second->set_label(MnemonicCaption(caption));
        box->second->set_use_underline(true);
    }
}

void DesignerMenuBar::SetShortcutEnabled(MenuCommand entry, bool enabled) {
    auto on = shortcutOn.find(entry);
    // Nothing happens without a shortcut or when it is already in the asked state, so an
    // accelerator is never added twice or removed when absent.
    if (on == shortcutOn.end() || on->second == enabled) return;
    // shortcutOn only holds entries made by AddMenuEntry, whose widgets are Gtk::MenuItem.
    auto* item = dynamic_cast<Gtk::MenuItem*>(widgets.at(entry));
    MenuShortcut shortcut = ParseMenuShortcut(FindMenuEntry(entry).Shortcut);
    if (enabled)
        item->add_accelerator("activate", accelerators, shortcut.Key, Gdk::ModifierType(shortcut.Modifiers),
                              Gtk::ACCEL_VISIBLE);
    else
        item->remove_accelerator(accelerators, shortcut.Key, Gdk::ModifierType(shortcut.Modifiers));
    on->second = enabled;
}

} // namespace brimvale
