/*
 * Tests the line dialog. Lengths are shown with one decimal, and six boolean members appear as
 * check boxes. The tick-box value and field name stay hidden, yet Confirm carries their values
 * through unchanged. Checking IsCheckbox copies the width text into the height to make the box
 * square. Unparsable numbers keep their old value, and Cancel leaves the line untouched.
 */
#include "designer/TLineObjectDialog.h"

#include "designer/dialogs/DialogTesting.h"
#include "drawing/OutputModule.h"
#include "objects/LineObject.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

class LineObjectDialogTest : public testing::DialogTest {
  protected:
    LineObjectDialogTest() {
        line.Width = 30;
        line.Height = 4;
        line.Dicke = 0.5;
        line.Wdh = 8;
        line.Wiederholung = true;
        line.Color = 0x0000ff;
        line.IsCheckbox = false;
        line.CheckBoxValue = true;
        line.Feldname = u"Kreuz";
    }

    LineObject line{10, 20};
};

// A pointer to member pairs each check box's name with the bool it shows, so one loop can cover
// all six for both display and read-back.
struct CheckCase {
    const char* Field;
    bool LineObject::*Member;
};

const CheckCase Checks[] = {
    {"IsCheckbox", &LineObject::IsCheckbox},     {"CheckBoxValue", &LineObject::CheckBoxValue},
    {"waagerecht", &LineObject::Waagerecht},     {"Hilfslinie", &LineObject::Hilfslinie},
    {"Wiederholung", &LineObject::Wiederholung}, {"Rahmen", &LineObject::Rahmen},
};

TEST_F(LineObjectDialogTest, TheFieldsShowTheLineAndTheTickBoxFieldsAreHidden) {
    TLineObjectDialog dialog(line);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften der Linie");
    // Dicke 0.5 is shown as "0.5" and Wdh 8 as "8.0", both with one decimal.
    EXPECT_EQ(dialog.Field("Dicke").Text, u"0.5");
    EXPECT_EQ(dialog.Field("Wdh").Text, u"8.0");
    EXPECT_EQ(dialog.Field("Breite").Text, u"30.0");
    for (const auto& c : Checks)
        EXPECT_EQ(dialog.Field(c.Field).Checked, line.*c.Member) << c.Field;
    for (const char* hidden : {"CheckBoxValue", "Feldname", "FeldNamePrompt"})
        EXPECT_FALSE(dialog.Field(hidden).Visible) << hidden;
    EXPECT_EQ(dialog.Field("Feldname").Text, u"Kreuz");
    EXPECT_EQ(dialog.Field("Farbe").Kind, FieldKind::Colour);
    EXPECT_EQ(dialog.Field("Farbe").Colour, 0x0000ff);
}

TEST_F(LineObjectDialogTest, EveryCheckBoxIsReadBack) {
    for (const auto& c : Checks) {
        // Each case edits a fresh copy made with Assign, so a box flipped in one case cannot carry
        // over into the next.
        LineObject copy(0, 0);
        copy.Assign(line);
        TLineObjectDialog dialog(copy);
        dialog.Field(c.Field).Checked = !(line.*c.Member);
        ASSERT_EQ(dialog.Confirm(), std::nullopt);
        EXPECT_EQ(copy.*c.Member, !(line.*c.Member)) << c.Field;
    }
}

TEST_F(LineObjectDialogTest, NumbersColourAndConditionAreReadBackAndHiddenValuesTravelUnchanged) {
    TLineObjectDialog dialog(line);
    dialog.Field("Dicke").Text = u"1,2";
    // "eng" does not parse, so Wdh keeps 8. "-3,5" shows that negative values with a decimal comma
    // are accepted.
    dialog.Field("Wdh").Text = u"eng";
    dialog.Field("xPos").Text = u"-3,5";
    dialog.Field("Farbe").Colour = 0x00ff00;
    dialog.Field("Bedingung").Text = u"A = \"1\"";
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_DOUBLE_EQ(line.Dicke, 1.2);
    EXPECT_DOUBLE_EQ(line.Wdh, 8);
    EXPECT_DOUBLE_EQ(line.X, -3.5);
    EXPECT_EQ(line.Color, 0x00ff00);
    EXPECT_EQ(line.Condition, u"A = \"1\"");
    // The hidden CheckBoxValue and Feldname come back unchanged although no one could edit them.
    EXPECT_TRUE(line.CheckBoxValue);
    EXPECT_EQ(line.Feldname, u"Kreuz");
}

TEST_F(LineObjectDialogTest, CheckingTheTickBoxMakesTheBoxSquare) {
    TLineObjectDialog dialog(line);
    dialog.Field("Breite").Text = u"6,5";
    dialog.Field("IsCheckbox").Checked = true;
    dialog.Changed("IsCheckbox");
    // The width text is copied as typed, "6,5" rather than "6.5". Unchecking later copies nothing,
    // so Hoehe stays "6,5" even after Breite became "9".
    EXPECT_EQ(dialog.Field("Hoehe").Text, u"6,5");
    dialog.Field("Breite").Text = u"9";
    dialog.Field("IsCheckbox").Checked = false;
    dialog.Changed("IsCheckbox");
    EXPECT_EQ(dialog.Field("Hoehe").Text, u"6,5");
}

TEST_F(LineObjectDialogTest, CancelChangesNothing) {
    // These edits reach only the dialog's fields. Cancel skips Confirm, so thickness, frame and
    // colour keep their old values.
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("Dicke").Text = u"3";
        dialog.Field("Rahmen").Checked = true;
        dialog.Field("Farbe").Colour = 1;
        return false;
    });
    EXPECT_FALSE(line.EditProperties(MeasureOutput()));
    EXPECT_DOUBLE_EQ(line.Dicke, 0.5);
    EXPECT_FALSE(line.Rahmen);
    EXPECT_EQ(line.Color, 0x0000ff);
}

} // namespace
} // namespace brimvale
