/*
 * Tests of converting between text objects and input fields with EingabefeldErstellen1Click. A
 * selected text line or block becomes an input line or input text named by InputFieldNameOfText,
 * and an input object becomes a text showing the placeholder from PlaceholderNameOfField.
 * Geometry, font, condition and strike mode carry over. The fixture registers one data field and
 * host answers, so a new field can take the value it is bound to. The replacement goes on top of
 * the page, and the active pointer is cleared.
 */
#include "designer/InputFieldConversion.h"

#include "designer/EditingCommands.h"
#include "designer/EditingTesting.h"
#include "document/ParameterStore.h"
#include "objects/InputStringObject.h"
#include "objects/InputTextObject.h"
#include "objects/LineObject.h"
#include "objects/TextObject.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

using testing::Geometry;
using testing::GeometryOf;

class InputFieldConversionTest : public testing::EditingTest {
  protected:
    InputFieldConversionTest() {
        // Registers Klasse as a data field, which is why a text "<Klasse>" turns into "@Klasse"
        // while the unregistered "<Ort>" turns into "Ort".
        Parameters().AddField(u"Schüler", 1, u"Klasse", u"S.Klasse");
        // Host answers for Get requests: a field bound to "!Name" reads "Müller".
        host.Answer("Get", "S.Klasse", "5a");
        host.Answer("Get", "Name", "Müller");
    }

    // A selected object of the given type on page 1, with a font and geometry to carry over.
    template <typename T, typename... Args> T& AddSelectedObject(Args&&... args) {
        // Arguments go to T's constructor unchanged: text objects take content and position, and
        // input objects take content, field name and position.
        auto object = std::make_unique<T>(std::forward<Args>(args)...);
        object->Width = 40;
        object->Height = 6;
        object->FontName = u"Courier";
        object->FontSize = 9;
        object->Condition = u"Klasse=5a";
        // Add returns a reference to the object just added, so casting back to T gives its
        // concrete type.
        T& added = static_cast<T&>(form.Page(1).Add(std::move(object)));
        added.SetSelected(true);
        return added;
    }
};

struct TextNameCase {
    const char* Name;
    std::u16string Content;
    std::u16string Feldname;
};

class TextToField : public InputFieldConversionTest, public ::testing::WithParamInterface<TextNameCase> {};

TEST_P(TextToField, ATextLineBecomesAnInputLineNamedByItsText) {
    StringObject& text = AddSelectedObject<StringObject>(GetParam().Content, 12, 34);
    Add(u"X", {0, 0, 5, 5}).SetSelected(false);
    active = &text;

    EditResult result = EingabefeldErstellen1Click(context);

    const ObjektListe& page = form.Page(1);
    // The text was below X, but its replacement ends up above X, so a conversion puts the new
    // object on top.
    ASSERT_EQ(page.Count(), 2u);
    EXPECT_EQ(Label(page[0]), u"X");
    auto* field = dynamic_cast<InputStringObject*>(&page[1]);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Feldname, GetParam().Feldname);
    EXPECT_EQ(GeometryOf(*field), (Geometry{12, 34, 40, 6}));
    EXPECT_EQ(field->FontName, u"Courier");
    EXPECT_DOUBLE_EQ(field->FontSize, 9);
    EXPECT_EQ(field->Condition, u"Klasse=5a");
    EXPECT_EQ(active, nullptr);
    EXPECT_TRUE(result.Changed);
    EXPECT_TRUE(result.Redraw);
}

// Blanks and tabs around the text are removed, and "!" names keep their prefix without being
// looked up as data fields.
INSTANTIATE_TEST_SUITE_P(InputFieldConversion, TextToField,
                         ::testing::Values(TextNameCase{"Placeholder", u"<Ort>", u"Ort"},
                                           TextNameCase{"DataField", u"<Klasse>", u"@Klasse"},
                                           TextNameCase{"DataFieldWithBlanks", u" \t<Klasse> ", u"@Klasse"},
                                           TextNameCase{"HostValue", u"<!Klasse>", u"!Klasse"},
                                           TextNameCase{"WithoutBrackets", u"Klasse", u"@Klasse"},
                                           TextNameCase{"OnlyOpening", u"<Ort", u"Ort"}),
                         [](const auto& info) { return info.param.Name; });

TEST_F(InputFieldConversionTest, AnInputLineBecomesATextLineShowingItsPlaceholder) {
    // The field name " @Klasse " is trimmed and loses its "@", giving the text "<Klasse>"; the
    // typed content "getippt" is not carried over.
    InputStringObject& field = AddSelectedObject<InputStringObject>(u"getippt", u" @Klasse ", 12, 34);
    field.StrikeMode = 2;
    active = &field;

    EingabefeldErstellen1Click(context);

    ASSERT_EQ(form.Page(1).Count(), 1u);
    ObjectRec& made = form.Page(1)[0];
    ASSERT_EQ(typeid(made), typeid(StringObject));
    auto& text = static_cast<StringObject&>(made);
    EXPECT_EQ(text.Content, u"<Klasse>");
    EXPECT_EQ(text.StrikeMode, 2);
    EXPECT_EQ(GeometryOf(text), (Geometry{12, 34, 40, 6}));
    EXPECT_EQ(text.FontName, u"Courier");
}

