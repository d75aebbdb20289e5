/*
 * Tests ZeugnisFormular's database definitions. Each Abfrage runs a "Query" on the host and fills
 * stem1, stem2 and so on from the first cell of each row, after removing the parameters that start
 * with that stem. Each UnterAbfrage replaces "@" with the value of every input parameter and sends
 * it as "DoSQL", storing the answer under the output stem. AuswahlAbfrage runs only when selection
 * is asked for. Clear on the current document removes what those definitions defined.
 */
#include "calls/Library.h"
#include "document/ParameterStore.h"
#include "document/ZeugnisFormular.h"
#include "support/FakeHost.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brimvale {
namespace {

class DatabaseDefinitionsTest : public ::testing::Test {
  protected:
    Library library;
    testing::FakeHost host;
    // The fixture's document is the current one, which matters for Clear. The store is the shared
    // one the document writes into.
    ZeugnisFormular& document = CurrentDocument();
    ParameterStore& store = Parameters();

    // The arguments of the host's "DoSQL" requests in the order they went out.
    std::vector<std::string> SqlRequests() const {
        std::vector<std::string> sql;
        for (const auto& request : host.Requests)
            if (request.Command == "DoSQL") sql.push_back(request.Argument);
        return sql;
    }
};

// Three rows of one text column: S1 to S3.
constexpr const char* ThreeRows = "3\x01"
                                  "1\x01"
                                  "1\x01"
                                  "a\x01"
                                  "b\x01"
                                  "c";

TEST_F(DatabaseDefinitionsTest, AQueryVariableReplacesEveryParameterOfItsStem) {
    // S4 and Schule start with the stem S, so the query removes them. "sonst" does not start with
    // it, because the case counts.
    store.SetParameter(u"S4", u"alt");
    store.SetParameter(u"Schule", u"Gymnasium");
    store.SetParameter(u"sonst", u"bleibt"); // the stem compares the case
    host.Answer("Query", "SELECT s FROM t", ThreeRows);
    document.Abfragen = {{u"SELECT s FROM t", u"S"}};

    document.EvaluateDatabaseDefinitions(false);

    EXPECT_EQ(store.GetParameter(u"S1"), u"a");
    EXPECT_EQ(store.GetParameter(u"S2"), u"b");
    EXPECT_EQ(store.GetParameter(u"S3"), u"c");
    ASSERT_NE(store.FindField(u"S#"), nullptr);
    // Besides one parameter per row, the stem gets a "#" entry with an empty value.
    EXPECT_EQ(store.GetParameter(u"S#"), u"");
    EXPECT_EQ(store.FindField(u"S4"), nullptr);
    EXPECT_EQ(store.FindField(u"Schule"), nullptr);
    EXPECT_EQ(store.GetParameter(u"sonst"), u"bleibt");
}

// No answer is scripted for this query. The stem's old parameters are still removed and S# is
// still added, after a single Query request.
TEST_F(DatabaseDefinitionsTest, AFailingQueryLeavesItsParametersRemoved) {
    store.SetParameter(u"S1", u"alt");
    document.Abfragen = {{u"SELECT kaputt", u"S"}};

    document.EvaluateDatabaseDefinitions(false);

    EXPECT_EQ(store.FindField(u"S1"), nullptr);
    ASSERT_NE(store.FindField(u"S#"), nullptr);
    EXPECT_EQ(host.Count("Query"), 1u);
}

TEST_F(DatabaseDefinitionsTest, RowsWithoutAFirstCellDefineNothing) {
    // Two rows declared, no columns; then three rows declared, one arrived.
    host.Answer("Query", "SELECT",
                "2\x01"
                "0");
    host.Answer("Query", "SELECT t",
                "3\x01"
                "1\x01"
                "1\x01"
                "a");
    // L declares rows but no first cells, so it defines nothing. T defines only T1, from the one
    // row that arrived.
    document.Abfragen = {{u"SELECT", u"L"}, {u"SELECT t", u"T"}};

    document.EvaluateDatabaseDefinitions(false);

    EXPECT_EQ(store.FindField(u"L1"), nullptr);
    EXPECT_EQ(store.GetParameter(u"T1"), u"a");
    EXPECT_EQ(store.FindField(u"T2"), nullptr);
}

// The inputs S1 to S3 are visited newest first, S3 down to S1, and S# last with an empty value.
// N9, an old parameter under the output stem, is removed.
TEST_F(DatabaseDefinitionsTest, ASubQueryDerivesOneParameterPerInputNewestFirst) {
    host.Answer("Query", "SELECT s FROM t", ThreeRows);
    host.Answer("DoSQL", "SELECT note FROM t WHERE id='a'", "1");
    host.Answer("DoSQL", "SELECT note FROM t WHERE id='b'", "2");
    host.Answer("DoSQL", "SELECT note FROM t WHERE id='c'", "3");
    // S# is visited too; its answer does not survive.
    host.Answer("DoSQL", "SELECT note FROM t WHERE id=''", "leer");
    store.SetParameter(u"N9", u"alt");
    document.Abfragen = {{u"SELECT s FROM t", u"S"}};
    document.UnterAbfragen = {{u"SELECT note FROM t WHERE id='@'", u"S", u"N"}};

    document.EvaluateDatabaseDefinitions(false);

    EXPECT_EQ(store.GetParameter(u"N1"), u"1");
    EXPECT_EQ(store.GetParameter(u"N2"), u"2");
    EXPECT_EQ(store.GetParameter(u"N3"), u"3");
    ASSERT_NE(store.FindField(u"N#"), nullptr);
    EXPECT_EQ(store.GetParameter(u"N#"), u"");
    EXPECT_EQ(store.FindField(u"N9"), nullptr);
    const std::vector<std::string> expected = {
        "SELECT note FROM t WHERE id='c'", "SELECT note FROM t WHERE id='b'",
        "SELECT note FROM t WHERE id='a'", "SELECT note FROM t WHERE id=''"};
    // The order shows the visiting order: c, b, a, then the empty value of S#.
    EXPECT_EQ(SqlRequests(), expected);
}

// A new or another form does not inherit the parameters the last one's definitions defined; the
// host's own fields stay, and clearing a document that is not the current one touches nothing.
TEST_F(DatabaseDefinitionsTest, ClearingTheCurrentDocumentForgetsWhatItsDefinitionsDefined) {
    host.Answer("Query", "SELECT s FROM t", ThreeRows);
    host.Answer("DoSQL", "SELECT n FROM t WHERE id='a'", "1");
    // Lehrer starts with neither S nor N, so the definitions' removals and Clear both leave it.
    store.AddField(u"Klasse", 1, u"Lehrer", u""); // starts with neither stem
    store.SetParameter(u"Klasse", u"5a");
    document.Abfragen = {{u"SELECT s FROM t", u"S"}};
    document.UnterAbfragen = {{u"SELECT n FROM t WHERE id='@'", u"S", u"N"}};
    document.EvaluateDatabaseDefinitions(false);
    ASSERT_EQ(store.GetParameter(u"N1"), u"1");

    // This document has the same definitions but is not the current one, so its Clear leaves S2 in
    // the store.
    ZeugnisFormular other;
    other.Abfragen = document.Abfragen;
    other.UnterAbfragen = document.UnterAbfragen;
    other.Clear();
    EXPECT_EQ(store.GetParameter(u"S2"), u"b");

    // Clearing the current document removes every S and N parameter, including the # entries, and
    // empties its Abfragen.
    document.Clear();
    for (const char16_t* gone : {u"S1", u"S3", u"S#", u"N1", u"N#"})
        EXPECT_EQ(store.FindField(gone), nullptr) << Utf16ToUtf8(gone);
    EXPECT_NE(store.FindField(u"Lehrer"), nullptr);
    EXPECT_EQ(store.GetParameter(u"Klasse"), u"5a");
    EXPECT_TRUE(document.Abfragen.empty());
}

TEST_F(DatabaseDefinitionsTest, ASubQueryReadsEachValueWhenItVisitsTheParameter) {
    // "aB1" does not start with the output stem "ab" (the case counts), so it stays; setting
    // "ab1" for the input "a1" changes it (store names ignore the case) before it is visited.
    store.SetParameter(u"aB1", u"alt");
    store.SetParameter(u"a1", u"x");
    host.Answer("DoSQL", "Q x", "neu");
    document.UnterAbfragen = {{u"Q @", u"a", u"ab"}};

    document.EvaluateDatabaseDefinitions(false);

    // "Q neu" is the request for ab1, which starts with the input stem "a" and is read after the
    // first answer overwrote it.
    const std::vector<std::string> expected = {"Q x", "Q neu"};
    EXPECT_EQ(SqlRequests(), expected);
}

// With empty stems the queries remove no parameter. The sub-query sends no DoSQL at all, so Name
// keeps its value and its group, and Datum is still found.
TEST_F(DatabaseDefinitionsTest, EmptyStemsRemoveNothing) {
    store.AddField(u"Schüler", 1, u"Name", u"");
    store.SetParameter(u"Name", u"Anna");
    document.Abfragen = {{u"SELECT 1", u""}};
    document.UnterAbfragen = {{u"SELECT '@'", u"", u""}};
    host.Answer("DoSQL", "SELECT 'Anna'", "anders");

    document.EvaluateDatabaseDefinitions(false);

    EXPECT_EQ(host.Count("DoSQL"), 0u);
    EXPECT_EQ(store.GetParameter(u"Name"), u"Anna");
    EXPECT_EQ(store.FieldGroupNo(u"Name"), 1);
    EXPECT_NE(store.FindField(u"Datum"), nullptr);
}

// Without selection, AuswahlAbfrage is neither sent nor given a PageDef. With selection, its
// answer "7" becomes PageDef.
TEST_F(DatabaseDefinitionsTest, TheSelectionQueryIsAskedOnlyWithSelection) {
    host.Answer("DoSQL", "SELECT id FROM schueler", "7");
    document.AuswahlAbfrage = u"SELECT id FROM schueler";

    document.EvaluateDatabaseDefinitions(false);
    EXPECT_EQ(host.Count("DoSQL"), 0u);
    EXPECT_EQ(store.FindField(u"PageDef"), nullptr);

    document.EvaluateDatabaseDefinitions(true);
    EXPECT_EQ(store.GetParameter(u"PageDef"), u"7");
}

} // namespace
} // namespace brimvale
