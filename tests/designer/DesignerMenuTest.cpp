/*
 * Checks the menu table from MenuEntries and the lookups FindMenuEntry and CommandOfButton. Every
 * MenuCommand must have exactly one entry, a parent must be a menu listed earlier in the table,
 * and only parentless non-menu entries may be tool-bar kinds. Sample entries pin their captions,
 * shortcuts, hints, parents, icon names and the command a button runs, and no two entries may
 * share a shortcut.
 */
#include "designer/DesignerMenu.h"

#include <gtest/gtest.h>

#include <set>

namespace brimvale {
namespace {

TEST(DesignerMenuTest, EveryCommandHasExactlyOneEntry) {
    std::set<MenuCommand> seen;
    for (const MenuEntry& entry : MenuEntries())
        EXPECT_TRUE(seen.insert(entry.Command).second) << static_cast<int>(entry.Command);
    // Together with the uniqueness check, this holds only if every value from 0 up to LockLinien
    // has an entry, so LockLinien must remain the last command.
    EXPECT_EQ(seen.size(), static_cast<size_t>(MenuCommand::LockLinien) + 1);
}

TEST(DesignerMenuTest, ParentsAreMenusListedBeforeTheirEntries) {
    std::set<MenuCommand> menusSoFar;
    for (const MenuEntry& entry : MenuEntries()) {
        if (entry.Parent) {
            EXPECT_TRUE(menusSoFar.count(*entry.Parent)) << static_cast<int>(entry.Command);
        }
        if (entry.Kind == EntryKind::Menu) menusSoFar.insert(entry.Command);
        const bool onToolBar = entry.Kind == EntryKind::ToolButton || entry.Kind == EntryKind::ToolCheck;
        // A tool button or tool check is exactly an entry with no parent that is not a menu; any
        // other non-menu entry must hang under a menu.
        EXPECT_EQ(onToolBar, !entry.Parent && entry.Kind != EntryKind::Menu);
    }
}

// Expected texts of one entry; an empty string means the entry has none, and an ampersand stays in
// the caption as stored.
struct EntryCase {
    MenuCommand Command;
    std::u16string Caption, Shortcut, Hint;
};

TEST(DesignerMenuTest, CaptionsShortcutsAndHints) {
    const EntryCase cases[] = {
        {MenuCommand::m_Datei, u"&Datei", u"", u""},
        {MenuCommand::Ueberpruefung1, u"Über&prüfung", u"", u""},
        {MenuCommand::MenuSpeichern, u"&Speichern", u"Ctrl+S", u""},
        {MenuCommand::Programmende1, u"Programm-&Ende", u"", u""},
        {MenuCommand::Hhe1, u"&Höhe", u"Ctrl+H", u""},
        {MenuCommand::Text2, u"&Text", u"Ctrl+Z", u""},
        {MenuCommand::mnuLoeschen, u"Objekt Löschen", u"Del", u""},
        {MenuCommand::Gruppeaufheben1, u"Gruppe &aufheben", u"Ctrl+U", u""},
        {MenuCommand::Rueckgaengig1, u"Rückgängig", u"Alt+Backspace", u""},
        {MenuCommand::Wiederherstellen1, u"Wiederherstellen", u"Ctrl+Y", u""},
        {MenuCommand::RueckgaengigButton, u"", u"", u"Rückgängig"},
        {MenuCommand::WiederherstellenButton, u"", u"", u"Wiederherstellen"},
        {MenuCommand::m_Einstellungen, u"Eins&tellungen", u"", u""},
        {MenuCommand::NaechsteSeite, u"Nächste", u"", u""},
        {MenuCommand::RotButton, u"", u"", u"Text&Linien rot anzeigen"},
        {MenuCommand::LockLinien, u"Linien", u"", u"Linen und Grafiken vor Veränderungen schützen"},
    };
    for (const EntryCase& c : cases) {
        const MenuEntry& entry = FindMenuEntry(c.Command);
        EXPECT_EQ(entry.Caption, c.Caption) << static_cast<int>(c.Command);
        EXPECT_EQ(entry.Shortcut, c.Shortcut) << static_cast<int>(c.Command);
        EXPECT_EQ(entry.Hint, c.Hint) << static_cast<int>(c.Command);
    }
    // Parent is optional; the comparison holds only when it is set and names that menu.
    EXPECT_EQ(FindMenuEntry(MenuCommand::Nachvorne1).Parent, MenuCommand::Anordnen1);
    EXPECT_EQ(FindMenuEntry(MenuCommand::Anordnen1).Parent, MenuCommand::m_Objekt);
    // A button maps to the menu command it runs; an entry that is itself the command, like
    // LockLinien, maps to itself.
    EXPECT_EQ(CommandOfButton(MenuCommand::LoeschenButton), MenuCommand::mnuLoeschen);
    EXPECT_EQ(CommandOfButton(MenuCommand::LockLinien), MenuCommand::LockLinien);
    EXPECT_EQ(FindMenuEntry(MenuCommand::Rueckgaengig1).Parent, MenuCommand::m_Objekt);
    EXPECT_EQ(FindMenuEntry(MenuCommand::Wiederherstellen1).Parent, MenuCommand::m_Objekt);
    EXPECT_EQ(CommandOfButton(MenuCommand::RueckgaengigButton), MenuCommand::Rueckgaengig1);
    EXPECT_EQ(CommandOfButton(MenuCommand::WiederherstellenButton), MenuCommand::Wiederherstellen1);
    EXPECT_EQ(FindMenuEntry(MenuCommand::RueckgaengigButton).IconName, "edit-undo");
    EXPECT_EQ(FindMenuEntry(MenuCommand::WiederherstellenButton).IconName, "edit-redo");
}

TEST(DesignerMenuTest, NoTwoEntriesShareAShortcut) {
    std::set<std::u16string> shortcuts;
    for (const MenuEntry& entry : MenuEntries()) {
        // Entries without a shortcut are skipped, so any number of them may have none.
        if (entry.Shortcut.empty()) continue;
        EXPECT_TRUE(shortcuts.insert(entry.Shortcut).second)
            << std::string(entry.Shortcut.begin(), entry.Shortcut.end());
    }
}

} // namespace
} // namespace brimvale
