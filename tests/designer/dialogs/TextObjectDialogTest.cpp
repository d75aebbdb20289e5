/*
 * Tests for the text block and input text property dialogs. Each test builds a dialog on an
 * object, reads or sets its fields by name and calls Confirm. Confirm returns nullopt when it
 * accepts, or the name of the field it refuses, and the object is written only on acceptance. The
 * cancel and OK paths run through EditProperties, where a queued answer on dialogs plays the user.
 * The fixture registers a field Name, so the placeholder <Name> in the block's content counts as
 * known.
 */
#include "designer/TInputTextObjectDialog.h"
#include "designer/TTextObjectDialog.h"

#include "designer/dialogs/DialogTesting.h"
#include "drawing/OutputModule.h"
#include "objects/InputTextObject.h"
#include "objects/TextObject.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

class TextObjectDialogTest : public testing::DialogTest {
  protected:
    // The registered Name field is what lets <Name> pass validation. LineSpacing -1 and
    // StrikeWidth 0 are starting values that the first test shows as empty edits. DefaultAlignment
    // is set to AlignCenter so the OK test can show that the module default is not changed.
    TextObjectDialogTest() {
        Parameters().AddField(u"Schüler", 1, u"Name", u"");
        block.Alignment = AlignJustified;
        block.LineSpacing = -1;
        block.RuleWidth = 0.2;
        block.StrikeWidth = 0;
        block.RuledLines = true;
        block.FontName = u"Arial";
        block.FontSize = 10;
        Objects().DefaultAlignment = AlignCenter;
    }

    TextObject block{u"Zeile 1\nZeile 2 <Name>", 5, 6};
};

TEST_F(TextObjectDialogTest, TheEditsShowTheTextBlock) {
    TTextObjectDialog dialog(block);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften des Textfeldes");
    EXPECT_EQ(dialog.Field("Inhalt").Kind, FieldKind::MultiLineText);
    EXPECT_EQ(dialog.Field("Inhalt").Text, u"Zeile 1\nZeile 2 <Name>");
    EXPECT_EQ(dialog.Field("Ausrichtung").Choices,
              (std::vector<std::u16string>{u"linksbündig", u"rechtsbündig", u"zentriert", u"Blocksatz"}));
    // The alignment edit's Index is compared directly with the block's alignment value, so the
    // choice order has to match those values.
    EXPECT_EQ(dialog.Field("Ausrichtung").Index, AlignJustified);
    // A LineSpacing of -1 shows as an empty edit, and so does a StrikeWidth of 0 (checked at the
    // Ausstreichung field).
    EXPECT_EQ(dialog.Field("Zeilenabstand").Text, u"");
    EXPECT_EQ(dialog.Field("Linienstaerke").Text, u"0.2");
    EXPECT_EQ(dialog.Field("Ausstreichung").Text, u"");
    EXPECT_TRUE(dialog.Field("Linien").Checked);
    EXPECT_FALSE(dialog.Field("UeberlaengeAbschneiden").Checked);
    EXPECT_TRUE(dialog.HasField("PlatzhalterListe"));
    EXPECT_FALSE(dialog.HasField("ZeichenAbstand"));
    EXPECT_FALSE(dialog.HasField("ErsatzText"));
}

// Only -1 blanks the line spacing edit: a spacing of 0 is shown as "0.0", and a stroke of 0.5 is
// shown as "0.5".
TEST_F(TextObjectDialogTest, ALineSpacingOfZeroIsShownButANegativeOneIsNot) {
    block.LineSpacing = 0;
    block.StrikeWidth = 0.5;
    TTextObjectDialog dialog(block);
    EXPECT_EQ(dialog.Field("Zeilenabstand").Text, u"0.0");
    EXPECT_EQ(dialog.Field("Ausstreichung").Text, u"0.5");
}

// One typed entry: the field name, the text typed into it, a pointer to the member that must
// receive it, and the value that member should then hold.
struct ParseCase {
    const char* Field;
    std::u16string Typed;
    double TextObject::*Member;
    double Expected;
};

