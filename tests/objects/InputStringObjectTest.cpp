/*
 * Checks the input line object, whose record is a field-name line followed by a plain text-line
 * record, in the current and the version-4 layout. Other tests cover how refreshing fills the
 * content from the host or from a data field named by the field name. They also cover how Assign
 * treats the field name, locking, and entry in Objects().NamedObjects for the object and its
 * clone.
 */
#include "objects/InputStringObject.h"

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

class InputStringObjectTest : public ::testing::Test {
  protected:
    Library library;
    testing::FakeHost host;

    // Searches the shared named-object list for this address; tests use it to see construction add
    // an entry and destruction remove it.
    bool IsNamed(const ObjectRec* object) const {
        const auto& named = Objects().NamedObjects;
        return std::find(named.begin(), named.end(), object) != named.end();
    }
};

// Field name, then content, then the text-line lines. As the first test checks, the "2" is
// StrikeMode and "50.0" is the width.
const std::string Record = Lines({"!Name", "Eingabe", "0.2", "2", "0.2", "-1.0", "", "FALSE", "0.0", "Arial",
                                  "12.0", "0", "0", "10.0", "20.0", "50.0", "5.0", "", "0"});

TEST_F(InputStringObjectTest, TheFieldNameLineComesBeforeTheTextLineRecord) {
    auto [field, next] = ReadRecord<InputStringObject>(11, Record + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(field->Feldname, u"!Name");
    EXPECT_EQ(field->Content, u"Eingabe");
    EXPECT_EQ(field->StrikeMode, 2);
    EXPECT_DOUBLE_EQ(field->Width, 50.0);
    EXPECT_EQ(SaveRecord(*field), Record);
}

TEST_F(InputStringObjectTest, AnOldRecordHasTheFieldNameBeforeTheOldTextLineLayout) {
    // Version 4 has fewer lines between the content and the font name, yet the y of 20 still lands
    // in place.
    auto [field, next] =
        ReadRecord<InputStringObject>(4, Lines({"Ort", "Berlin", "Arial", "12.0", "0", "0", "10.0", "20.0",
                                                "50.0", "5.0", "", "0", "@Seite"}));
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(field->Feldname, u"Ort");
    EXPECT_EQ(field->Content, u"Berlin");
    EXPECT_DOUBLE_EQ(field->Y, 20.0);
}

TEST_F(InputStringObjectTest, ControlCharactersInTheFieldNameAreSavedAsBlanks) {
    InputStringObject field(u"x", u"!Na\tme", 0, 0);
    // The tab is written as a blank; the first nine bytes cover the name, its CRLF and the
    // content's first byte.
    EXPECT_EQ(SaveRecord(field).substr(0, 9), "!Na me\r\nx");
}

struct BindingCase {
    const char* Name;
    std::u16string Feldname;
    std::u16string Expected;
};

class InputStringBinding : public InputStringObjectTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(InputStringBinding, RefreshTakesTheBoundHostValue) {
    // Data field Klasse maps to host expression S.Klasse and template "Note#" maps to "N#"; Frei
    // has no expression.
    Parameters().AddField(u"Schüler", 1, u"Klasse", u"S.Klasse");
    Parameters().AddField(u"Noten", 2, u"Note#", u"N#");
    Parameters().AddField(u"Noten", 2, u"Frei", u"");
    host.Answer("Get", "Name", "Müller");
    host.Answer("Get", "S.Klasse", "5a");
    host.Answer("Get", "N3", "gut");
    // "!" names are asked from the host directly and "@" names through the data field's
    // expression. "@Note3" fills the digit run 3 into "N#" to ask for N3. A missing expression,
    // unknown field, plain name or empty name keeps the typed text, while a value the host lacks
    // yields empty content.
    const BindingCase& c = GetParam();
    InputStringObject field(u"typed", c.Feldname, 0, 0);
    field.RefreshFromData();
    EXPECT_EQ(field.Content, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Names, InputStringBinding,
                         ::testing::Values(BindingCase{"HostValue", u"!Name", u"Müller"},
                                           BindingCase{"HostValueTheHostLacks", u"!Fehlt", u""},
                                           BindingCase{"DataField", u"@Klasse", u"5a"},
                                           BindingCase{"DataFieldByDigitRun", u"@Note3", u"gut"},
                                           BindingCase{"DataFieldWithoutTemplate", u"@Frei", u"typed"},
                                           BindingCase{"UnknownDataField", u"@Unbekannt", u"typed"},
                                           BindingCase{"PlainName", u"Name", u"typed"},
                                           BindingCase{"Unbound", u"", u"typed"}),
                         [](const ::testing::TestParamInfo<BindingCase>& info) {
                             return std::string(info.param.Name);
                         });

TEST_F(InputStringObjectTest, AnUnboundFieldAsksTheHostNothing) {
    InputStringObject field(u"typed", u"@Unbekannt", 0, 0);
    field.RefreshFromData();
    // An unresolved data field sends no request at all.
    EXPECT_TRUE(host.Requests.empty());
}

TEST_F(InputStringObjectTest, AssignTakesTheFieldNameOnlyFromAnotherInputLine) {
    InputStringObject field(u"", u"!Alt", 0, 0);
    StringObject line(u"Text", 4, 5);
    // A plain text line supplies its content but the field name stays; another input line replaces
    // both.
    field.Assign(line);
    EXPECT_EQ(field.Feldname, u"!Alt");
    EXPECT_EQ(field.Content, u"Text");
    InputStringObject other(u"Anderes", u"!Neu", 1, 2);
    field.Assign(other);
    EXPECT_EQ(field.Feldname, u"!Neu");
    EXPECT_EQ(field.Content, u"Anderes");
}

TEST_F(InputStringObjectTest, IsANamedLockableInputObjectAndItsCloneToo) {
    auto field = std::make_unique<InputStringObject>(u"Eingabe", u"!Name", 3, 4);
    EXPECT_TRUE(field->IsInput());
    EXPECT_EQ(field->GetName(), u"!Name");
    EXPECT_EQ(field->FileTag(), "@InputString");
    EXPECT_FALSE(field->IsLocked());
    // Locking follows the shared LockTexts switch rather than a flag of the field.
    Objects().LockTexts = true;
    EXPECT_TRUE(field->IsLocked());
    auto clone = field->Clone();
    EXPECT_EQ(SaveRecord(*clone), SaveRecord(*field));
    EXPECT_TRUE(IsNamed(clone.get()));
    const ObjectRec* address = field.get();
    EXPECT_TRUE(IsNamed(address));
    // Destroying the original removes only its own address; the clone stays registered.
    field.reset();
    EXPECT_FALSE(IsNamed(address));
    EXPECT_TRUE(IsNamed(clone.get()));
}

} // namespace
} // namespace brimvale
