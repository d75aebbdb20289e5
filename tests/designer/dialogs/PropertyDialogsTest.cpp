/*
 * Checks that each designer object type, asked to edit its properties, opens its own dialog, and
 * that every dialog with a font also offers a colour field and underline and strike-out check
 * buttons. Each test queues one answer per expected dialog on the scripted presenter
 * (dialogs->Answers). An answer is a callback that may read and change fields, call Changed so the
 * dialog reacts as it would to a user, and return whether OK is pressed. EditProperties passes
 * that result on, so the object is written only on OK. The last tests install the headless
 * presenter instead, answered from the Ui's DialogAnswers or the BRIMVALE_ANSWERS variable, and
 * compare the host log's dialog and message-box lines.
 */
#include "designer/PropertyDialogs.h"

#include "designer/HeadlessDialogPresenter.h"
#include "designer/dialogs/DialogTesting.h"
#include "drawing/OutputModule.h"
#include "objects/BarcodeObject.h"
#include "objects/FontObject.h"
#include "objects/GroupObject.h"
#include "objects/InputStringObject.h"
#include "objects/InputTabObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "objects/PPictureObject.h"
#include "objects/PictureObject.h"
#include "objects/StringObject.h"
#include "objects/TabObject.h"
#include "objects/TextObject.h"
#include "objects/pTabObject.h"
#include "ui/HeadlessUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