// Empty or whitespace-only spacing or stroke gives -1. A comma decimal such as "5,5" reads as 5.5.
// An unreadable entry such as "weit" leaves 4 in place. An empty rule width keeps 0.2 rather than
// becoming -1.
TEST_F(TextObjectDialogTest, EmptyLineSpacingAndStrokeMeanNoneAndUnreadableNumbersKeepTheValue) {
    block.LineSpacing = 4;
    block.StrikeWidth = 0.3;
    const ParseCase cases[] = {
        {"Zeilenabstand", u"", &TextObject::LineSpacing, -1},
        {"Zeilenabstand", u"5,5", &TextObject::LineSpacing, 5.5},
        {"Zeilenabstand", u"weit", &TextObject::LineSpacing, 4},
        {"Ausstreichung", u"\t", &TextObject::StrikeWidth, -1},
        {"Ausstreichung", u"1", &TextObject::StrikeWidth, 1},
        {"Linienstaerke", u"0,4", &TextObject::RuleWidth, 0.4},
        {"Linienstaerke", u"", &TextObject::RuleWidth, 0.2},
        {"Hoehe", u"12,5", &TextObject::Height, 12.5},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so every case starts from the block's values and earlier
        // confirms cannot leak into later ones.
        TextObject copy(u"", 0, 0);
        copy.Assign(block);
        TTextObjectDialog dialog(copy);
        dialog.Field(c.Field).Text = c.Typed;
        // If Confirm refused, nothing would be written and the member check below would mean
        // nothing, so the loop stops here.
        ASSERT_EQ(dialog.Confirm(), std::nullopt);
        EXPECT_DOUBLE_EQ(copy.*c.Member, c.Expected) << c.Field;
    }
}

// The font picked in the dialog reaches both the block and the module defaults, and the colour
// reaches the module default. The picked alignment changes only the block.
TEST_F(TextObjectDialogTest, OkTakesTheTextAndHandsTheFontButNotTheAlignmentOn) {
    TTextObjectDialog dialog(block);
    dialog.Field("Inhalt").Text = u"neu\n<Name>";
    dialog.Field("Ausrichtung").Index = AlignRight;
    dialog.Field("Linien").Checked = false;
    dialog.Field("UeberlaengeAbschneiden").Checked = true;
    dialog.Field("Schrift").Font = FontInfo{u"Courier", 14.4, 2, 0};
    dialog.Field("Farbe").Colour = 0xff;
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(block.Content, u"neu\n<Name>");
    EXPECT_EQ(block.Alignment, AlignRight);
    EXPECT_FALSE(block.RuledLines);
    EXPECT_TRUE(block.ClipOverlong);
    // The 14.4 picked in the font dialog comes back as 14.0, both here and in the module's
    // DefaultFontSize.
    EXPECT_DOUBLE_EQ(block.FontSize, 14.0);
    const ObjectModule& module = Objects();
    EXPECT_EQ(module.DefaultFontName, u"Courier");
    EXPECT_DOUBLE_EQ(module.DefaultFontSize, 14.0);
    EXPECT_EQ(module.DefaultFontStyle, 2);
    EXPECT_EQ(module.DefaultColor, 0xff);
    // This is still the AlignCenter set in the fixture, even though AlignRight was chosen.
    EXPECT_EQ(module.DefaultAlignment, AlignCenter);
}

// <Name> is known but <Nix> is not. One unknown placeholder on any line refuses the whole memo:
// Confirm returns "Inhalt", reports one error, and leaves the content unchanged.
TEST_F(TextObjectDialogTest, AWrongPlaceholderAnywhereInTheMemoKeepsTheDialogOpen) {
    TTextObjectDialog dialog(block);
    dialog.Field("Inhalt").Text = u"Zeile\n<Name> und <Nix>";
    EXPECT_EQ(dialog.Confirm(), std::optional<std::string>("Inhalt"));
    EXPECT_EQ(Errors(), std::vector<std::u16string>{u"Fehlerhafter Platzhalter: \"Nix\""});
    EXPECT_EQ(block.Content, u"Zeile 1\nZeile 2 <Name>");
}

