// The shortcut texts of the designer's menu table ("Ctrl+S", "Del", "Shift+F5") as toolkit key
// values and modifiers.
#pragma once

#include <gdk/gdk.h>

#include <string>

namespace brimvale {

struct MenuShortcut {
    guint Key = 0; // 0: no shortcut (empty or not understood)
    GdkModifierType Modifiers = GdkModifierType(0);
};

MenuShortcut ParseMenuShortcut(const std::u16string& text);

} // namespace brimvale
