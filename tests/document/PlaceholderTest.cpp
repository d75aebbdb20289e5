/*
 * Tests the placeholder text functions. They cover expanding "<name|compare|then|else@format>"
 * bodies from the store or through host "Get" when the body starts with "!", and running "{query}"
 * text through host "DoSQL" with a cache. They also cover collecting placeholders into a
 * StringHash, checking a text for the first wrong placeholder, and sending the placeholder info.
 * The store is filled with SetParameter or AddField, and the host's recorded requests show which
 * calls reached it and in what order.
 */
#include "PlaceholderHost.h"

#include "document/DumpHashItem.h"
#include "document/ParameterStore.h"
#include "document/Placeholders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brimvale::testing {
namespace {

using PlaceholderTest = StoreTest;

struct TextCase {
    std::u16string Text;
    std::u16string Expected;
};

// Prints the input text, converted to UTF-8, so a failing case is named by its input.
std::ostream& operator<<(std::ostream& out, const TextCase& c) {
    return out << Utf16ToUtf8(c.Text);
}

// Values every expansion case sees.
void FillStore() {
    auto& store = Parameters();
    store.SetParameter(u"Name", u"Anna");
    store.SetParameter(u"Note", u"");
    store.SetParameter(u"Geschlecht", u"w");
    store.SetParameter(u"Bemerkung", u"");
    store.SetParameter(u"Umlaut", u"\u00e4");
    // A key containing '|', reachable only as "a\|b" inside a placeholder.
    store.SetParameter(u"a|b", u"Pipe");
    // These values contain placeholder and query markup, to show that values are not expanded
    // again.
    store.SetParameter(u"Spitz", u"<Name>");
    store.SetParameter(u"Klammer", u"{SELECT 1}");
}

class ExpandCase : public StoreTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ExpandCase, ExpandsPlaceholders) {
    FillStore();
    EXPECT_EQ(ExpandPlaceholders(GetParam().Text), GetParam().Expected);
}

// Bodies that are empty or start with a digit, '#', a quote or a space stay as text. The innermost
// pair counts ("<<Name>>" gives "<Anna>"), an unknown name gives "", and text after '@' is
// dropped. Comparison ignores the case of A to Z only ("anna" matches, "Ä" does not). "||x" gives
// x only for an empty value, and "|~|" tests for emptiness. "\|" is a literal pipe, so "w\|m" is
// compared as one value.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, ExpandCase,
    ::testing::Values(
        TextCase{u"Hallo <Name>!", u"Hallo Anna!"}, TextCase{u"<Name><Name>", u"AnnaAnna"},
        TextCase{u"3 < 4", u"3 < 4"}, TextCase{u"a <= b", u"a <= b"}, TextCase{u"a <= b>", u"a <= b>"},
        TextCase{u"<1>", u"<1>"}, TextCase{u"<#1>", u"<#1>"}, TextCase{u"<'x'>", u"<'x'>"},
        TextCase{u"< Name>", u"< Name>"}, TextCase{u"<>", u"<>"}, TextCase{u"<<Name>>", u"<Anna>"},
        TextCase{u"<Name", u"<Name"}, TextCase{u"Name>", u"Name>"}, TextCase{u"<Name>>", u"Anna>"},
        TextCase{u"x<Unbekannt>y", u"xy"}, TextCase{u"<Name@dd.mm.>", u"Anna"},
        // The ">" of "<>" does not end a placeholder, so the body runs on to the next ">".
        TextCase{u"<Name<>x>", u""}, TextCase{u"<Name <>", u"<Name <>"},
        // Values are not scanned again.
        TextCase{u"<Spitz>", u"<Name>"}, TextCase{u"<Klammer>", u"{SELECT 1}"},
        TextCase{u"<Note||keine>", u"keine"}, TextCase{u"<Name||keine>", u"Anna"},
        TextCase{u"<Geschlecht|w|Sch\u00fclerin|Sch\u00fcler>", u"Sch\u00fclerin"},
        TextCase{u"<Geschlecht|W|Sch\u00fclerin|Sch\u00fcler>", u"Sch\u00fclerin"},
        TextCase{u"<Geschlecht|m|Sch\u00fcler|Sch\u00fclerin>", u"Sch\u00fclerin"},
        TextCase{u"<Bemerkung|~|---|>", u"---"}, TextCase{u"<Name|~|---|>", u""},
        TextCase{u"<Bemerkung|~|leer|voll>", u"leer"}, TextCase{u"<Name|~|leer|voll>", u"voll"},
        TextCase{u"<Bemerkung|~|leer>", u"leer"}, TextCase{u"<Name|~|leer>", u""},
        TextCase{u"<Bemerkung|ohne>", u"ohne"}, TextCase{u"<Name|ohne>", u"Anna"},
        TextCase{u"<Name|anna|ja|nein@fmt|x>", u"ja"}, TextCase{u"<Umlaut|\u00c4|gleich|anders>", u"anders"},
        TextCase{u"<a\\|b>", u"Pipe"}, TextCase{u"<a|b>", u"b"}, TextCase{u"<Geschlecht|w|x\\|y|z>", u"x|y"},
        TextCase{u"<Geschlecht|m|x|y\\|z>", u"y|z"}, TextCase{u"<Geschlecht|w\\|m|ja|nein>", u"nein"},
        TextCase{u"<Note|\\||ja|nein>", u"nein"}));