// Picking "Name" in the list and clicking it inserts "<Name>" at the memo's selection start, which
// is 0 here, so it lands before the existing text.
TEST_F(TextObjectDialogTest, PlaceholdersGoIntoTheMemo) {
    TTextObjectDialog dialog(block);
    DialogField& list = dialog.Field("PlatzhalterListe");
    const auto name = std::find(list.Choices.begin(), list.Choices.end(), u"Name");
    ASSERT_NE(name, list.Choices.end());
    list.Index = static_cast<int32_t>(name - list.Choices.begin());
    dialog.Field("Inhalt").SelStart = 0;
    dialog.Clicked("PlatzhalterListe");
    EXPECT_EQ(dialog.Field("Inhalt").Text, u"<Name>Zeile 1\nZeile 2 <Name>");
}

// The queued answer edits two fields and returns false, which plays Cancel. EditProperties then
// returns false, and neither the block nor the module defaults (Arial, 12) change.
TEST_F(TextObjectDialogTest, CancelChangesNothing) {
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("Inhalt").Text = u"weg";
        dialog.Field("Zeilenabstand").Text = u"9";
        return false;
    });
    EXPECT_FALSE(block.EditProperties(MeasureOutput()));
    EXPECT_EQ(block.Content, u"Zeile 1\nZeile 2 <Name>");
    EXPECT_DOUBLE_EQ(block.LineSpacing, -1);
    EXPECT_EQ(Objects().DefaultFontName, u"Arial");
    EXPECT_DOUBLE_EQ(Objects().DefaultFontSize, 12.0);
}

class InputTextObjectDialogTest : public testing::DialogTest {
  protected:
    // No data field named Bemerkung is registered here, so "@Bemerkung" starts out as a name that
    // Confirm refuses.
    InputTextObject field{u"Texteingabe", u"@Bemerkung", 0, 0};
};

// The input dialog drops the placeholder picker, adds FeldName, and opens the Bedingung field by a
// click.
TEST_F(InputTextObjectDialogTest, HasTheTextBlockFieldsWithoutThePickerAndWithTheFieldName) {
    TInputTextObjectDialog dialog(field);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften des Texteingabefeldes");
    EXPECT_FALSE(dialog.HasField("PlatzhalterListe"));
    EXPECT_EQ(dialog.Field("FeldName").Text, u"@Bemerkung");
    EXPECT_EQ(dialog.Field("Bedingung").Activation, FieldActivation::Click);
    EXPECT_EQ(dialog.Field("Inhalt").Text, u"Texteingabe");
}

// The same name is refused, then accepted once a field Bemerkung exists in the store. The accepted
// Confirm also writes the new content.
TEST_F(InputTextObjectDialogTest, AFieldNameWithoutADataFieldIsRefused) {
    TInputTextObjectDialog dialog(field);
    EXPECT_EQ(dialog.Confirm(), std::optional<std::string>("FeldName"));
    EXPECT_EQ(Errors(), std::vector<std::u16string>{u"Der Feldname ist kein gültiger Platzhalter!"});
    Parameters().AddField(u"Daten", 1, u"Bemerkung", u"!Bem");
    dialog.Field("FeldName").Text = u"@Bemerkung";
    dialog.Field("Inhalt").Text = u"anders";
    EXPECT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(field.Content, u"anders");
}

TEST_F(InputTextObjectDialogTest, CancelKeepsFieldNameAndText) {
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("FeldName").Text = u"neu";
        dialog.Field("Inhalt").Text = u"neu";
        return false;
    });
    EXPECT_FALSE(field.EditProperties(MeasureOutput()));
    EXPECT_EQ(field.Feldname, u"@Bemerkung");
    EXPECT_EQ(field.Content, u"Texteingabe");
}

// TypeThenOk types "frei" into FeldName and confirms, so EditProperties returns true and writes
// the name.
TEST_F(InputTextObjectDialogTest, OkWritesTheFieldName) {
    dialogs->Answers.push_back(testing::TypeThenOk("FeldName", u"frei"));
    EXPECT_TRUE(field.EditProperties(MeasureOutput()));
    EXPECT_EQ(field.Feldname, u"frei");
}

} // namespace
} // namespace brimvale
