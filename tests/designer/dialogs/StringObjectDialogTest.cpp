/*
 * Tests the text-line dialog and the input-field dialog, which shares its fields, by building them
 * directly on an object and driving their fields by name. A dialog fills its fields from the
 * object when it is made. Tests then set texts, indexes and check marks, fire the dialog's
 * reactions with Changed or Clicked, and call Confirm. Confirm either returns nullopt after
 * writing every field back and updating the module defaults, or returns the name of the field to
 * focus after showing an error box, with the object left unchanged. Tests that go through
 * EditProperties queue an answer on the scripted presenter instead.
 */
#include "designer/TInputStringObjectDialog.h"
#include "designer/TStringObjectDialog.h"

#include "designer/dialogs/DialogTesting.h"
#include "drawing/OutputModule.h"
#include "host/HostState.h"
#include "objects/InputStringObject.h"
#include "objects/StringObject.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

using testing::PressCancel;
using testing::TypeThenOk;

class StringObjectDialogTest : public testing::DialogTest {
  protected:
    // Each value demonstrates a display rule. X 12.25 shows as 12.3, StrikeWidth 0.25 as 0.3,
    // FontSize 11.6 as 12, and CharPitch 0 and StrikeLength -1 show blank. The Name field in group
    // Schüler makes the content <Name> a known placeholder.
    StringObjectDialogTest() {
        // Without this field, Confirm would refuse <Name> as a wrong placeholder, like <Unbekannt>
        // below.
        Parameters().AddField(u"Schüler", 1, u"Name", u"");
        line.X = 12.25;
        line.Y = 20;
        line.Width = 50;
        line.Height = 5;
        line.FontName = u"Times";
        line.FontSize = 11.6;
        line.FontStyle = 3;
        line.Color = 255;
        line.Alignment = AlignCenter;
        line.ClipOverlong = true;
        line.StrikeMode = StrikeReplacementText;
        line.StrikeWidth = 0.25;
        line.StrikeLength = -1;
        line.ReplacementText = u"entfällt";
        line.CharPitch = 0;
        line.Condition = u"Name = \"x\"";
    }

    StringObject line{u"<Name>", 0, 0};
};

struct FillCase {
    const char* Field;
    std::u16string Text;
};

