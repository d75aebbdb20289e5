// The designer's menu texts on the toolkit: mnemonics, shortcut strings and file filters, which
// need no display.
#include "designer/DesignerMenu.h"
#include "designer/FormFileTypes.h"
#include "gtk/FileFilter.h"
#include "gtk/GtkText.h"
#include "gtk/MenuShortcut.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

// The cases expect a single ampersand to become an underscore before the letter it marks, "&&" to
// become one literal ampersand, a literal underscore to be doubled, and a trailing ampersand to
// become a trailing underscore.
TEST(MnemonicCaption, TurnsAmpersandsIntoUnderscores) {
    struct Case {
        std::u16string Caption;
        const char* Expected;
    };
    const Case cases[] = {
        {u"&Datei", "_Datei"}, {u"Über&prüfung", "Über_prüfung"},     {u"Text&&Linien", "Text&Linien"},
        {u"a_b", "a__b"},      {u"Objekt Löschen", "Objekt Löschen"}, {u"Ende&", "Ende_"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MnemonicCaption(c.Caption).raw(), c.Expected);
}

// The toolkit counts a caret in characters, the dialogs in UTF-16 units: "𝄞" (outside the basic
// plane) takes two units.
TEST(CaretPositions, CountCharactersAgainstUtf16Units) {
    struct Case {
        std::u16string Text;
        int Characters;
        int32_t Units;
    };
    // 'a', one character outside the basic plane that takes a surrogate pair, then 'b': 3
    // characters in 4 units. Character 2 (after the clef) is therefore unit 3.
    const std::u16string clef = u"a\U0001D11Eb";
    // Each row is checked in both directions, so the two conversions must be inverses. "ä" lies in
    // the basic plane and takes one unit, so characters and units agree there.
    const Case cases[] = {
        {u"äbc", 2, 2}, {clef, 0, 0}, {clef, 1, 1}, {clef, 2, 3}, {clef, 3, 4}, {u"", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utf16Position(c.Text, c.Characters), c.Units) << c.Characters;
        EXPECT_EQ(CharacterPosition(c.Text, c.Units), c.Characters) << c.Units;
    }
    // Beyond the end, and -1 for the end.
    EXPECT_EQ(Utf16Position(clef, 9), 4);
    // Positions past the end are clamped to the end in both directions: 9 characters give 4 units,
    // and 9 units give 3 characters.
    EXPECT_EQ(CharacterPosition(clef, 9), 3);
    EXPECT_EQ(CharacterPosition(clef, -1), 3);
}

TEST(MenuShortcut, ReadsTheShortcutTexts) {
    struct Case {
        std::u16string Text;
        guint Key;
        int Modifiers;
    };
    // Modifier names combine in any order. In "Ctrl++" the second plus is the key. Letters map to
    // the lowercase key symbols. An empty text, an unknown modifier, a missing key or an unknown
    // key name must all give key 0.
    const Case cases[] = {
        {u"Ctrl+S", GDK_KEY_s, GDK_CONTROL_MASK},
        {u"Del", GDK_KEY_Delete, 0},
        {u"Shift+Ctrl+X", GDK_KEY_x, GDK_SHIFT_MASK | GDK_CONTROL_MASK},
        {u"F5", GDK_KEY_F5, 0},
        {u"Alt+F4", GDK_KEY_F4, GDK_MOD1_MASK},
        {u"Ctrl+PgDn", GDK_KEY_Page_Down, GDK_CONTROL_MASK},
        {u"Ctrl++", GDK_KEY_plus, GDK_CONTROL_MASK},
        {u"Alt+Backspace", GDK_KEY_BackSpace, GDK_MOD1_MASK},
        {u"Ctrl+Y", GDK_KEY_y, GDK_CONTROL_MASK},
        {u"", 0, 0},
        {u"Hyper+S", 0, 0},
        {u"Ctrl+", 0, 0},
        {u"Ctrl+Nonsense", 0, 0},
    };
    for (const Case& c : cases) {
        MenuShortcut shortcut = ParseMenuShortcut(c.Text);
        EXPECT_EQ(shortcut.Key, c.Key) << std::string(c.Text.begin(), c.Text.end());
        // Modifiers are only compared for texts that parse; for rejected texts only the zero key
        // is required.
        if (c.Key) {
            EXPECT_EQ(static_cast<int>(shortcut.Modifiers), c.Modifiers);
        }
    }
}

// Ties the parser to the menu table: every non-empty shortcut in `MenuEntries` must parse to a
// non-zero key. An entry spelled in a way the parser does not know fails here rather than silently
// losing its accelerator.
TEST(MenuShortcut, EveryShortcutOfTheMenuTableIsUnderstood) {
    for (const MenuEntry& entry : MenuEntries()) {
        if (entry.Shortcut.empty()) continue;
        EXPECT_NE(ParseMenuShortcut(entry.Shortcut).Key, 0u)
            << std::string(entry.Shortcut.begin(), entry.Shortcut.end());
    }
}

// Names and pattern fields alternate, separated by '|'. Patterns are split at ';' with blanks
// trimmed, so "; *.jpg" becomes "*.jpg". The "Leer" entry has an empty pattern field and is
// dropped, so four name/pattern pairs yield 3 entries.
TEST(FileFilter, SplitsNamesAndPatterns) {
    auto entries =
        ParseFileFilter(u"Formulare (*.zez)|*.zez|Alle Bilddateien|*.png;*.bmp; *.jpg|Leer||Alle|*.*");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Name, u"Formulare (*.zez)");
    EXPECT_EQ(entries[0].Patterns, (std::vector<std::u16string>{u"*.zez"}));
    EXPECT_EQ(entries[1].Patterns, (std::vector<std::u16string>{u"*.png", u"*.bmp", u"*.jpg"}));
    EXPECT_EQ(entries[2].Name, u"Alle");
    EXPECT_EQ(entries[2].Patterns, (std::vector<std::u16string>{u"*.*"}));
}

