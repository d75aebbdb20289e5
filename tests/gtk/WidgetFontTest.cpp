// The style sheets that put a dialog's named fonts on the toolkit's widgets.
#include "gtk/WidgetFont.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

TEST(WidgetFont, NamesTheFamilyBeforeItsFallback) {
    EXPECT_EQ(FontStyleSheet(u"Courier New", "monospace"), "* { font-family: \"Courier New\", monospace; }");
    // Without a family the generic one alone.
    EXPECT_EQ(FontStyleSheet(u"", "sans-serif"), "* { font-family: sans-serif; }");
    // Quotes and backslashes cannot end the name early or escape out of it.
    EXPECT_EQ(FontStyleSheet(u"A\"; } * { color: red; \\", "serif"),
              "* { font-family: \"A; } * { color: red; \", serif; }");
}

TEST(WidgetFont, GivesSizeAndStyleOfAFont) {
    struct Case {
        FontInfo Font;
        const char* Expected;
    };
    const Case cases[] = {
        {{u"Arial", 9.0, StyleBold, 0},
         "* { font-family: \"Arial\", sans-serif; font-size: 9.0pt; font-weight: bold; font-style: normal; "
         "}"},
        {{u"Arial", 10.5, StyleItalic | StyleUnderline, 0},
         "* { font-family: \"Arial\", sans-serif; font-size: 10.5pt; font-weight: normal; font-style: "
         "italic; }"},
        // A size of 0 keeps the desktop's.
        {{u"Ä Schrift", 0, 0, 0},
         "* { font-family: \"Ä Schrift\", sans-serif; font-weight: normal; font-style: normal; }"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontStyleSheet(c.Font.Name, "sans-serif", &c.Font), c.Expected);
}

} // namespace
} // namespace brimvale
