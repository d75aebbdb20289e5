/*
 * Tests the condition dialog. Constructing TBedingungsDialog from a condition string splits it
 * into a data field, a comparison index and a value, and Confirm puts "field op \"value\"" back
 * together as Result. EditCondition runs the same dialog through the recording presenter. The
 * fixture fills the parameter store with fields from two groups plus one parameter, and the dialog
 * offers these as its data-field choices.
 */
#include "designer/TBedingungsDialog.h"

#include "designer/dialogs/DialogTesting.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

class ConditionDialogTest : public testing::DialogTest {
  protected:
    // New Fields and Groups hashes replace the store's contents, so the choice list comes only
    // from the three fields and one parameter added below. "Note" and "klasse" both belong to
    // group 1.
    ConditionDialogTest() {
        Parameters().Fields = std::make_unique<StringHash>();
        Parameters().Groups = std::make_unique<StringHash>();
        Parameters().AddField(u"Schüler", 1, u"Note", u"");
        Parameters().AddField(u"Schüler", 1, u"klasse", u"");
        Parameters().SetParameter(u"Geschlecht", u"w");
        Parameters().AddField(u"Schule", 2, u"Ort", u"");
    }
};

TEST_F(ConditionDialogTest, ShowsTheSortedFieldsTheSixComparisonsAndTheirHints) {
    TBedingungsDialog dialog(u"");
    EXPECT_EQ(dialog.Caption(), u"Anzeigebedingung angeben.");
    const DialogField& field = dialog.Field("Datenfeld");
    EXPECT_EQ(field.Label, u"Datenfeld:");
    EXPECT_EQ(field.Hint, u"Hier wählen Sie das Datenfeld aus");
    EXPECT_TRUE(field.Editable);
    // Fields from both groups and the parameter appear in one list, sorted without regard to case.
    // That is why "klasse" comes before "Note", although plain code-unit order would put lowercase
    // after uppercase.
    EXPECT_EQ(field.Choices, (std::vector<std::u16string>{u"Geschlecht", u"klasse", u"Note", u"Ort"}));
    const DialogField& comparison = dialog.Field("Abfrage");
    EXPECT_EQ(comparison.Label, u"Abfrage:");
    EXPECT_EQ(comparison.Hint, u"Hier geben Sie die Art des Vergleiches an.");
    EXPECT_EQ(comparison.Choices, (std::vector<std::u16string>{u"ist gleich", u"ist ungleich", u"ist größer",
                                                               u"ist größer oder gleich", u"ist kleiner",
                                                               u"ist kleiner oder gleich"}));
    EXPECT_EQ(dialog.Field("Wert").Label, u"Wert:");
    EXPECT_EQ(dialog.Field("Wert").Hint, u"Hier geben Sie den Vergleichswert an.");
}

TEST_F(ConditionDialogTest, AConditionInAngleBracketsOpensOnItsPartsAndComesBackPlain) {
    // The angle brackets around the field name are dropped, both when selecting the list entry and
    // in the rebuilt Result.
    TBedingungsDialog dialog(u"<Note> >= \"3\"");
    EXPECT_EQ(dialog.Field("Datenfeld").Text, u"Note");
    // 2 is the position of "Note" in the sorted list (Geschlecht, klasse, Note, Ort), and 3 is
    // "ist größer oder gleich", the entry for >=.
    EXPECT_EQ(dialog.Field("Datenfeld").Index, 2);
    EXPECT_EQ(dialog.Field("Abfrage").Index, 3);
    EXPECT_EQ(dialog.Field("Wert").Text, u"3");
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(dialog.Result(), u"Note >= \"3\"");
}

struct OperatorCase {
    std::u16string Condition;
    int32_t Index;
    std::u16string Rebuilt;
};

TEST_F(ConditionDialogTest, EachOperatorSelectsItsEntryAndAnyOtherTheFirst) {
    // "=>" and a missing operator both select entry 0 and are rebuilt as "=". Lowercase "note"
    // still comes back as "Note", so the field is matched without regard to case and the list's
    // spelling is used. An empty condition gives an empty field and an empty value around " = ".
    const OperatorCase cases[] = {
        {u"Note = \"1\"", 0, u"Note = \"1\""},  {u"Note <> \"1\"", 1, u"Note <> \"1\""},
        {u"Note > \"1\"", 2, u"Note > \"1\""},  {u"Note >= \"1\"", 3, u"Note >= \"1\""},
        {u"Note < \"1\"", 4, u"Note < \"1\""},  {u"Note <= \"1\"", 5, u"Note <= \"1\""},
        {u"Note => \"1\"", 0, u"Note = \"1\""}, {u"Note \"1\"", 0, u"Note = \"1\""},
        {u"note = \"1\"", 0, u"Note = \"1\""},  {u"", 0, u" = \"\""},
    };
    for (const auto& c : cases) {
        TBedingungsDialog dialog(c.Condition);
        EXPECT_EQ(dialog.Field("Abfrage").Index, c.Index) << ::testing::PrintToString(c.Condition);
        ASSERT_EQ(dialog.Confirm(), std::nullopt);
        EXPECT_EQ(dialog.Result(), c.Rebuilt) << ::testing::PrintToString(c.Condition);
    }
}

TEST_F(ConditionDialogTest, AFieldNotInTheListIsShownAsTypedText) {
    TBedingungsDialog dialog(u"Fach <> \"Mathe\"");
    // Index -1 means no list entry matches, so the combo keeps the typed name as plain text.
    EXPECT_EQ(dialog.Field("Datenfeld").Index, -1);
    EXPECT_EQ(dialog.Field("Datenfeld").Text, u"Fach");
    EXPECT_EQ(dialog.Field("Wert").Text, u"Mathe");
}

TEST_F(ConditionDialogTest, OkBuildsTheConditionFromTheComboTextAndEqualityWithoutAComparison) {
    TBedingungsDialog dialog(u"Note = \"1\"");
    dialog.Field("Datenfeld").Text = u"Ort";
    // Index -1 on the comparison means none is chosen, and Confirm falls back to "=". The field is
    // taken from the combo text even though "Ort" was never selected by index.
    dialog.Field("Abfrage").Index = -1;
    dialog.Field("Wert").Text = u"Berlin";
    ASSERT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(dialog.Result(), u"Ort = \"Berlin\"");
}

TEST_F(ConditionDialogTest, EditConditionAnswersTheConfirmedTextOrTheOldOneOnCancel) {
    // Only one scripted answer is queued, and it picks entry 4, "<". The second call finds no
    // answer left, the presenter cancels, and EditCondition returns the old text. The two captions
    // show that the dialog was shown both times.
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("Abfrage").Index = 4;
        return true;
    });
    EXPECT_EQ(EditCondition(u"Note = \"3\""), u"Note < \"3\"");
    EXPECT_EQ(EditCondition(u"Note = \"3\""), u"Note = \"3\"");
    EXPECT_EQ(dialogs->Captions.size(), 2u);
}

} // namespace
} // namespace brimvale