// The text after "!" goes to "Get" with "\|" unescaped and the comparison and format parts
// removed, and a failed request gives "". The empty body sends nothing, so five calls make four
// requests.
TEST_F(PlaceholderTest, ResolvesHostExpressionsThroughGet) {
    host.Values = {{"Schule.Name", "Gymnasium"}, {"a|b", "Pipe"}};
    EXPECT_EQ(ResolvePlaceholder(u"!Schule.Name"), u"Gymnasium");
    EXPECT_EQ(ResolvePlaceholder(u"!Schule.Name|Gymnasium|ja|nein@x"), u"ja");
    EXPECT_EQ(ResolvePlaceholder(u"!a\\|b"), u"Pipe");
    EXPECT_EQ(ResolvePlaceholder(u"!Unbekannt"), u"") << "a failed request leaves no earlier answer";
    EXPECT_EQ(ResolvePlaceholder(u""), u"");
    std::vector<std::string> arguments;
    for (const auto& request : host.Requests)
        arguments.push_back(request.Argument);
    EXPECT_EQ(arguments, (std::vector<std::string>{"Schule.Name", "Schule.Name", "a|b", "Unbekannt"}));
    EXPECT_EQ(host.Count("Get"), 4u);
}

// The requests arrive as "Dann" then "Erst", which shows the text is scanned from the end.
TEST_F(PlaceholderTest, ExpandsFromTheEndToTheStart) {
    host.Values = {{"Erst", "1"}, {"Dann", "2"}};
    EXPECT_EQ(ExpandPlaceholders(u"<!Erst>, <!Dann>"), u"1, 2");
    ASSERT_EQ(host.Requests.size(), 2u);
    EXPECT_EQ(host.Requests[0].Argument, "Dann");
    EXPECT_EQ(host.Requests[1].Argument, "Erst");
}

TEST_F(PlaceholderTest, TemplatesAskTheHostUntilAValueIsSet) {
    auto& store = Parameters();
    host.Values = {{"Fach3", "Mathe"}};
    store.AddField(u"Noten", 1, u"Fach#", u"Fach#");
    EXPECT_EQ(ExpandPlaceholders(u"<Fach3>"), u"Mathe");
    EXPECT_EQ(host.Count("Get"), 1u);
    EXPECT_EQ(host.Requests[0].Argument, "Fach3");
    store.SetParameter(u"Fach3", u"Deutsch");
    EXPECT_EQ(ExpandPlaceholders(u"<Fach3>"), u"Deutsch");
    EXPECT_EQ(host.Count("Get"), 1u);
}

// Answers are cached by query text, ignoring the case of A to Z, so three expansions make one
// "DoSQL". NewQueryCache forgets them, so the same query asks again.
TEST_F(PlaceholderTest, InlineQueriesAskTheHostOncePerQuery) {
    host.Answers = {{"SELECT 1", "eins"}};
    EXPECT_EQ(ExpandText(u"Wert: {SELECT 1}"), u"Wert: eins");
    EXPECT_EQ(ExpandText(u"Wert: {SELECT 1}"), u"Wert: eins");
    EXPECT_EQ(ExpandQueries(u"{select 1}"), u"eins") << "the case of A to Z does not count";
    EXPECT_EQ(host.Count("DoSQL"), 1u);
    Parameters().NewQueryCache();
    EXPECT_EQ(ExpandQueries(u"{SELECT 1}"), u"eins");
    EXPECT_EQ(host.Count("DoSQL"), 2u);
}