// Both objects are converted in one call. Walking from the top, the input text becomes a
// TextObject first, so it ends up below the input text made from the text block; the X positions 3
// and 1 tell them apart.
TEST_F(InputFieldConversionTest, TextBlocksAndInputTextsConvertTheSameWay) {
    AddSelectedObject<TextObject>(u"<Bemerkung>", 1, 2);
    AddSelectedObject<InputTextObject>(u"", u"@Klasse", 3, 4);

    EingabefeldErstellen1Click(context);

    const ObjektListe& page = form.Page(1);
    ASSERT_EQ(page.Count(), 2u);
    ASSERT_EQ(typeid(page[0]), typeid(TextObject));
    EXPECT_EQ(static_cast<TextObject&>(page[0]).Content, u"<Klasse>");
    EXPECT_DOUBLE_EQ(page[0].X, 3);
    auto* field = dynamic_cast<InputTextObject*>(&page[1]);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->Feldname, u"Bemerkung");
    EXPECT_DOUBLE_EQ(field->X, 1);
}

// Only "!Name" has a host answer; "Ort" is neither a data field nor a host value, so its field
// starts empty.
TEST_F(InputFieldConversionTest, ANewInputFieldTakesTheValueItIsBoundTo) {
    AddSelectedObject<StringObject>(u"<!Name>", 0, 0);
    AddSelectedObject<StringObject>(u"<Ort>", 0, 0);

    EingabefeldErstellen1Click(context);

    // The page is walked from the top, so the topmost text is replaced first.
    auto* unbound = dynamic_cast<InputStringObject*>(form.Page(1).At(0));
    auto* bound = dynamic_cast<InputStringObject*>(form.Page(1).At(1));
    ASSERT_NE(bound, nullptr);
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(bound->Feldname, u"!Name");
    EXPECT_EQ(bound->Content, u"Müller");
    EXPECT_EQ(unbound->Content, u"");
}

// Both empty names give nothing: "" directly, and " @ " once trimmed and stripped of its "@". "<>"
// and blank text give no name, a line is not a text object, and the last "<Ort>" is unselected. So
// every object pointer must stay the same.
TEST_F(InputFieldConversionTest, EmptyNamesAndOtherObjectsStayAsTheyWere) {
    AddSelectedObject<InputStringObject>(u"x", u"", 0, 0);
    AddSelectedObject<InputStringObject>(u"x", u" @ ", 0, 0);
    AddSelectedObject<StringObject>(u"<>", 0, 0);
    AddSelectedObject<TextObject>(u"  ", 0, 0);
    form.Page(1).Add(std::make_unique<LineObject>(5, 5)).SetSelected(true);
    AddSelectedObject<StringObject>(u"<Ort>", 0, 0).SetSelected(false);
    std::vector<const ObjectRec*> before;
    for (const auto& object : form.Page(1))
        before.push_back(object.get());

    EditResult result = EingabefeldErstellen1Click(context);

    std::vector<const ObjectRec*> after;
    for (const auto& object : form.Page(1))
        after.push_back(object.get());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(result.Changed);
    EXPECT_FALSE(result.Redraw);
}

// The text was selected at (12, 34) and then moved to X 80. Undoing geometry after the conversion
// brings the new field back to (12, 34), so the field keeps the geometry remembered at selection.
TEST_F(InputFieldConversionTest, TheReplacementKeepsTheGeometryThatUndoRestores) {
    StringObject& text = AddSelectedObject<StringObject>(u"<Ort>", 12, 34);
    text.X = 80;

    EingabefeldErstellen1Click(context);
    GroessenAenderungZurcknehmenClick(context);

    EXPECT_EQ(GeometryOf(form.Page(1)[0]), (Geometry{12, 34, 40, 6}));
}

TEST_F(InputFieldConversionTest, TextAndPlaceholderNamesFollowTheirRules) {
    EXPECT_EQ(InputFieldNameOfText(u"<Ort>"), u"Ort");
    // One bracket on either side is enough to be treated as a name.
    EXPECT_EQ(InputFieldNameOfText(u"<Klasse"), u"@Klasse");
    EXPECT_EQ(InputFieldNameOfText(u"Klasse>"), u"@Klasse");
    EXPECT_EQ(InputFieldNameOfText(u"<>"), u"");
    EXPECT_EQ(InputFieldNameOfText(u"\r\n"), u"");
    EXPECT_EQ(PlaceholderNameOfField(u"@Klasse"), u"Klasse");
    EXPECT_EQ(PlaceholderNameOfField(u"!Name"), u"!Name");
    // Only one leading "@" is removed, and a "!" prefix is kept as it is.
    EXPECT_EQ(PlaceholderNameOfField(u"@@x"), u"@x");
    EXPECT_EQ(PlaceholderNameOfField(u"@"), u"");
}

} // namespace
} // namespace brimvale