TEST_F(StringObjectDialogTest, TheEditsShowTheObjectWithOneDecimalAndBlankForUnsetLengths) {
    TStringObjectDialog dialog(line);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften des Textfeldes");
    // Lengths show with one decimal, zero pitch and negative strike length show blank, and the
    // texts are copied as they are.
    const FillCase cases[] = {
        {"xPos", u"12.3"},
        {"yPos", u"20.0"},
        {"Breite", u"50.0"},
        {"Hoehe", u"5.0"},
        {"ZeichenAbstand", u""},
        {"Ausstreichung", u"0.3"},
        {"AusstreichungLaenge", u""},
        {"ErsatzText", u"entfällt"},
        {"Bedingung", u"Name = \"x\""},
        {"TextInhalt", u"<Name>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialog.Field(c.Field).Text, c.Text) << c.Field;
    EXPECT_EQ(dialog.Field("Ausrichtung").Choices,
              (std::vector<std::u16string>{u"linksbündig", u"rechtsbündig", u"zentriert"}));
    // The index of the Ausrichtung choice list is the alignment value itself: left, right, then
    // centre.
    EXPECT_EQ(dialog.Field("Ausrichtung").Index, AlignCenter);
    EXPECT_EQ(dialog.Field("Ausstreichungsart").Kind, FieldKind::Radio);
    EXPECT_EQ(dialog.Field("Ausstreichungsart").Index, StrikeReplacementText);
    EXPECT_TRUE(dialog.Field("UeberlaengeAbschneiden").Checked);
    EXPECT_EQ(dialog.Field("UeberlaengeAbschneiden").Label, u"Überlängen abschneiden");
    const DialogField& font = dialog.Field("Schrift");
    EXPECT_EQ(font.Kind, FieldKind::Font);
    EXPECT_EQ(font.Font.Name, u"Times");
    // The size is shown rounded to a whole point, so 11.6 becomes 12.
    EXPECT_DOUBLE_EQ(font.Font.Size, 12.0);
    EXPECT_EQ(font.Font.Style, 3);
    EXPECT_EQ(font.Font.Color, 255);
    EXPECT_EQ(dialog.Field("Farbe").Kind, FieldKind::Colour);
    EXPECT_EQ(dialog.Field("Farbe").Colour, 255);
    // The content edit is drawn in the object's font.
    EXPECT_EQ(dialog.Field("TextInhalt").Font.Name, u"Times");
    // A double-click opens the condition here; the input-field dialog uses a single click.
    EXPECT_EQ(dialog.Field("Bedingung").Activation, FieldActivation::DoubleClick);
}

TEST_F(StringObjectDialogTest, PositiveLengthsAndPitchAreShown) {
    // 4.96 is shown as 5.0 and a positive StrikeLength of 20 as 20.0; only zero or negative values
    // are blank.
    line.CharPitch = 4.96;
    line.StrikeLength = 20;
    TStringObjectDialog dialog(line);
    EXPECT_EQ(dialog.Field("ZeichenAbstand").Text, u"5.0");
    EXPECT_EQ(dialog.Field("AusstreichungLaenge").Text, u"20.0");
}

struct ParseCase {
    const char* Field;
    std::u16string Typed;
    // Points at the double that the typed field is written to, so one loop can check every field.
    double StringObject::*Member;
    double Expected;
};

TEST_F(StringObjectDialogTest, NumbersAcceptACommaKeepTheOldValueWhenUnreadableAndBlanksHaveMeanings) {
    line.CharPitch = 3;
    line.StrikeLength = 7;
    // Traced rules: a comma is read as a decimal point (1,5 gives 1.5), and surrounding spaces are
    // ignored. Unreadable text keeps the old value (abc leaves Y at 20), and so does a blank Hoehe
    // (5). A blank pitch means 0, and a blank strike width or length means -1.
    const ParseCase cases[] = {
        {"xPos", u"1,5", &StringObject::X, 1.5},
        {"yPos", u"abc", &StringObject::Y, 20},
        {"Breite", u" 33.25 ", &StringObject::Width, 33.25},
        {"Hoehe", u"", &StringObject::Height, 5},
        {"ZeichenAbstand", u"  ", &StringObject::CharPitch, 0},
        {"ZeichenAbstand", u"x", &StringObject::CharPitch, 3},
        {"ZeichenAbstand", u"2,5", &StringObject::CharPitch, 2.5},
        {"Ausstreichung", u"", &StringObject::StrikeWidth, -1},
        {"Ausstreichung", u"zwei", &StringObject::StrikeWidth, 0.25},
        {"Ausstreichung", u"0,5", &StringObject::StrikeWidth, 0.5},
        {"AusstreichungLaenge", u" ", &StringObject::StrikeLength, -1},
        {"AusstreichungLaenge", u"?", &StringObject::StrikeLength, 7},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so one case's write cannot become the next case's "old
        // value".
        StringObject copy(u"", 0, 0);
        copy.Assign(line);
        TStringObjectDialog dialog(copy);
        dialog.Field(c.Field).Text = c.Typed;
        // None of these inputs is refused; every Confirm returns nullopt.
        ASSERT_EQ(dialog.Confirm(), std::nullopt) << c.Field;
        EXPECT_DOUBLE_EQ(copy.*c.Member, c.Expected)
            << c.Field << " typed " << ::testing::PrintToString(c.Typed);
    }
}

TEST_F(StringObjectDialogTest, OkWritesEveryFieldBackAndTheFontBecomesTheDefault) {
    TStringObjectDialog dialog(line);
    dialog.Field("TextInhalt").Text = u"Hallo <Name>";
    dialog.Field("ErsatzText").Text = u"---";
    dialog.Field("Bedingung").Text = u"Name = \"y\"";
    dialog.Field("Ausrichtung").Index = AlignRight;
    dialog.Field("Ausstreichungsart").Index = StrikeLine;
    dialog.Field("UeberlaengeAbschneiden").Checked = false;
    dialog.Field("Schrift").Font = FontInfo{u"Courier", 9.6, 4, 255};
    // Changed on Schrift passes the font to the content edit. Changed on Farbe copies the colour
    // into the font field, so the font and colour fields agree before Confirm.
    dialog.Changed("Schrift");
    EXPECT_EQ(dialog.Field("TextInhalt").Font.Name, u"Courier");
    dialog.Field("Farbe").Colour = 0x00ff00;
    dialog.Changed("Farbe");
    EXPECT_EQ(dialog.Field("Schrift").Font.Color, 0x00ff00);
    ASSERT_EQ(dialog.Confirm(), std::nullopt);

    EXPECT_EQ(line.Content, u"Hallo <Name>");
    EXPECT_EQ(line.ReplacementText, u"---");
    EXPECT_EQ(line.Condition, u"Name = \"y\"");
    EXPECT_EQ(line.Alignment, AlignRight);
    EXPECT_EQ(line.StrikeMode, StrikeLine);
    EXPECT_FALSE(line.ClipOverlong);
    EXPECT_EQ(line.FontName, u"Courier");
    // A size of 9.6 is stored as 10, a whole point.
    EXPECT_DOUBLE_EQ(line.FontSize, 10.0);
    EXPECT_EQ(line.FontStyle, 4);
    EXPECT_EQ(line.Color, 0x00ff00);
    // OK also makes the font, size, style, colour and alignment the defaults for new objects.
    const ObjectModule& module = Objects();
    EXPECT_EQ(module.DefaultFontName, u"Courier");
    EXPECT_DOUBLE_EQ(module.DefaultFontSize, 10.0);
    EXPECT_EQ(module.DefaultFontStyle, 4);
    EXPECT_EQ(module.DefaultColor, 0x00ff00);
    EXPECT_EQ(module.DefaultAlignment, AlignRight);
    EXPECT_TRUE(Errors().empty());
}

struct RefusalCase {
    const char* Field;
    std::u16string Typed;
    std::u16string Message;
};

TEST_F(StringObjectDialogTest, AWrongPlaceholderInTheTextOrTheReplacementKeepsTheDialogOpen) {
    // An unknown name in angle brackets is refused. In the replacement text the name before the
    // first | is the one checked, so <Fehlt|a|b> is reported as Fehlt.
    const RefusalCase cases[] = {
        {"TextInhalt", u"<Unbekannt>", u"Fehlerhafter Platzhalter: \"Unbekannt\""},
        {"ErsatzText", u"x <Fehlt|a|b>", u"Fehlerhafter Platzhalter: \"Fehlt\""},
    };
    for (const auto& c : cases) {
        ui->Messages.clear();
        TStringObjectDialog dialog(line);
        dialog.Field(c.Field).Text = c.Typed;
        // xPos is changed as well, to show that a refusal writes no field: X stays 12.25.
        dialog.Field("xPos").Text = u"99";
        // The refused field's name is returned so it can take the focus.
        EXPECT_EQ(dialog.Confirm(), std::optional<std::string>(c.Field));
        EXPECT_EQ(Errors(), std::vector<std::u16string>{c.Message});
        EXPECT_DOUBLE_EQ(line.X, 12.25);
        EXPECT_EQ(line.Content, u"<Name>");
        // The default font is still Arial, as it was before the dialog.
        EXPECT_EQ(Objects().DefaultFontName, u"Arial");
    }
}

TEST_F(StringObjectDialogTest, CancelChangesNeitherTheObjectNorTheDefaults) {
    // The answer edits three fields and then cancels; neither the object nor the defaults may
    // change.
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("TextInhalt").Text = u"anders";
        dialog.Field("xPos").Text = u"1";
        dialog.Field("Schrift").Font.Name = u"Courier";
        return false;
    });
    EXPECT_FALSE(line.EditProperties(MeasureOutput()));
    EXPECT_EQ(line.Content, u"<Name>");
    EXPECT_DOUBLE_EQ(line.X, 12.25);
    EXPECT_EQ(line.FontName, u"Times");
    EXPECT_EQ(Objects().DefaultFontName, u"Arial");
}

