/*
 * Parses a menu table's shortcut text such as "Strg+Umsch+F5" into a toolkit key value and
 * modifier mask. The names before each '+' become modifiers, in English or German, and what
 * remains is looked up as a key name. An unknown modifier, an unknown key or a combination the
 * toolkit rejects gives an empty shortcut.
 */
#include "gtk/MenuShortcut.h"

#include "text/Unicode.h"

#include <gtk/gtk.h>

#include <cctype>
#include <map>

namespace brimvale {

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The key names of the menu table in the toolkit's own names.
guint KeyOfName(const std::string& name) {
    static const std::map<std::string, std::string> names = {
        {"del", "Delete"},          {"delete", "Delete"},    {"entf", "Delete"},    {"ins", "Insert"},
        {"einfg", "Insert"},        {"esc", "Escape"},       {"enter", "Return"},   {"return", "Return"},
        {"pgup", "Page_Up"},        {"bild auf", "Page_Up"}, {"pgdn", "Page_Down"}, {"bild ab", "Page_Down"},
        {"left", "Left"},           {"right", "Right"},      {"up", "Up"},          {"down", "Down"},
        {"home", "Home"},           {"end", "End"},          {"tab", "Tab"},        {"space", "space"},
        {"backspace", "BackSpace"},
    };
    // A single character maps to the key of its lower-case form, so "S" and "s" give the same key
    // value.
    if (name.size() == 1) return gdk_unicode_to_keyval(static_cast<guint32>(std::tolower(name[0])));
    std::string lower = Lower(name);
    if (auto found = names.find(lower); found != names.end())
        return gdk_keyval_from_name(found->second.c_str());
    // Function keys: "f12" becomes "F12" for the toolkit's name lookup.
    if (lower.size() >= 2 && lower[0] == 'f' && std::isdigit(static_cast<unsigned char>(lower[1]))) {
        std::string upper = "F" + lower.substr(1);
        return gdk_keyval_from_name(upper.c_str());
    }
    guint key = gdk_keyval_from_name(name.c_str());
    // The toolkit's value for an unknown name is answered as 0, which the parser treats as
    // failure.
    return key == GDK_KEY_VoidSymbol ? 0 : key;
}

} // namespace

MenuShortcut ParseMenuShortcut(const std::u16string& text) {
    std::string rest = Utf16ToUtf8(text);
    MenuShortcut shortcut;
    int modifiers = 0;
    while (true) {
        // A '+' that is the last character is the key itself ("Ctrl++").
        size_t plus = rest.find('+');
        // For "Ctrl++", the first pass takes "Ctrl" and leaves "+"; that '+' is the last
        // character, so the loop stops and "+" is the key.
        if (plus == std::string::npos || plus + 1 == rest.size()) break;
        std::string modifier = Lower(rest.substr(0, plus));
        if (modifier == "ctrl" || modifier == "strg")
            modifiers |= GDK_CONTROL_MASK;
        else if (modifier == "shift" || modifier == "umsch")
            modifiers |= GDK_SHIFT_MASK;
        else if (modifier == "alt")
            modifiers |= GDK_MOD1_MASK;
        else
            return {};
        rest = rest.substr(plus + 1);
    }
    if (rest.empty()) return {};
    guint key = KeyOfName(rest);
    if (key == 0 || !gtk_accelerator_valid(key, GdkModifierType(modifiers))) return {};
    shortcut.Key = key;
    shortcut.Modifiers = GdkModifierType(modifiers);
    return shortcut;
}

} // namespace brimvale