// Each failed query asks again, since a failure is not cached, and its place takes the host's
// FailureText, even when that is empty.
TEST_F(PlaceholderTest, FailedQueriesInsertTheHostsTextAndAreNotCached) {
    host.FailureText = "Fehler";
    EXPECT_EQ(ExpandQueries(u"[{SELECT x}]"), u"[Fehler]");
    host.FailureText.clear();
    EXPECT_EQ(ExpandQueries(u"[{SELECT x}]"), u"[]");
    EXPECT_EQ(host.Count("DoSQL"), 2u);
    const HostAnswer answer = RunCachedQuery(u"SELECT x");
    EXPECT_FALSE(answer.Ok);
    EXPECT_EQ(answer.Text, u"");
}

// Placeholders inside a query are expanded before it is sent and cached. RunCachedQuery expands
// its text the same way, so "select '<Name>'" finds the cached answer without another "DoSQL".
TEST_F(PlaceholderTest, QueriesExpandTheirPlaceholdersFirst) {
    Parameters().SetParameter(u"Name", u"Anna");
    Parameters().SetParameter(u"Abfrage", u"{SELECT 2}");
    host.Answers = {{"SELECT 'Anna'", "7"}, {"SELECT 2", "zwei"}};
    EXPECT_EQ(ExpandQueries(u"{SELECT '<Name>'}"), u"7");
    const HostAnswer answer = RunCachedQuery(u"select '<Name>'");
    EXPECT_TRUE(answer.Ok);
    EXPECT_EQ(answer.Text, u"7");
    EXPECT_EQ(host.Count("DoSQL"), 1u);
    // Values of placeholders may hold queries: the text's placeholders are expanded before them.
    EXPECT_EQ(ExpandText(u"<Abfrage>"), u"zwei");
}

// "{a{b}c}" runs only "b" and leaves the outer braces as text. "{}" runs the empty query, and a
// "{" with no closing brace after it, or a "}" before any "{", stays.
TEST_F(PlaceholderTest, QueryBracesPairWithTheNearestClosingBrace) {
    host.Answers = {{"b", "B"}, {"", "leer"}};
    EXPECT_EQ(ExpandQueries(u"{a{b}c}"), u"{aBc}");
    EXPECT_EQ(ExpandQueries(u"{}x{"), u"leerx{");
    EXPECT_EQ(ExpandQueries(u"}{"), u"}{");
}

// dynamic_cast gives null for any item that is not a DumpHashItem.
std::vector<const DumpHashItem*> Entries(const StringHash& collection) {
    std::vector<const DumpHashItem*> entries;
    for (const auto& item : collection.Items())
        entries.push_back(dynamic_cast<const DumpHashItem*>(item.get()));
    return entries;
}

TEST_F(PlaceholderTest, CollectsPlaceholdersWithTheirFormats) {
    const std::u16string text = u"<Name> <!Schule> <Note|1|a|b@0.0> <NAME@gross> 3 < 4 <1> <@nur>";
    StringHash plain;
    // With these arguments, "!" bodies are skipped and keys are cut at the first pipe. "<Name>"
    // and "<NAME@gross>" merge into one entry that keeps the spelling met first from the end.
    // "<1>" and "<@nur>" add nothing.
    CollectTextPlaceholders(plain, text, 5, -1, false, true);
    auto entries = Entries(plain);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Key, u"NAME") << "collected from the end";
    EXPECT_EQ(entries[0]->Format, u"gross");
    EXPECT_EQ(entries[1]->Key, u"Note");
    EXPECT_EQ(entries[1]->Format, u"0.0");
    EXPECT_EQ(entries[1]->Limit1, 5);
    EXPECT_EQ(entries[1]->Limit2, -1);

    StringHash full;
    // With the flags swapped, "!Schule" is collected and "Note|1|a|b" keeps its comparison parts.
    // Collecting never asks the host.
    CollectTextPlaceholders(full, text, -1, -1, true, false);
    entries = Entries(full);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[1]->Key, u"Note|1|a|b");
    EXPECT_EQ(entries[2]->Key, u"!Schule");
    EXPECT_EQ(host.Requests.size(), 0u);
}

