/*
 * Tests the property dialogs of group, barcode and placeholder-picture objects. Each dialog
 * constructor fills named fields from the object, and Confirm writes them back. A number that
 * fails to parse leaves the old value and does not block Confirm, while an unknown placeholder
 * blocks it before anything is written. EditProperties cancelled by a scripted answer leaves the
 * object as it was, since the edits only ever reached the dialog's fields.
 */
#include "designer/TBarcodeObjectDialog.h"
#include "designer/TGroupObjectDialog.h"
#include "designer/TPPictureObjectDialog.h"

#include "designer/dialogs/DialogTesting.h"
#include "drawing/OutputModule.h"
#include "objects/BarcodeObject.h"
#include "objects/GroupObject.h"
#include "objects/PPictureObject.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

using GroupObjectDialogTest = testing::DialogTest;

TEST_F(GroupObjectDialogTest, ShowsPositionMarksAndConditionWithTheirCaptionsAndHints) {
    GroupObject group(50, 100.04, 80, 120);
    group.IstFuss = true;
    group.Condition = u"X = \"1\"";
    TGroupObjectDialog dialog(group);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften der Gruppe");
    // Positions are shown with one decimal, so 100.04 is displayed as "100.0".
    EXPECT_EQ(dialog.Field("xPos").Text, u"50.0");
    EXPECT_EQ(dialog.Field("yPos").Text, u"100.0");
    EXPECT_EQ(dialog.Field("xPos").Label, u"Position:");
    EXPECT_EQ(dialog.Field("xPos").Hint, u"Geben Sie hier den Abstand vom linken Blattrand an.");
    EXPECT_EQ(dialog.Field("yPos").Hint, u"Geben Sie hier den Abstand vom oberen Blattrand an.");
    EXPECT_EQ(dialog.Field("chkIstKopf").Label, u"&Kopfzeile");
    EXPECT_EQ(dialog.Field("chkIstKopf").Hint,
              u"Soll die Gruppe automatisch als Kopfzeile ausgegeben werden?");
    EXPECT_EQ(dialog.Field("chkIstFuss").Label, u"&Fußzeile");
    EXPECT_EQ(dialog.Field("chkIstFuss").Hint,
              u"Soll die Gruppe automatisch als Fußzeile ausgegeben werden?");
    EXPECT_FALSE(dialog.Field("chkIstKopf").Checked);
    EXPECT_TRUE(dialog.Field("chkIstFuss").Checked);
    EXPECT_EQ(dialog.Field("Bedingung").Label, u"Bedingung:");
    EXPECT_EQ(dialog.Field("Bedingung").Text, u"X = \"1\"");
    // The group dialog has no size fields, so a group's size cannot be changed here.
    EXPECT_FALSE(dialog.HasField("Breite"));
}

TEST_F(GroupObjectDialogTest, AGroupIsHeaderOrFooterNeverBoth) {
    GroupObject group(0, 0, 10, 10);
    group.IstFuss = true;
    TGroupObjectDialog dialog(group);
    // The two boxes exclude each other through Changed: checking one clears the other, and the box
    // checked last wins. Confirm then writes only that one.
    dialog.Field("chkIstKopf").Checked = true;
    dialog.Changed("chkIstKopf");
    EXPECT_FALSE(dialog.Field("chkIstFuss").Checked);
    dialog.Field("chkIstFuss").Checked = true;
    dialog.Changed("chkIstFuss");
    EXPECT_FALSE(dialog.Field("chkIstKopf").Checked);
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_FALSE(group.IstKopf);
    EXPECT_TRUE(group.IstFuss);
}

TEST_F(GroupObjectDialogTest, OkTakesPositionAndConditionButNotTheSize) {
    GroupObject group(5, 6, 25, 16);
    TGroupObjectDialog dialog(group);
    // "7,5" with a decimal comma parses to 7.5. "oben" does not parse, so Y keeps 6 and Confirm
    // still accepts.
    dialog.Field("xPos").Text = u"7,5";
    dialog.Field("yPos").Text = u"oben";
    dialog.Field("Bedingung").Text = u"Y = \"2\"";
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_DOUBLE_EQ(group.X, 7.5);
    // Width stays 20 because there is no size field for Confirm to read.
    EXPECT_DOUBLE_EQ(group.Y, 6);
    EXPECT_DOUBLE_EQ(group.Width, 20);
    EXPECT_EQ(group.Condition, u"Y = \"2\"");
}

