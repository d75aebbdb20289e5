/*
 * Checks the input text object: a field-name line followed by a text block record whose lines run
 * up to "@" and are joined by CRLF into Content. Tests cover byte-identical saving, blanks for
 * control characters in the field name, refreshing through a data field's host expression, Assign,
 * and named-object registration.
 */
#include "objects/InputTextObject.h"

#include "calls/Library.h"
#include "document/ParameterStore.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace brimvale {
namespace {

using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;

class InputTextObjectTest : public ::testing::Test {
  protected:
    Library library;
    testing::FakeHost host;

    bool IsNamed(const ObjectRec* object) const {
        const auto& named = Objects().NamedObjects;
        return std::find(named.begin(), named.end(), object) != named.end();
    }
};

// "@" ends the text lines; the "3" line is Alignment and "40.0" is the height.
const std::string Record =
    Lines({"@Bemerkung", "Erste Zeile", "zweite Zeile", "@", "0.2", "-1.0", "FALSE", "0.0", "FALSE", "Arial",
           "11.0", "2", "3", "10.0", "20.0", "150.0", "40.0", "", "0"});

TEST_F(InputTextObjectTest, TheFieldNameLineComesBeforeTheTextBlockRecord) {
    auto [field, next] = ReadRecord<InputTextObject>(11, Record + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(field->Feldname, u"@Bemerkung");
    EXPECT_EQ(field->Content, u"Erste Zeile\r\nzweite Zeile");
    EXPECT_EQ(field->Alignment, 3);
    EXPECT_DOUBLE_EQ(field->Height, 40.0);
    EXPECT_EQ(SaveRecord(*field), Record);
}

TEST_F(InputTextObjectTest, ControlCharactersInTheFieldNameAreSavedAsBlanks) {
    InputTextObject field(u"x",
                          u"!a\x01"
                          u"b",
                          0, 0);
    EXPECT_EQ(SaveRecord(field).substr(0, 5), "!a b\r");
}

TEST_F(InputTextObjectTest, RefreshTakesTheValueOfTheDataFieldsHostExpression) {
    Parameters().AddField(u"Schüler", 1, u"Bemerkung", u"S.Bemerkung");
    host.Answer("Get", "S.Bemerkung", "fleißig");
    InputTextObject bound(u"typed", u"@Bemerkung", 0, 0);
    bound.RefreshFromData();
    EXPECT_EQ(bound.Content, u"fleißig");
    InputTextObject unbound(u"typed", u"@Anderes", 0, 0);
    unbound.RefreshFromData();
    EXPECT_EQ(unbound.Content, u"typed");
    // Only the bound field asked the host; "@Anderes" matches no data field and keeps its typed
    // text.
    EXPECT_EQ(host.Count("Get"), 1u);
}

TEST_F(InputTextObjectTest, AssignTakesTheFieldNameOnlyFromAnotherInputText) {
    InputTextObject field(u"", u"!Alt", 0, 0);
    TextObject block(u"Block", 4, 5);
    // A plain text block supplies its content, but the field name stays.
    field.Assign(block);
    EXPECT_EQ(field.Feldname, u"!Alt");
    EXPECT_EQ(field.Content, u"Block");
    InputTextObject other(u"Anderes", u"!Neu", 1, 2);
    field.Assign(other);
    EXPECT_EQ(field.Feldname, u"!Neu");
}

TEST_F(InputTextObjectTest, IsANamedInputObjectAndItsCloneToo) {
    auto field = std::make_unique<InputTextObject>(u"Texteingabe", u"!Text", 3, 4);
    EXPECT_TRUE(field->IsInput());
    EXPECT_EQ(field->GetName(), u"!Text");
    EXPECT_EQ(field->FileTag(), "@InputText");
    auto clone = field->Clone();
    EXPECT_EQ(SaveRecord(*clone), SaveRecord(*field));
    const ObjectRec* address = field.get();
    EXPECT_TRUE(IsNamed(address));
    // Destroying the original removes its address from the named list while the clone stays.
    field.reset();
    EXPECT_FALSE(IsNamed(address));
    EXPECT_TRUE(IsNamed(clone.get()));
}

} // namespace
} // namespace brimvale