// The cut happens at the first unescaped pipe, and the key keeps the backslash of "\|".
TEST_F(PlaceholderTest, StrippingKeepsEscapedPipesInTheName) {
    StringHash collection;
    CollectTextPlaceholders(collection, u"<a\\|b|x|y>", -1, -1, false, true);
    ASSERT_EQ(collection.size(), 1u);
    EXPECT_EQ(collection.Items()[0]->Key, u"a\\|b");
}

// Keys merge ignoring case, keeping the first spelling and the first format. Limit1 goes 10, then
// 5; 0 and 7 leave it at 5. Limit2 starts at -1 and stays -1 through 20, 3 and -4. Blank and empty
// names add nothing.
TEST_F(PlaceholderTest, RepeatedPlaceholdersKeepTheSmallestPositiveLimits) {
    StringHash collection;
    AddPlaceholder(collection, u"Name", u"erst", 10, -1);
    AddPlaceholder(collection, u"name", u"dann", 5, 20);
    AddPlaceholder(collection, u"NAME", u"", 0, 3);
    AddPlaceholder(collection, u"Name", u"", 7, -4);
    AddPlaceholder(collection, u"   ", u"", 1, 1);
    AddPlaceholder(collection, u"", u"", 1, 1);
    ASSERT_EQ(collection.size(), 1u);
    const auto* entry = dynamic_cast<const DumpHashItem*>(collection.Items()[0].get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->Key, u"Name");
    EXPECT_EQ(entry->Format, u"erst");
    EXPECT_EQ(entry->Limit1, 5);
    EXPECT_EQ(entry->Limit2, -1);

    // Between positive limits the smaller wins: Limit1 stays 8 against 9, and Limit2 drops from 8
    // to 3.
    AddPlaceholder(collection, u"Zahl", u"", 8, 8);
    AddPlaceholder(collection, u"Zahl", u"", 9, 3);
    const auto* number = collection.FindAs<DumpHashItem>(u"Zahl");
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Limit1, 8);
    EXPECT_EQ(number->Limit2, 3);
}

class CheckCase : public StoreTest, public ::testing::WithParamInterface<TextCase> {};

// CheckText returns "" when the text passes, or one message for the first wrong placeholder,
// checked against these fields and the host's "Check" and "DoSQL" answers.
TEST_P(CheckCase, ChecksPlaceholders) {
    auto& store = Parameters();
    store.AddField(u"Sch\u00fcler", 1, u"Name", u"");
    store.AddField(u"Noten", 2, u"Note#", u"");
    store.AddField(u"", 3, u"a|b", u"");
    host.ValidExpressions = {"Schule.Name", "a|b"};
    host.Answers = {{"SELECT 1", "1"}};
    EXPECT_EQ(CheckText(GetParam().Text), GetParam().Expected);
}

std::u16string Wrong(std::u16string_view body) {
    return u"Fehlerhafter Platzhalter: \"" + std::u16string(body) + u"\"";
}

// "+" bodies, digit-run names and unknown formats pass. "!" bodies are checked with "Check" and
// reported without the "!". Of three wrong bodies, "Auch" is reported, the last one in the text.
// Unlike expansion, "<1>" and the empty name of "<@fmt>" are reported, and "<Name <Name>" reports
// the whole text from the first "<".
INSTANTIATE_TEST_SUITE_P(
    Placeholders, CheckCase,
    ::testing::Values(TextCase{u"", u""}, TextCase{u" \t\r\n", u""}, TextCase{u"Hallo <Name>", u""},
                      TextCase{u"Hallo <Unbekannt>", Wrong(u"Unbekannt")}, TextCase{u"<+frei>", u""},
                      TextCase{u"<+>", u""}, TextCase{u"<Note12|1|gut@0>", u""},
                      TextCase{u"<name@Unbekannt>", u""}, TextCase{u"<a\\|b>", u""},
                      TextCase{u"<!a\\|b>", u""}, TextCase{u"<!Schule.Name|x|y>", u""},
                      TextCase{u"<!Schule.Ort>", Wrong(u"Schule.Ort")}, TextCase{u"3 < 4 > 2", u""},
                      TextCase{u"<>", u""}, TextCase{u"< Name>", u""},
                      TextCase{u"<Name> <Falsch> <Auch>", Wrong(u"Auch")},
                      // Every ">" counts, also where the expansion would not see a placeholder.
                      TextCase{u"<1>", Wrong(u"1")}, TextCase{u"<Name <Name>", Wrong(u"Name <Name")},
                      TextCase{u"<@fmt>", Wrong(u"")}, TextCase{u"<Name> {SELECT 1}", u""}));

