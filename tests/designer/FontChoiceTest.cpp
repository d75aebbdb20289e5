// The font button's caption and what a font chooser's answer changes.
#include "designer/FontChoice.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

TEST(FontCaption, NamesFamilyGermanStyleWordsAndTheStoredSize) {
    struct Case {
        FontInfo Font;
        std::u16string Caption;
    };
    const Case cases[] = {
        {{u"Arial", 18, StyleBold, 0}, u"Arial fett 18"},
        {{u"Arial", 12, 0, 0}, u"Arial 12"},
        {{u"Times New Roman", 10.5, StyleItalic, 0}, u"Times New Roman kursiv 10.5"},
        {{u"Courier", 9, StyleBold | StyleItalic | StyleUnderline, 0}, u"Courier fett kursiv 9"},
        {{u"", 14, StyleBold, 0}, u"fett 14"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontCaption(c.Font), c.Caption) << ::testing::PrintToString(c.Font.Name);
}

TEST(TakeChosenFont, TakesOnlyWhatTheUserChangedInTheChooser) {
    const FontInfo form{u"Arial", 18, StyleBold | StyleUnderline, 0x0000ff};
    // What the chooser was given and read back as (the family is not installed).
    const FontInfo offered{u"Arial", 18, StyleBold, 0};
    struct Case {
        FontInfo Chosen;
        FontInfo Expected;
    };
    const Case cases[] = {
        // OK without a change: the form's font stays as it was.
        {offered, form},
        {{u"Arial", 24, StyleBold, 0}, {u"Arial", 24, StyleBold | StyleUnderline, 0x0000ff}},
        {{u"DejaVu Serif", 18, StyleBold, 0}, {u"DejaVu Serif", 18, StyleBold | StyleUnderline, 0x0000ff}},
        {{u"Arial", 18, StyleItalic, 0}, {u"Arial", 18, StyleItalic | StyleUnderline, 0x0000ff}},
    };
    for (const Case& c : cases) {
        FontInfo font = form;
        TakeChosenFont(offered, c.Chosen, font);
        EXPECT_EQ(font.Name, c.Expected.Name);
        EXPECT_DOUBLE_EQ(font.Size, c.Expected.Size);
        EXPECT_EQ(font.Style, c.Expected.Style);
        EXPECT_EQ(font.Color, c.Expected.Color);
    }
}

} // namespace
} // namespace brimvale
