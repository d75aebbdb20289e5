/*
 * Tests for condition strings of the form field, operator and quoted value. ParseCondition splits
 * them, and BuildCondition writes them back in a form ParseCondition reads. EvaluateCondition
 * compares the field's value from the parameter store, or from the host when the store has none.
 * StoreTest supplies the store and a scripted host whose requests are counted.
 */
#include "PlaceholderHost.h"

#include "document/Condition.h"
#include "document/ParameterStore.h"

#include <gtest/gtest.h>

#include <string>

namespace brimvale::testing {
namespace {

using ConditionTest = StoreTest;

struct ParseCase {
    std::u16string Text;
    std::u16string Field;
    std::u16string Operator;
    std::u16string Value;
};

// Prints the condition text as UTF-8, so gtest names a failing parameter by its text.
std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << Utf16ToUtf8(c.Text);
}

class ParseConditionCase : public StoreTest, public ::testing::WithParamInterface<ParseCase> {};

TEST_P(ParseConditionCase, SplitsTheCondition) {
    // Registering Note is what lets the typed "NOTE" come back as "Note". Unregistered names such
    // as Geschlecht are kept exactly as typed.
    Parameters().AddField(u"Noten", 1, u"Note", u"");
    const ParseCase& c = GetParam();
    const ConditionParts parts = ParseCondition(c.Text);
    EXPECT_EQ(parts.Field, c.Field);
    EXPECT_EQ(parts.Operator, c.Operator);
    EXPECT_EQ(parts.Value, c.Value);
}

// One pair of angle brackets and the surrounding whitespace are stripped. Without a quote there is
// neither operator nor value, and an unclosed quote reads to the end. With no spaces, "=" stays in
// the field name. Only the first quoted string counts, and a field and operator may contain
// spaces.
INSTANTIATE_TEST_SUITE_P(Conditions, ParseConditionCase,
                         ::testing::Values(ParseCase{u"Geschlecht = \"w\"", u"Geschlecht", u"=", u"w"},
                                           ParseCase{u"<Note> >= \"3\"", u"Note", u">=", u"3"},
                                           ParseCase{u"NOTE <> \"3\"", u"Note", u"<>", u"3"},
                                           ParseCase{u"\t <Klasse>  <  \"5a\" \r\n", u"Klasse", u"<", u"5a"},
                                           ParseCase{u"", u"", u"", u""}, ParseCase{u"  \t ", u"", u"", u""},
                                           ParseCase{u"Note", u"Note", u"", u""},
                                           ParseCase{u"Note \"3", u"Note", u"", u"3"},
                                           ParseCase{u"Note=\"3\"", u"Note=", u"", u"3"},
                                           ParseCase{u"Note = \"a\" \"b\"", u"Note", u"=", u"a"},
                                           ParseCase{u"Vor Name ist \"x y\"", u"Vor Name", u"ist", u"x y"},
                                           ParseCase{u"<<Note>> = \"\"", u"<Note>", u"=", u""},
                                           ParseCase{u"<> = \"1\"", u"", u"=", u"1"},
                                           ParseCase{u"\"nur Wert\"", u"", u"", u"nur Wert"}));

// The value is cut to 255 characters, whether or not its closing quote is present.
TEST_F(ConditionTest, ParseConditionReadsAtMost255ValueCharacters) {
    const std::u16string value(300, u'x');
    EXPECT_EQ(ParseCondition(u"Note = \"" + value + u"\"").Value, value.substr(0, 255));
    EXPECT_EQ(ParseCondition(u"Note = \"" + value).Value, value.substr(0, 255));
}

TEST_F(ConditionTest, BuildConditionGivesWhatParseConditionReads) {
    EXPECT_EQ(BuildCondition(u"Note", u">=", u"3"), u"Note >= \"3\"");
    // An empty field still yields the leading space, the operator and the quotes.
    EXPECT_EQ(BuildCondition(u"", u"=", u""), u" = \"\"");
    const ConditionParts parts = ParseCondition(BuildCondition(u"Klasse", u"<>", u"5 a"));
    EXPECT_EQ(parts.Field, u"Klasse");
    EXPECT_EQ(parts.Operator, u"<>");
    EXPECT_EQ(parts.Value, u"5 a");
}

struct EvaluateCase {
    std::u16string Condition;
    bool Expected;
};

std::ostream& operator<<(std::ostream& out, const EvaluateCase& c) {
    return out << Utf16ToUtf8(c.Condition);
}

class EvaluateConditionCase : public StoreTest, public ::testing::WithParamInterface<EvaluateCase> {};

TEST_P(EvaluateConditionCase, ComparesTheFieldWithTheValue) {
    auto& store = Parameters();
    // Fixed values for the cases below. Schule.Typ comes only from the host, reached through the
    // "!" form.
    store.SetParameter(u"Zwoelf", u"12");
    store.SetParameter(u"Zwei", u"2");
    store.SetParameter(u"Neun", u"9");
    store.SetParameter(u"Name", u"\u00c4pfel");
    store.SetParameter(u"Klasse", u"5A");
    store.SetParameter(u"Geschlecht", u"w");
    store.SetParameter(u"Klein", u"b");
    host.Values = {{"Schule.Typ", "Gymnasium"}};
    EXPECT_EQ(EvaluateCondition(GetParam().Condition), GetParam().Expected);
}

// An empty condition is true. Both sides numeric compare as numbers, so 12 >= 3, 9 < 10 and 12 =
// "012" hold. "3.0" does not, so "12" >= "3.0" is false. ASCII letters ignore case, while Ä and ä
// stay unequal. "ist" or no operator mean equality, and a missing field equals "" and "0".
INSTANTIATE_TEST_SUITE_P(
    Conditions, EvaluateConditionCase,
    ::testing::Values(EvaluateCase{u"", true}, EvaluateCase{u"   ", true},
                      EvaluateCase{u"Zwoelf >= \"3\"", true}, EvaluateCase{u"Zwei >= \"3\"", false},
                      EvaluateCase{u"<Zwei> < \"3\"", true}, EvaluateCase{u"Neun < \"10\"", true},
                      EvaluateCase{u"Neun > \"10\"", false}, EvaluateCase{u"Zwoelf >= \"3.0\"", false},
                      EvaluateCase{u"Zwoelf = \"012\"", true}, EvaluateCase{u"Name = \"\u00e4pfel\"", false},
                      EvaluateCase{u"Name = \"\u00c4PFEL\"", true}, EvaluateCase{u"Klasse <> \"5a\"", false},
                      EvaluateCase{u"Klasse = \"5a\"", true}, EvaluateCase{u"Klein > \"A\"", true},
                      EvaluateCase{u"Klein <= \"a\"", false}, EvaluateCase{u"Klein > \"b\"", false},
                      EvaluateCase{u"Klein >= \"b\"", true}, EvaluateCase{u"Klein < \"bb\"", true},
                      EvaluateCase{u"Geschlecht ist \"w\"", true},
                      EvaluateCase{u"Geschlecht ist \"m\"", false}, EvaluateCase{u"Geschlecht \"W\"", true},
                      EvaluateCase{u"Fehlt = \"\"", true}, EvaluateCase{u"Fehlt <> \"\"", false},
                      EvaluateCase{u"Fehlt = \"0\"", true}, EvaluateCase{u"Geschlecht|w|1|0 = \"1\"", true},
                      EvaluateCase{u"!Schule.Typ = \"gymnasium\"", true},
                      EvaluateCase{u"Geschlecht = \"w", true}));

TEST_F(ConditionTest, EvaluationAsksTheHostForTemplatesOfFieldsWithoutValue) {
    auto& store = Parameters();
    store.AddField(u"Noten", 1, u"Fach#", u"Schueler.Fach#");
    host.Values = {{"Schueler.Fach2", "4"}};
    EXPECT_TRUE(EvaluateCondition(u"Fach2 >= \"3\""));
    EXPECT_EQ(host.Count("Get"), 1u);
    store.SetParameter(u"Fach2", u"1");
    EXPECT_FALSE(EvaluateCondition(u"Fach2 >= \"3\""));
    EXPECT_EQ(host.Count("Get"), 1u);
}

} // namespace
} // namespace brimvale::testing
