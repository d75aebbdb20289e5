/*
 * Builds the designer's single table of menu and toolbar entries and answers lookups in it. Small
 * factory functions each fill one MenuEntry of a given kind, and BuildEntries lists them in
 * display order. Top menus have no parent, while items and check items name their parent command.
 * Tool buttons and tool checks have no parent and carry a hint instead. MenuEntries builds the
 * table once and returns the same vector on every call; FindMenuEntry searches it by command, and
 * CommandOfButton maps a toolbar button to a menu command.
 */
#include "designer/DesignerMenu.h"

#include <stdexcept>

namespace brimvale {

namespace {

using C = MenuCommand;
using K = EntryKind;

// A top-level menu with no parent, shortcut, hint or icon. All five factories fill the braced list
// in the same order: command, kind, parent, caption, shortcut, hint, icon.
MenuEntry Top(C command, const char16_t* caption) {
    return {command, K::Menu, std::nullopt, caption, u"", u"", ""};
}
// An ordinary menu item under `parent`; the shortcut is passed as text and is empty when none is
// given.
MenuEntry Item(C parent, C command, const char16_t* caption, const char16_t* shortcut = u"") {
    return {command, K::Item, parent, caption, shortcut, u"", ""};
}
// A check item under `parent`; unlike Item it takes no shortcut.
MenuEntry Check(C parent, C command, const char16_t* caption) {
    return {command, K::CheckItem, parent, caption, u"", u"", ""};
}
// A toolbar button with no parent and an empty caption; only the hint and the icon name are
// filled.
MenuEntry Button(C command, const char16_t* hint, const char* icon) {
    return {command, K::ToolButton, std::nullopt, u"", u"", hint, icon};
}
// A toolbar check: unlike Button it has a caption and no icon.
MenuEntry ToolCheck(C command, const char16_t* caption, const char16_t* hint) {
    return {command, K::ToolCheck, std::nullopt, caption, u"", hint, ""};
}

std::vector<MenuEntry> BuildEntries() {
    // Each parent command appears in the list before the entries that name it. Anordnen1 is
    // written out in full because it is a submenu, a Menu kind whose parent is m_Objekt, and Top
    // always leaves the parent empty.
    return {
        Top(C::m_Datei, u"&Datei"),
        Item(C::m_Datei, C::Ueberpruefung1, u"Über&prüfung"),
        Item(C::m_Datei, C::MenuLaden, u"&Laden"),
        Item(C::m_Datei, C::MenuSpeichern, u"&Speichern", u"Ctrl+S"),
        Item(C::m_Datei, C::MenuSpeichernUnter, u"Speichern &unter"),
        Item(C::m_Datei, C::MenuNeu, u"&Neues Formular"),
        Item(C::m_Datei, C::Programmende1, u"Programm-&Ende"),

        Top(C::m_Ausrichten, u"&Ausrichten"),
        Item(C::m_Ausrichten, C::links1, u"&links", u"Ctrl+A"),
        Item(C::m_Ausrichten, C::rechts1, u"&rechts", u"Ctrl+R"),
        Item(C::m_Ausrichten, C::oben1, u"&oben", u"Ctrl+O"),
        Item(C::m_Ausrichten, C::unten1, u"&unten"),
        Item(C::m_Ausrichten, C::Mitte1, u"&Mitte (H)"),
        Item(C::m_Ausrichten, C::Mittevertikal1, u"M&itte (V)"),
        Item(C::m_Ausrichten, C::Breite1, u"&Breite", u"Ctrl+B"),
        Item(C::m_Ausrichten, C::Hhe1, u"&Höhe", u"Ctrl+H"),

        Top(C::m_Einfuegen, u"&Einfügen"),
        Item(C::m_Einfuegen, C::Text1, u"Text&zeile", u"Ctrl+T"),
        Item(C::m_Einfuegen, C::Text2, u"&Text", u"Ctrl+Z"),
        Item(C::m_Einfuegen, C::Linie1, u"&Linie", u"Ctrl+L"),
        Item(C::m_Einfuegen, C::Abbildung1, u"&Abbildung", u"Ctrl+P"),
        Item(C::m_Einfuegen, C::Barcode1, u"&Barcode"),
        Item(C::m_Einfuegen, C::PlatzhalterAbbildung1, u"&Platzhalter-Abbildung"),
        Item(C::m_Einfuegen, C::Tabelle1, u"Tabelle"),
        Item(C::m_Einfuegen, C::Platzhaltertabelle1, u"Platzhaltertabelle"),
        Item(C::m_Einfuegen, C::Eingabezeile1, u"Eingabe (einzeilig)", u"Ctrl+E"),
        Item(C::m_Einfuegen, C::Texteingabe1, u"Eingabe (mehrzeilig)", u"Ctrl+M"),
        Check(C::m_Einfuegen, C::Serieneinfuegung, u"Serieneinfügung"),
        Item(C::m_Einfuegen, C::Einfgenbeenden1, u"Einfügen beenden"),

        Top(C::m_Objekt, u"&Objekt"),
        Item(C::m_Objekt, C::Rueckgaengig1, u"Rückgängig", u"Alt+Backspace"),
        Item(C::m_Objekt, C::Wiederherstellen1, u"Wiederherstellen", u"Ctrl+Y"),
        Item(C::m_Objekt, C::mnuLoeschen, u"Objekt Löschen", u"Del"),
        Item(C::m_Objekt, C::mnuKopieren, u"Objekt kopieren", u"Ctrl+C"),
        Item(C::m_Objekt, C::mnuEinfuegen, u"Objekt einfügen", u"Ctrl+V"),
        Item(C::m_Objekt, C::mnuAusschneiden, u"Objekt ausschneiden", u"Ctrl+X"),
        Item(C::m_Objekt, C::Importieren1, u"Importieren"),
        Item(C::m_Objekt, C::Exportieren1, u"Exportieren"),
        Item(C::m_Objekt, C::Duplizieren1, u"&Duplizieren", u"Ctrl+D"),
        Item(C::m_Objekt, C::Gruppieren1, u"&Gruppieren", u"Ctrl+G"),
        Item(C::m_Objekt, C::Gruppeaufheben1, u"Gruppe &aufheben", u"Ctrl+U"),
        Item(C::m_Objekt, C::AlleGruppieren1, u"Alle gruppieren"),
        Item(C::m_Objekt, C::Allemarkieren1, u"Alle markieren"),
        {C::Anordnen1, K::Menu, C::m_Objekt, u"Anordnen", u"", u"", ""},
        Item(C::Anordnen1, C::Nachvorne1, u"Nach vorne"),
        Item(C::Anordnen1, C::Nachhinten1, u"Nach hinten"),
        Item(C::m_Objekt, C::GroessenAenderungZurcknehmen, u"Größenänderung zurücknehmen"),
        Item(C::m_Objekt, C::EingabefeldErstellen1, u"Eingabefeld erstellen"),

        Top(C::m_Einstellungen, u"Eins&tellungen"),
        Item(C::m_Einstellungen, C::MenuEinstellungen, u"&Einstellungen"),
        Item(C::m_Einstellungen, C::DatenbankEinstellungen1, u"Datenbank"),
        Item(C::m_Einstellungen, C::PruefCode1, u"&Code"),
        Item(C::m_Einstellungen, C::Vergrern1, u"Vergrößern"),
        Item(C::m_Einstellungen, C::Verkleinern1, u"Verkleinern"),
        Check(C::m_Einstellungen, C::Sperre, u"Sperre"),
        Check(C::m_Einstellungen, C::Rotmodus, u"Rotmodus"),
        Check(C::m_Einstellungen, C::Druckvorschau, u"Druckvorschau"),
        Item(C::m_Einstellungen, C::Skalieren1, u"Skalieren"),

        Top(C::m_Seite, u"&Seite"),
        Item(C::m_Seite, C::SeiteLoeschen, u"Löschen"),
        Item(C::m_Seite, C::SeiteEinfuegen, u"Einfügen"),
        Item(C::m_Seite, C::NaechsteSeite, u"Nächste"),
        Item(C::m_Seite, C::VorherigeSeite, u"Vorherige"),

        Button(C::LineButton, u"Linie / Rechteck", "insert-object"),
        Button(C::StringButton, u"Einzeiliger Text", "insert-text"),
        Button(C::TextButton, u"Mehrzeiliger Text", "format-justify-fill"),
        Button(C::BildButton, u"Grafik", "insert-image"),
        Button(C::ZoomInButton, u"Anzeige vergrößern", "zoom-in"),
        Button(C::ZoomOutButton, u"Anzeige verkleinern", "zoom-out"),
        Button(C::LoeschenButton, u"Objekt löschen", "edit-delete"),
        Button(C::RotButton, u"Text&Linien rot anzeigen", "preferences-color"),
        Button(C::GroupButton, u"Gruppe bilden", "list-add"),
        Button(C::UnGroupButton, u"Gruppe auflösen", "list-remove"),
        Button(C::RueckgaengigButton, u"Rückgängig", "edit-undo"),
        Button(C::WiederherstellenButton, u"Wiederherstellen", "edit-redo"),
        ToolCheck(C::LockStringObjekte, u"Texte", u"Textobjekte vor Veränderungen schützen"),
        ToolCheck(C::LockLinien, u"Linien", u"Linen und Grafiken vor Veränderungen schützen"),
    };
}

} // namespace

const std::vector<MenuEntry>& MenuEntries() {
    // A function-local static, so the table is built on the first call only (initialisation is
    // thread-safe since C++11) and every caller gets a reference to the same vector.
    static const std::vector<MenuEntry> entries = BuildEntries();
    return entries;
}

const MenuEntry& FindMenuEntry(MenuCommand command) {
    // A linear search in list order; the first entry with a matching command is returned.
    for (const MenuEntry& entry : MenuEntries())
        if (entry.Command == command) return entry;
    // A command with no entry in the table throws std::logic_error, since there is no entry to
    // return a reference to.
    throw std::logic_error("menu entry missing");
}

MenuCommand CommandOfButton(MenuCommand button) {
    // Each toolbar button that has a menu counterpart maps to it; for example, ZoomInButton gives
    // Vergrern1 and RotButton gives the check item Rotmodus.
    switch (button) {
    case C::LineButton:
        return C::Linie1;
    case C::StringButton:
        return C::Text1;
    case C::TextButton:
        return C::Text2;
    case C::BildButton:
        return C::Abbildung1;
    case C::ZoomInButton:
        return C::Vergrern1;
    case C::ZoomOutButton:
        return C::Verkleinern1;
    case C::LoeschenButton:
        return C::mnuLoeschen;
    case C::RotButton:
        return C::Rotmodus;
    case C::GroupButton:
        return C::Gruppieren1;
    case C::UnGroupButton:
        return C::Gruppeaufheben1;
    case C::RueckgaengigButton:
        return C::Rueckgaengig1;
    case C::WiederherstellenButton:
        return C::Wiederherstellen1;
    // Every other command comes back unchanged, including the tool checks LockStringObjekte and
    // LockLinien and ordinary menu commands. A caller may therefore pass any command through this
    // function.
    default:
        return button;
    }
}

} // namespace brimvale