TEST_F(GroupObjectDialogTest, CancelChangesNothing) {
    GroupObject group(5, 6, 25, 16);
    // The answer edits two fields, then returns false (Cancel). EditProperties reports false, and
    // the group keeps IstKopf false and X at 5.
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("chkIstKopf").Checked = true;
        dialog.Field("xPos").Text = u"0";
        return false;
    });
    EXPECT_FALSE(group.EditProperties(MeasureOutput()));
    EXPECT_FALSE(group.IstKopf);
    EXPECT_DOUBLE_EQ(group.X, 5);
}

class BarcodeObjectDialogTest : public testing::DialogTest {
  protected:
    // The field "Name" makes "<Name>" a known placeholder and puts "Name" into the placeholder
    // list.
    BarcodeObjectDialogTest() { Parameters().AddField(u"Schüler", 1, u"Name", u""); }
    BarcodeObject code{10, 10};
};

TEST_F(BarcodeObjectDialogTest, ShowsTheSevenKindsAndTheObject) {
    code.CodeArt = BarcodeCode128;
    code.Color = 0x123456;
    TBarcodeObjectDialog dialog(code);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften des Barcodes");
    EXPECT_EQ(dialog.Field("CodeArt").Label, u"Art:");
    EXPECT_EQ(dialog.Field("CodeArt").Choices,
              (std::vector<std::u16string>{u"QR-Code - ECR-L", u"QR-Code - ECR-M", u"QR-Code - ECR-Q",
                                           u"QR-Code - ECR-H", u"Code39", u"Code128", u"EAN13"}));
    // The Index equals the enum value, so the order of the choices follows the barcode constants.
    EXPECT_EQ(dialog.Field("CodeArt").Index, BarcodeCode128);
    // "123456" and the kind BarcodeQrM, checked in later tests, are what a new BarcodeObject
    // holds, since this fixture never sets them.
    EXPECT_EQ(dialog.Field("Inhalt").Text, u"123456");
    EXPECT_EQ(dialog.Field("Inhalt").Hint, u"Hier geben Sie den Text ein.");
    EXPECT_EQ(dialog.Field("Farbe").Colour, 0x123456);
    EXPECT_EQ(dialog.Field("Farbe").Label, u"Farbe:");
    EXPECT_EQ(dialog.Field("Breite").Text, u"20.0");
    EXPECT_EQ(dialog.Field("PlatzhalterListe").Activation, FieldActivation::Click);
}

TEST_F(BarcodeObjectDialogTest, OkTakesKindContentGeometryColourAndCondition) {
    TBarcodeObjectDialog dialog(code);
    dialog.Field("CodeArt").Index = BarcodeEan13;
    dialog.Field("Inhalt").Text = u"<Name>";
    dialog.Field("Breite").Text = u"40,5";
    // "x" does not parse, so Height stays 20, while "40,5" is read as 40.5.
    dialog.Field("Hoehe").Text = u"x";
    dialog.Field("Farbe").Colour = 0xff;
    dialog.Field("Bedingung").Text = u"Name = \"a\"";
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(code.CodeArt, BarcodeEan13);
    EXPECT_EQ(code.Inhalt, u"<Name>");
    EXPECT_DOUBLE_EQ(code.Width, 40.5);
    EXPECT_DOUBLE_EQ(code.Height, 20);
    EXPECT_EQ(code.Color, 0xff);
    EXPECT_EQ(code.Condition, u"Name = \"a\"");
    EXPECT_EQ(Objects().DefaultFontName, u"Arial");
}