namespace brimvale {
namespace {

// One row per object type: the file tag the made object must report, a factory for a fresh object,
// and the caption its property dialog must carry.
struct TypeCase {
    const char* Tag;
    std::function<std::unique_ptr<ObjectRec>()> Make;
    std::u16string Caption;
    // A field only this type's dialog has.
    const char* OwnField;
};

// Twelve types. The two text types share a caption, and so do the two database tables, so a
// caption alone cannot tell these dialogs apart; OwnField names a field that only the right dialog
// has.
const TypeCase Types[] = {
    {"@String", [] { return std::make_unique<StringObject>(u"x", 0, 0); }, u"Eigenschaften des Textfeldes",
     "ErsatzText"},
    {"@Text", [] { return std::make_unique<TextObject>(u"x", 0, 0); }, u"Eigenschaften des Textfeldes",
     "Zeilenabstand"},
    {"@Line", [] { return std::make_unique<LineObject>(0, 0); }, u"Eigenschaften der Linie", "Dicke"},
    {"@Tabelle", [] { return std::make_unique<TabObject>(0, 0); }, u"Eigenschaften der Tabelle",
     "Auswertung"},
    {"@VarTabelle", [] { return std::make_unique<pTabObject>(0, 0); }, u"Eigenschaften der Tabelle",
     "FeldBedingung"},
    {"@InputTabelle", [] { return std::make_unique<InputTabObject>(u"T", 0, 0); },
     u"Eigenschaften der Eigabetabelle", "TabellenInhalt"},
    {"@InputString", [] { return std::make_unique<InputStringObject>(u"x", u"", 0, 0); },
     u"Eigenschaften des Eingabefeldes", "ErsatzText"},
    {"@InputText", [] { return std::make_unique<InputTextObject>(u"x", u"", 0, 0); },
     u"Eigenschaften des Texteingabefeldes", "Zeilenabstand"},
    {"@Picture", [] { return std::make_unique<PictureObject>(); }, u"Eigenschaften der Grafik", "NeueGrafik"},
    {"@PPicture", [] { return std::make_unique<PPictureObject>(0, 0); },
     u"Eigenschaften der Platzhaltergrafik", "Platzhalter"},
    {"@Group", [] { return std::make_unique<GroupObject>(0, 0, 1, 1); }, u"Eigenschaften der Gruppe",
     "chkIstKopf"},
    {"@Barcode", [] { return std::make_unique<BarcodeObject>(0, 0); }, u"Eigenschaften des Barcodes",
     "CodeArt"},
};

using PropertyDialogsTest = testing::DialogTest;

// Each type must open exactly one dialog with its own caption and field. FeldName must appear only
// on the two input fields; the input table's field is spelled "Feldname", which the exact match
// does not count.
TEST_F(PropertyDialogsTest, EditPropertiesOfEachTypeOpensItsOwnDialog) {
    host.Fallback = [](const testing::Request&) { return true; }; // the table's check asks the database
    for (const auto& type : Types) {
        // Cleared for each type so that Captions and FieldNames hold only this object's dialog,
        // which makes the single-element comparison below valid.
        dialogs->Captions.clear();
        dialogs->FieldNames.clear();
        auto object = type.Make();
        ASSERT_EQ(object->FileTag(), type.Tag);
        // PressOk confirms the dialog with its fields as filled.
        dialogs->Answers.push_back(testing::PressOk);
        EXPECT_TRUE(object->EditProperties(MeasureOutput())) << type.Tag;
        ASSERT_EQ(dialogs->Captions, std::vector<std::u16string>{type.Caption}) << type.Tag;
        // Entry 0 is the field list of the first dialog shown, in field order.
        const auto& names = dialogs->FieldNames[0];
        EXPECT_NE(std::find(names.begin(), names.end(), type.OwnField), names.end()) << type.Tag;
        // True only for "@InputString" and "@InputText", which gives two of the twelve rows.
        const bool input =
            std::string(type.Tag).starts_with("@Input") && std::string(type.Tag) != "@InputTabelle";
        EXPECT_EQ(std::find(names.begin(), names.end(), "FeldName") != names.end(), input) << type.Tag;
    }
}

// Every dialog with a font offers the text colour beside it (the font chooser has none): filled
// from the object, written back on OK. Position and size edits carry their unit.
TEST_F(PropertyDialogsTest, FontDialogsEditTheTextColourAndGeometryShowsItsUnit) {
    host.Fallback = [](const testing::Request&) { return true; };
    int fontDialogs = 0;
    for (const auto& type : Types) {
        auto object = type.Make();
        // A distinctive colour lets shownColour show that the Farbe field was filled from the
        // object rather than left at some default.
        object->Color = 0x123456;
        std::vector<std::string> names;
        int32_t shownColour = -1;
        std::u16string positionUnit, sizeUnit;
        // The answer records the field names in order and the unit texts. For font dialogs it also
        // reads Farbe and replaces it, and calls Changed just as a user's edit would trigger it.
        dialogs->Answers.push_back([&](DialogController& dialog) {
            for (const auto& field : dialog.Fields())
                names.push_back(field.Name);
            if (dialog.HasField("PositionEinheit")) positionUnit = dialog.Field("PositionEinheit").Text;
            if (dialog.HasField("GroesseEinheit")) sizeUnit = dialog.Field("GroesseEinheit").Text;
            if (dialog.HasField("Schrift")) {
                shownColour = dialog.Field("Farbe").Colour;
                dialog.Field("Farbe").Colour = 0x00ff00;
                dialog.Changed("Farbe");
            }
            return true;
        });
        ASSERT_TRUE(object->EditProperties(MeasureOutput())) << type.Tag;
        const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name); };
        // Checked only where the dialog has a position: PositionEinheit must come directly after
        // yPos and show mm. The size block is checked the same way, with GroesseEinheit directly
        // after Hoehe.
        if (at("xPos") != names.end()) {
            EXPECT_EQ(at("PositionEinheit"), at("yPos") + 1) << type.Tag;
            EXPECT_EQ(positionUnit, u"mm") << type.Tag;
        }
        if (at("Breite") != names.end()) {
            EXPECT_EQ(at("GroesseEinheit"), at("Hoehe") + 1) << type.Tag;
            EXPECT_EQ(sizeUnit, u"mm") << type.Tag;
        }
        // Dialogs without a Schrift field stop here and are not counted as font dialogs.
        if (at("Schrift") == names.end()) continue;
        ++fontDialogs;
        // After the font its underline and strike-out check buttons, then the colour.
        EXPECT_EQ(at("Farbe"), at("Schrift") + 3) << type.Tag;
        EXPECT_EQ(shownColour, 0x123456) << type.Tag;
        // The new colour reaches the object only because the answer returned true.
        EXPECT_EQ(object->Color, 0x00ff00) << type.Tag;
    }
    // Text line, text block, both tables, the input table and the two input fields.
    EXPECT_EQ(fontDialogs, 7);
}

// Before is the object's FontStyle going in, the two flags say what the answer ticks, and After is
// the style expected after OK.
struct StyleCase {
    int32_t Before;
    bool Underline, StrikeOut; // ticked by the user
    int32_t After;
};