TEST_F(StringObjectDialogTest, ThePlaceholderListFollowsTheGroupAndInsertsAtTheCaret) {
    // Fresh field and group tables drop the fixture's Name field, so the lists hold only the four
    // fields added here.
    Parameters().Fields = std::make_unique<StringHash>();
    Parameters().Groups = std::make_unique<StringHash>();
    Parameters().AddField(u"Schüler", 1, u"vorname", u"");
    Parameters().AddField(u"Schule", 2, u"Ort", u"");
    Parameters().AddField(u"Schüler", 1, u"Klasse", u"");
    Parameters().AddField(u"@Intern", 3, u"Geheim", u"");
    TStringObjectDialog dialog(line);
    // Groups are listed once each, in the order first added, after <alle Platzhalter>. @Intern is
    // not offered without database menus, yet its field Geheim still appears in the sorted list of
    // all fields.
    EXPECT_EQ(dialog.Field("PlatzhalterGruppe").Choices,
              (std::vector<std::u16string>{u"<alle Platzhalter>", u"Schüler", u"Schule"}));
    EXPECT_EQ(dialog.Field("PlatzhalterGruppe").Index, 0);
    EXPECT_EQ(dialog.Field("PlatzhalterListe").Choices,
              (std::vector<std::u16string>{u"Geheim", u"Klasse", u"Ort", u"vorname"}));

    // Choosing Schüler narrows the list to that group's two fields.
    dialog.Field("PlatzhalterGruppe").Index = 1;
    dialog.Changed("PlatzhalterGruppe");
    EXPECT_EQ(dialog.Field("PlatzhalterListe").Choices, (std::vector<std::u16string>{u"Klasse", u"vorname"}));

    // A click replaces the selection. SelStart 8 and SelLength 2 cover "XX" in "Klasse: XX!",
    // which gives "Klasse: <Klasse>!", with the caret after the insert at 8 + 8 = 16.
    DialogField& text = dialog.Field("TextInhalt");
    text.Text = u"Klasse: XX!";
    text.SelStart = 8;
    text.SelLength = 2;
    dialog.Field("PlatzhalterListe").Index = 0;
    dialog.Clicked("PlatzhalterListe");
    EXPECT_EQ(text.Text, u"Klasse: <Klasse>!");
    EXPECT_EQ(text.SelStart, 16);
    // A SelStart of -1 makes the next insert go at the end of the text.
    text.SelStart = -1;
    dialog.Field("PlatzhalterListe").Index = 1;
    dialog.Clicked("PlatzhalterListe");
    EXPECT_EQ(text.Text, u"Klasse: <Klasse>!<vorname>");
    EXPECT_EQ(dialog.Field("PlatzhalterListe").Activation, FieldActivation::DoubleClick);
}