TEST_F(BarcodeObjectDialogTest, AWrongPlaceholderKeepsTheDialogOpen) {
    TBarcodeObjectDialog dialog(code);
    // "<Kein>" names no known field. Confirm refuses, asks for focus on "Inhalt", shows one error
    // box and writes nothing, not even the new kind Code39, so the check runs before any value is
    // stored.
    dialog.Field("Inhalt").Text = u"<Kein>";
    dialog.Field("CodeArt").Index = BarcodeCode39;
    EXPECT_EQ(dialog.Confirm(), std::optional<std::string>("Inhalt"));
    EXPECT_EQ(Errors(), std::vector<std::u16string>{u"Fehlerhafter Platzhalter: \"Kein\""});
    EXPECT_EQ(code.Inhalt, u"123456");
    EXPECT_EQ(code.CodeArt, BarcodeQrM);
}

TEST_F(BarcodeObjectDialogTest, AClickOnAPlaceholderInsertsItIntoTheContent) {
    TBarcodeObjectDialog dialog(code);
    DialogField& list = dialog.Field("PlatzhalterListe");
    // The entry is found by its text, so the test does not depend on where "Name" sits in the
    // list.
    const auto name = std::find(list.Choices.begin(), list.Choices.end(), u"Name");
    ASSERT_NE(name, list.Choices.end());
    list.Index = static_cast<int32_t>(name - list.Choices.begin());
    // SelStart 3 puts the caret after "123", and the click inserts "<Name>" at that point.
    dialog.Field("Inhalt").SelStart = 3;
    dialog.Clicked("PlatzhalterListe");
    EXPECT_EQ(dialog.Field("Inhalt").Text, u"123<Name>456");
}

TEST_F(BarcodeObjectDialogTest, CancelChangesNothing) {
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("Inhalt").Text = u"999";
        dialog.Field("CodeArt").Index = 0;
        return false;
    });
    EXPECT_FALSE(code.EditProperties(MeasureOutput()));
    EXPECT_EQ(code.Inhalt, u"123456");
    EXPECT_EQ(code.CodeArt, BarcodeQrM);
}

using PPictureObjectDialogTest = testing::DialogTest;

// The placeholder-picture dialog starts with Proportional checked. "15,5" is read as 15.5, while
// "links" does not parse, so X stays 3.
TEST_F(PPictureObjectDialogTest, ShowsAndTakesBackThePlaceholderAndTheProportions) {
    PPictureObject picture(3, 4);
    picture.Platzhalter = u"Foto";
    TPPictureObjectDialog dialog(picture);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften der Platzhaltergrafik");
    EXPECT_EQ(dialog.Field("Platzhalter").Text, u"Foto");
    EXPECT_EQ(dialog.Field("Platzhalter").Label, u"Platzhalter:");
    EXPECT_EQ(dialog.Field("Platzhalter").Hint,
              u"Hier wird der Name des Platzhalters eingegeben, der den Dateinamen bestimmt");
    EXPECT_EQ(dialog.Field("Proportional").Label, u"Seitenverhältnis beibehalten");
    EXPECT_TRUE(dialog.Field("Proportional").Checked);
    // This condition field reacts to a single click, whereas the plain picture dialog uses a
    // double click.
    EXPECT_EQ(dialog.Field("Bedingung").Activation, FieldActivation::Click);
    EXPECT_EQ(dialog.Field("Breite").Text, u"20.0");
    dialog.Field("Platzhalter").Text = u"!Bild(1)";
    dialog.Field("Proportional").Checked = false;
    dialog.Field("Hoehe").Text = u"15,5";
    dialog.Field("xPos").Text = u"links";
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(picture.Platzhalter, u"!Bild(1)");
    EXPECT_FALSE(picture.Proportional);
    EXPECT_DOUBLE_EQ(picture.Height, 15.5);
    EXPECT_DOUBLE_EQ(picture.X, 3);
}

TEST_F(PPictureObjectDialogTest, CancelChangesNothing) {
    PPictureObject picture(3, 4);
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("Platzhalter").Text = u"anders";
        return false;
    });
    // Cancelling leaves the placeholder empty, as on a new PPictureObject.
    EXPECT_FALSE(picture.EditProperties(MeasureOutput()));
    EXPECT_TRUE(picture.Platzhalter.empty());
}

} // namespace
} // namespace brimvale