// Placeholders are checked before any query runs, so no "DoSQL" is sent.
TEST_F(PlaceholderTest, CheckStopsAtTheFirstWrongPlaceholderBeforeAnyQuery) {
    EXPECT_EQ(CheckText(u"{SELECT 1} <Unbekannt>"), Wrong(u"Unbekannt"));
    EXPECT_EQ(host.Count("DoSQL"), 0u);
}

// The failed "SELECT x" is reported through DatabaseErrorText, while "SELECT 1" is answered and
// cached, so the recheck sends no new "DoSQL".
TEST_F(PlaceholderTest, CheckReportsTheDatabaseErrorOfAFailedQuery) {
    host.Answers = {{"SELECT 1", "1"}};
    Parameters().DatabaseErrorText = u"Tabelle fehlt";
    EXPECT_EQ(CheckText(u"{SELECT x} {SELECT 1}"), u"Tabelle fehlt");
    EXPECT_EQ(host.Count("DoSQL"), 2u);
    EXPECT_EQ(CheckText(u"{SELECT 1}"), u"");
    EXPECT_EQ(host.Count("DoSQL"), 2u) << "the answer was cached";
}

// Without a database error text, the message quotes the query with its placeholders expanded:
// "SELECT 7".
TEST_F(PlaceholderTest, CheckDoesNotPassAFailedQueryWithoutDatabaseErrorText) {
    Parameters().SetParameter(u"Id", u"7");
    EXPECT_EQ(CheckText(u"{SELECT <Id>}"), u"Fehlerhafte Datenbankabfrage: \"SELECT 7\"");
}

// 50000 repeats of each opening must finish. Only the last "<+>" or "<a|>" forms a placeholder:
// "<+>" expands to nothing and "<a|>" to "1". Only the last "{" pairs with the closing brace, so
// the first brace is consumed, and the collection holds just "a".
TEST_F(PlaceholderTest, LongTextsOfOpeningCharactersFinish) {
    Parameters().SetParameter(u"a", u"1");
    std::u16string plus;
    std::u16string pipes;
    std::u16string braces;
    for (int i = 0; i < 50000; ++i) {
        plus += u"<+";
        pipes += u"<a|";
        braces += u"{";
    }
    EXPECT_EQ(CheckText(plus + u">"), u"");
    EXPECT_EQ(ExpandText(plus + u">"), plus.substr(0, plus.size() - 2));
    EXPECT_EQ(CheckText(pipes + u">"), u"");
    EXPECT_EQ(ExpandText(pipes + u">"), pipes.substr(0, pipes.size() - 3) + u"1");
    host.Answers = {{"", "leer"}};
    EXPECT_EQ(ExpandText(braces + u"}"), braces.substr(1) + u"leer");
    StringHash collection;
    CollectTextPlaceholders(collection, pipes + u">", -1, -1, true, true);
    ASSERT_EQ(collection.size(), 1u);
    EXPECT_EQ(collection.Items()[0]->Key, u"a");
}

// "DefineBasic" is sent only when the text made from the host info and the form options, joined by
// ';', changes. So the repeated "Form" and the final empty host info send nothing.
TEST_F(PlaceholderTest, PlaceholderInfoIsReportedWhenItChanges) {
    SetHostPlaceholderInfo(u"Host");
    SetFormPlaceholderOptions(u"Form");
    SetFormPlaceholderOptions(u"Form");
    SetHostPlaceholderInfo(u"");
    SetFormPlaceholderOptions(u"");
    SetHostPlaceholderInfo(u"");
    std::vector<std::string> sent;
    for (const auto& request : host.Requests) {
        EXPECT_EQ(request.Command, "DefineBasic");
        sent.push_back(request.Argument);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"Host", "Host;Form", "Form", ""}));
    EXPECT_EQ(Parameters().HostPlaceholderInfo, u"");
    EXPECT_EQ(Parameters().FormPlaceholderOptions, u"");
}

} // namespace
} // namespace brimvale::testing