// Underline and strike-out, which the font chooser does not offer, are check buttons beside the
// font in every dialog with one: they show the object's style bits 4 and 8 and set them on OK,
// leaving bold and italic as they were.
TEST_F(PropertyDialogsTest, UnderlineAndStrikeOutAreCheckButtonsBesideTheFont) {
    host.Fallback = [](const testing::Request&) { return true; };
    // Traced on the first row: bold plus underline, with underline unticked and strike-out ticked,
    // gives bold plus strike-out, so bold is kept, underline is cleared and strike-out is set. On
    // the third row both bits are cleared, leaving 0.
    const StyleCase cases[] = {
        {StyleBold | StyleUnderline, false, true, StyleBold | StyleStrikeOut},
        {StyleItalic, true, true, StyleItalic | StyleUnderline | StyleStrikeOut},
        {StyleUnderline | StyleStrikeOut, false, false, 0},
        {StyleStrikeOut, false, true, StyleStrikeOut},
    };
    int fontDialogs = 0;
    for (const auto& type : Types)
        for (const auto& c : cases) {
            auto object = type.Make();
            // Only FontObject types carry FontStyle. The others are skipped before an answer is
            // queued, so no answer is left over.
            auto* font = dynamic_cast<FontObject*>(object.get());
            if (!font) continue;
            font->FontStyle = c.Before;
            bool shownUnderline = false, shownStrikeOut = false;
            dialogs->Answers.push_back([&](DialogController& dialog) {
                const DialogField& underline = dialog.Field("Unterstrichen");
                const DialogField& strikeOut = dialog.Field("Durchgestrichen");
                EXPECT_EQ(underline.Kind, FieldKind::Check);
                EXPECT_EQ(underline.Label, u"Unterstrichen");
                EXPECT_EQ(strikeOut.Label, u"Durchgestrichen");
                EXPECT_TRUE(underline.Beside && strikeOut.Beside) << type.Tag;
                shownUnderline = underline.Checked;
                shownStrikeOut = strikeOut.Checked;
                // Each check button is set and then announced with Changed, in the order a click
                // would produce, so the dialog can fold the bit into its font.
                for (const auto& [name, ticked] :
                     {std::pair{"Unterstrichen", c.Underline}, {"Durchgestrichen", c.StrikeOut}}) {
                    dialog.Field(name).Checked = ticked;
                    dialog.Changed(name);
                }
                return true;
            });
            ASSERT_TRUE(object->EditProperties(MeasureOutput())) << type.Tag;
            EXPECT_EQ(shownUnderline, (c.Before & StyleUnderline) != 0) << type.Tag << c.Before;
            EXPECT_EQ(shownStrikeOut, (c.Before & StyleStrikeOut) != 0) << type.Tag << c.Before;
            EXPECT_EQ(font->FontStyle, c.After) << type.Tag << c.Before;
            ++fontDialogs;
        }
    // Seven font types, each running all four style rows.
    EXPECT_EQ(fontDialogs, 7 * 4);
}

// A font chosen in the chooser keeps its underline and strike-out, and the check buttons show them.
TEST_F(PropertyDialogsTest, TheStyleChecksFollowTheChosenFont) {
    StringObject line(u"x", 0, 0);
    line.FontStyle = StyleUnderline;
    // Choosing bold plus strike-out in the font field replaces the object's underline, and the
    // check buttons follow it. Ticking underline afterwards ORs that bit into the font's style,
    // and OK writes that style to the object.
    dialogs->Answers.push_back([](DialogController& dialog) {
        dialog.Field("Schrift").Font.Style = StyleBold | StyleStrikeOut;
        dialog.Changed("Schrift");
        EXPECT_FALSE(dialog.Field("Unterstrichen").Checked);
        EXPECT_TRUE(dialog.Field("Durchgestrichen").Checked);
        dialog.Field("Unterstrichen").Checked = true;
        dialog.Changed("Unterstrichen");
        EXPECT_EQ(dialog.Field("Schrift").Font.Style, StyleBold | StyleStrikeOut | StyleUnderline);
        return true;
    });
    ASSERT_TRUE(line.EditProperties(MeasureOutput()));
    EXPECT_EQ(line.FontStyle, StyleBold | StyleStrikeOut | StyleUnderline);
}