TEST_F(StringObjectDialogTest, GroupsBeginningWithAnAtSignNeedTheDatabaseMenus) {
    Parameters().AddField(u"@Intern", 3, u"Geheim", u"");
    // With DbMenus on, groups starting with @ are offered too.
    Host().DbMenus = true;
    TStringObjectDialog dialog(line);
    const auto& groups = dialog.Field("PlatzhalterGruppe").Choices;
    EXPECT_NE(std::find(groups.begin(), groups.end(), u"@Intern"), groups.end());
}

TEST_F(StringObjectDialogTest, TheConditionEditOpensTheConditionDialogAndTakesItsResult) {
    TStringObjectDialog dialog(line);
    // The answer picks the comparison at index 1 and the value z. The condition built from them,
    // Name <> "z", replaces the edit's text.
    dialogs->Answers.push_back([](DialogController& condition) {
        condition.Field("Abfrage").Index = 1;
        condition.Field("Wert").Text = u"z";
        return true;
    });
    dialog.Clicked("Bedingung");
    EXPECT_EQ(dialogs->Captions, std::vector<std::u16string>{u"Anzeigebedingung angeben."});
    EXPECT_EQ(dialog.Field("Bedingung").Text, u"Name <> \"z\"");
    dialog.Clicked("Bedingung"); // cancelled: the text stays
    EXPECT_EQ(dialog.Field("Bedingung").Text, u"Name <> \"z\"");
    // The dialog changed only its field; the object's condition is written only by Confirm.
    EXPECT_EQ(line.Condition, u"Name = \"x\"");
}

class InputStringObjectDialogTest : public testing::DialogTest {
  protected:
    // Content "Eingabe" with field name "!Ort", the values the dialog must show.
    InputStringObject field{u"Eingabe", u"!Ort", 10, 10};
};

TEST_F(InputStringObjectDialogTest, HasTheTextLineFieldsWithoutThePickerAndWithTheFieldName) {
    TInputStringObjectDialog dialog(field);
    EXPECT_EQ(dialog.Caption(), u"Eigenschaften des Eingabefeldes");
    EXPECT_FALSE(dialog.HasField("PlatzhalterGruppe"));
    EXPECT_FALSE(dialog.HasField("PlatzhalterListe"));
    EXPECT_EQ(dialog.Field("FeldName").Text, u"!Ort");
    EXPECT_EQ(dialog.Field("FeldName").Label, u"Feldname:");
    EXPECT_EQ(dialog.Field("FeldName").Hint, u"Geben Sie hier den Feldnamen an.");
    // A single click opens the condition here, unlike the double-click of the text-line dialog.
    EXPECT_EQ(dialog.Field("Bedingung").Activation, FieldActivation::Click);
    EXPECT_EQ(dialog.Field("TextInhalt").Text, u"Eingabe");
}