TEST(FileFilter, EmptyOrUnpairedTextGivesNoFilter) {
    EXPECT_TRUE(ParseFileFilter(u"").empty());
    // A name with no pattern field after it gives no entry at all.
    EXPECT_TRUE(ParseFileFilter(u"Nur ein Name").empty());
}

TEST(FileFilter, DefaultExtensionIsTheFirstPatterns) {
    struct Case {
        std::u16string Filter;
        std::u16string Expected;
    };
    // The cases expect the extension from the first pattern of the first entry that has patterns,
    // and only when that pattern is a plain "*.ext". A bare "*", "*.*", a prefix before the star,
    // a second dot or a bracket set all give an empty extension.
    const Case cases[] = {
        {u"Zeugnis (*.zez)|*.zez;*.stf|Formular (*.stf)|*.stf", u"zez"},
        {u"PNG (*.png)|*.png", u"png"},
        {u"Leer||JPeg (*.jpg)|*.jpg", u"jpg"}, // an entry without patterns is no entry
        {u"Alle Dateien|*", u""},
        {u"Alle Dateien|*.*", u""},
        {u"Teile|teil*.zez", u""},
        {u"Archive|*.tar.gz", u""},
        {u"Bilder|*.[pj]ng", u""},
        {u"", u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultExtensionOf(c.Filter), c.Expected) << std::string(c.Filter.begin(), c.Filter.end());
}

// The chooser adds to a typed name what the designer adds after saving, so the overwrite question
// is asked about the file that is written.
TEST(FileFilter, DefaultExtensionOfTheFormTypesIsTheDesignersOwn) {
    // Both designer modes are checked, because `DesignerFileTypes` gives each mode its own filter
    // and default extension.
    for (const bool planMode : {false, true}) {
        const FormFileTypes types = DesignerFileTypes(planMode);
        EXPECT_EQ(DefaultExtensionOf(types.Filter), types.DefaultExtension);
        // The name the chooser completes must equal the name `WithDefaultExtension` produces after
        // saving.
        EXPECT_EQ(WithExtension("/tmp/zeugnis", DefaultExtensionOf(types.Filter)),
                  WithDefaultExtension("/tmp/zeugnis", types));
    }
}

} // namespace
} // namespace brimvale