TEST_F(PropertyDialogsTest, WithoutTheHookNothingOpens) {
    // With the hook cleared, EditProperties returns false and shows no dialog; the queued answer
    // stays unused.
    Objects().EditPropertiesHook = nullptr;
    StringObject line(u"x", 0, 0);
    dialogs->Answers.push_back(testing::PressOk);
    EXPECT_FALSE(line.EditProperties(MeasureOutput()));
    EXPECT_TRUE(dialogs->Captions.empty());
}

TEST_F(PropertyDialogsTest, TheHeadlessPresenterConfirmsTheDialogAsFilled) {
    // This presenter answers through the Ui, and DialogAnswers = {true} confirms the one dialog.
    Dialogs().Presenter = std::make_unique<HeadlessDialogPresenter>();
    StringObject line(u"Text", 3.14, 0);
    line.FontName = u"Courier";
    ui->DialogAnswers = {true};
    EXPECT_TRUE(line.EditProperties(MeasureOutput()));
    EXPECT_EQ(ui->Dialogs, std::vector<std::u16string>{u"Eigenschaften des Textfeldes"});
    // The edits hold one decimal, so confirming them unchanged rounds the position.
    EXPECT_DOUBLE_EQ(line.X, 3.1);
    EXPECT_EQ(line.Content, u"Text");
    // Confirming makes the object's font the module default, so Courier becomes DefaultFontName.
    EXPECT_EQ(Objects().DefaultFontName, u"Courier");
}

// The scripted answers of a host without a display: "ok" confirms a dialog as filled, a refused
// confirmation takes the next answer, and answers that run out cancel.
class HeadlessAnswersTest : public testing::DialogTest {
  protected:
    // Sets the variable, then installs a fresh HeadlessUi and headless presenter, so each test
    // runs with its own answer list. The destructor unsets the variable so that later tests do not
    // see it.
    void Answer(const char* answers) {
        setenv("BRIMVALE_ANSWERS", answers, 1);
        ModuleState<UiState>::Get().Current = std::make_unique<HeadlessUi>();
        Dialogs().Presenter = std::make_unique<HeadlessDialogPresenter>();
    }
    ~HeadlessAnswersTest() override { unsetenv("BRIMVALE_ANSWERS"); }

    // Keeps only the dialog-result and message-box lines of the host log, the lines these tests
    // compare.
    std::vector<std::string> DialogLines() const {
        std::vector<std::string> lines;
        for (const auto& line : host.Log)
            if (line.starts_with("Brimvale: Dialog:") || line.starts_with("Brimvale: MessageBox"))
                lines.push_back(line);
        return lines;
    }
};

TEST_F(HeadlessAnswersTest, OkConfirmsTheFieldsAsFilled) {
    Answer("ok");
    LineObject line(12.34, 5);
    EXPECT_TRUE(line.EditProperties(MeasureOutput()));
    // 12.34, confirmed unchanged, becomes 12.3 because the edits hold one decimal.
    EXPECT_DOUBLE_EQ(line.X, 12.3);
    EXPECT_EQ(DialogLines(), std::vector<std::string>{"Brimvale: Dialog: Eigenschaften der Linie -> ok"});
}

// The first "ok" fails the placeholder check, which logs an error box and keeps the dialog open.
// The next answer, "cancel", closes it, so X stays 12.34 and EditProperties returns false.
TEST_F(HeadlessAnswersTest, ARefusedOkIsLoggedAndTheNextAnswerDecides) {
    Answer("ok,cancel");
    StringObject line(u"<Unbekannt>", 12.34, 5);
    EXPECT_FALSE(line.EditProperties(MeasureOutput()));
    EXPECT_DOUBLE_EQ(line.X, 12.34);
    EXPECT_EQ(DialogLines(), (std::vector<std::string>{
                                 "Brimvale: Dialog: Eigenschaften des Textfeldes -> ok",
                                 "Brimvale: MessageBox(error): Fehlerhafter Platzhalter: \"Unbekannt\"",
                                 "Brimvale: Dialog: Eigenschaften des Textfeldes -> cancel",
                             }));
}

} // namespace
} // namespace brimvale