struct FieldNameCase {
    std::u16string Name;
    bool Accepted;
};

TEST_F(InputStringObjectDialogTest, TheFieldNameMustBindToSomethingTheHostOrTheDataFieldsKnow) {
    // The host's Check request knows Ort. The data fields add the pattern Note#, whose last
    // argument is not empty, and Leer, whose last argument is empty.
    host.Answer("Check", "Ort", "");
    Parameters().AddField(u"Daten", 1, u"Note#", u"!Noten(#)");
    Parameters().AddField(u"Daten", 1, u"Leer", u"");
    // Traced: an empty name, a plain name and a bare ! or @ pass. !Name asks the host, which knows
    // Ort but not Land. @Name must match a data field with a non-empty last argument, so @Note12
    // matches Note#, @Leer fails on its empty argument, and @Fehlt fails because no such field
    // exists.
    const FieldNameCase cases[] = {
        {u"", true},     {u"!", true},      {u"@", true},       {u"x", true},      {u"Ort", true},
        {u"!Ort", true}, {u"!Land", false}, {u"@Note12", true}, {u"@Leer", false}, {u"@Fehlt", false},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that Errors sees only this case's box.
        ui->Messages.clear();
        TInputStringObjectDialog dialog(field);
        dialog.Field("FeldName").Text = c.Name;
        const auto focus = dialog.Confirm();
        if (c.Accepted) {
            EXPECT_EQ(focus, std::nullopt) << ::testing::PrintToString(c.Name);
            EXPECT_EQ(field.Feldname, c.Name);
            EXPECT_TRUE(Errors().empty());
        } else {
            EXPECT_EQ(focus, std::optional<std::string>("FeldName")) << ::testing::PrintToString(c.Name);
            EXPECT_EQ(Errors(), std::vector<std::u16string>{u"Der Feldname ist kein gültiger Platzhalter!"});
        }
    }
}

// A bare ! is accepted before any Check request goes to the host.
TEST_F(InputStringObjectDialogTest, TheNameAloneIsAcceptedWithoutAskingTheHost) {
    TInputStringObjectDialog dialog(field);
    dialog.Field("FeldName").Text = u"!";
    EXPECT_EQ(dialog.Confirm(), std::nullopt);
    EXPECT_EQ(host.Count("Check"), 0u);
}

// Both fields are wrong, but the content's placeholder is reported and focused first, and the
// field name keeps !Ort.
TEST_F(InputStringObjectDialogTest, ThePlaceholderCheckComesBeforeTheFieldName) {
    TInputStringObjectDialog dialog(field);
    dialog.Field("FeldName").Text = u"!Land";
    dialog.Field("TextInhalt").Text = u"<Unbekannt>";
    EXPECT_EQ(dialog.Confirm(), std::optional<std::string>("TextInhalt"));
    EXPECT_EQ(Errors(), std::vector<std::u16string>{u"Fehlerhafter Platzhalter: \"Unbekannt\""});
    EXPECT_EQ(field.Feldname, u"!Ort");
}

TEST_F(InputStringObjectDialogTest, OkThroughEditPropertiesWritesTheFieldNameAndTheDefaults) {
    // Check must know Plz, or the typed !Plz would be refused and EditProperties would fail.
    host.Answer("Check", "Plz", "");
    dialogs->Answers.push_back(TypeThenOk("FeldName", u"!Plz"));
    EXPECT_TRUE(field.EditProperties(MeasureOutput()));
    EXPECT_EQ(field.Feldname, u"!Plz");
    EXPECT_EQ(dialogs->Captions, std::vector<std::u16string>{u"Eigenschaften des Eingabefeldes"});
}

TEST_F(InputStringObjectDialogTest, CancelKeepsTheFieldName) {
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("FeldName").Text = u"neu";
        // Field edits made before a cancel are discarded.
        return PressCancel(dialog);
    });
    EXPECT_FALSE(field.EditProperties(MeasureOutput()));
    EXPECT_EQ(field.Feldname, u"!Ort");
}

} // namespace
} // namespace brimvale
