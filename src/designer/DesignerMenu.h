// The designer window's main menu and tool bar as data: every entry with its caption, shortcut,
// hint and icon, in the order the window shows them. The window builds its widgets from this table.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace brimvale {

// One value per menu, menu entry, tool-bar button and tool-bar check box, named after the
// window's component.
enum class MenuCommand {
    // "&Datei"
    m_Datei,
    Ueberpruefung1,
    MenuLaden,
    MenuSpeichern,
    MenuSpeichernUnter,
    MenuNeu,
    Programmende1,
    // "&Ausrichten"
    m_Ausrichten,
    links1,
    rechts1,
    oben1,
    unten1,
    Mitte1,
    Mittevertikal1,
    Breite1,
    Hhe1,
    // "&Einfügen"
    m_Einfuegen,
    Text1,
    Text2,
    Linie1,
    Abbildung1,
    Barcode1,
    PlatzhalterAbbildung1,
    Tabelle1,
    Platzhaltertabelle1,
    Eingabezeile1,
    Texteingabe1,
    Serieneinfuegung,
    Einfgenbeenden1,
    // "&Objekt"
    m_Objekt,
    Rueckgaengig1,     // undo of the last edit
    Wiederherstellen1, // redo of the edit last undone
    mnuLoeschen,
    mnuKopieren,
    mnuEinfuegen,
    mnuAusschneiden,
    Importieren1,
    Exportieren1,
    Duplizieren1,
    Gruppieren1,
    Gruppeaufheben1,
    AlleGruppieren1,
    Allemarkieren1,
    Anordnen1,
    Nachvorne1,
    Nachhinten1,
    GroessenAenderungZurcknehmen,
    EingabefeldErstellen1,
    // "Eins&tellungen"
    m_Einstellungen,
    MenuEinstellungen,
    DatenbankEinstellungen1,
    PruefCode1,
    Vergrern1,
    Verkleinern1,
    Sperre,
    Rotmodus,
    Druckvorschau,
    Skalieren1,
    // "&Seite"
    m_Seite,
    SeiteLoeschen,
    SeiteEinfuegen,
    NaechsteSeite,
    VorherigeSeite,
    // tool bar, left to right
    LineButton,
    StringButton,
    TextButton,
    BildButton,
    ZoomInButton,
    ZoomOutButton,
    LoeschenButton,
    RotButton,
    GroupButton,
    UnGroupButton,
    RueckgaengigButton,
    WiederherstellenButton,
    LockStringObjekte,
    LockLinien,
};

enum class EntryKind {
    Menu,       // a top-level menu or a submenu
    Item,       // a menu entry
    CheckItem,  // a menu entry with a check mark (the model sets the mark with SetEntryChecked)
    Separator,  // a line between menu entries
    ToolButton, // a tool-bar button showing IconName, with Hint as its tool tip
    ToolCheck,  // a tool-bar check box showing Caption, with Hint as its tool tip
};

struct MenuEntry {
    MenuCommand Command;
    EntryKind Kind;
    std::optional<MenuCommand> Parent; // none for top-level menus and tool-bar items
    std::u16string Caption;            // '&' marks the mnemonic ("&Datei", "Über&prüfung")
    std::u16string Shortcut;           // "Ctrl+S", "Del" or empty
    std::u16string Hint;               // tool-bar hints
    std::string IconName;              // icon-theme name for tool-bar buttons
};

// Menu entries in menu order (each menu before its entries), then the tool bar left to right.
const std::vector<MenuEntry>& MenuEntries();

// The entry of `command` (every command has exactly one).
const MenuEntry& FindMenuEntry(MenuCommand command);

// The command a tool-bar button runs: the menu entry it stands for, or itself for the lock check
// boxes, which have no menu entry.
MenuCommand CommandOfButton(MenuCommand button);

} // namespace brimvale
