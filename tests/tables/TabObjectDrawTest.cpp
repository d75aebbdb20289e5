/*
 * Checks how TabObject turns row and column conditions into database queries, draws their answers,
 * publishes them as parameters, derives conditions from distinct values and validates itself. The
 * fixture's host answers "DoSQL" and "Query" requests only when the command and argument match
 * exactly. CountQuery and TextColumn build those exact texts, so any drift in the generated SQL
 * leaves a cell unanswered. AnswerCrossTable makes every answer name its own conditions, so the
 * drawn text shows which query filled which cell. host.Count and Sent check how many queries ran,
 * and which ones.
 */
#include "document/ParameterStore.h"
#include "objects/TabObject.h"
#include "tables/TableTesting.h"
#include "text/Unicode.h"

#include <string>
#include <vector>

namespace brimvale {
namespace {

using testing::Dev;
using testing::Lines;
using testing::TextAt;

// "SELECT COUNT(*) FROM schueler WHERE 1=1" with the given conditions joined by " AND ".
std::string CountQuery(const std::vector<std::string>& conditions,
                       const std::string& expression = "COUNT(*)") {
    // CountQuery({"a", "b"}) gives "SELECT COUNT(*) FROM schueler WHERE 1=1 AND a AND b". With no
    // conditions the query ends at "1=1", which is the grand-total query.
    std::string query = "SELECT " + expression + " FROM schueler WHERE 1=1";
    for (const auto& condition : conditions)
        query += " AND " + condition;
    return query;
}

// A "Query" answer of one text column.
std::string TextColumn(const std::vector<std::string>& values) {
    // The fields are joined by \x01: the number of values, then "1" twice, then each value. For
    // example {"5a", "5b"} gives "2\x011\x011\x015a\x015b".
    std::string answer = std::to_string(values.size()) + "\x01" + "1\x01" + "1";
    for (const auto& value : values)
        answer += "\x01" + value;
    return answer;
}

class TabObjectDrawTest : public testing::TableTest {
  protected:
    // Two hand-written rows by sex and three columns by class; with both totals every cell is
    // 25.4 mm (72 points) wide and 12.7 mm (36 points) high.
    static void CrossTable(TabObject& table) {
        table.Tabelle = u"schueler";
        table.Zeilenzahl = 2;
        table.SpaltenZahl = 3;
        table.Zeilen[0] = u"geschlecht='w'";
        table.Zeilen[1] = u"geschlecht='m'";
        table.Spalten[0] = u"klasse='5a'";
        table.Spalten[1] = u"klasse='5b'";
        table.Spalten[2] = u"klasse='5c'";
        table.ZeilenGesamtsumme = true;
        table.SpaltenGesamtsumme = true;
        table.Width = 101.6;
        table.Height = 38.1;
    }

    // Every cell, total and grand total of CrossTable answers its conditions' short names:
    // "w5a" for the first row and column, "w" for its row total, "5a" for its column total,
    // "alle" for the grand total.
    void AnswerCrossTable() {
        const std::vector<std::pair<std::string, std::string>> rows = {{"geschlecht='w'", "w"},
                                                                       {"geschlecht='m'", "m"}};
        const std::vector<std::pair<std::string, std::string>> columns = {
            {"klasse='5a'", "5a"}, {"klasse='5b'", "5b"}, {"klasse='5c'", "5c"}};
        // This answers 6 cell queries, 2 row totals, 3 column totals and 1 grand total, 12 in all.
        // That matches the count expected when printing with both totals.
        for (const auto& [rowCondition, row] : rows) {
            for (const auto& [columnCondition, column] : columns)
                host.Answer("DoSQL", CountQuery({rowCondition, columnCondition}), row + column);
            host.Answer("DoSQL", CountQuery({rowCondition}), row);
        }
        for (const auto& [columnCondition, column] : columns)
            host.Answer("DoSQL", CountQuery({columnCondition}), column);
        host.Answer("DoSQL", CountQuery({}), "alle");
    }
};

TEST_F(TabObjectDrawTest, ANewTableInTheDesignerShowsOneXWithoutAskingTheDatabase) {
    TabObject table(25.4, 50.8);
    EXPECT_EQ(Draw(table), (Lines{TextAt("X", 72, 144)}));
    EXPECT_TRUE(host.Requests.empty());
}

TEST_F(TabObjectDrawTest, BothTotalsPrintThreeRowsOfFourCellsAtTheirTopLeftCorners) {
    AnswerCrossTable();
    TabObject table(25.4, 50.8);
    CrossTable(table);
    Objects().OutputMode = OutputPrinting;
    // Columns are 72 points apart starting at 72+10 = 82, so 82, 154, 226 and 298. Rows are 36
    // apart starting at 144+20 = 164, so 164, 200 and 236.
    EXPECT_EQ(Draw(table, 10, 20), (Lines{
                                       TextAt("w5a", 82, 164),
                                       TextAt("w5b", 154, 164),
                                       TextAt("w5c", 226, 164),
                                       TextAt("w", 298, 164), // the extra column holds row totals
                                       TextAt("m5a", 82, 200),
                                       TextAt("m5b", 154, 200),
                                       TextAt("m5c", 226, 200),
                                       TextAt("m", 298, 200),
                                       TextAt("5a", 82, 236), // the extra row holds column totals
                                       TextAt("5b", 154, 236),
                                       TextAt("5c", 226, 236),
                                       TextAt("alle", 298, 236),
                                   }));
    // Each of the 12 drawn cells sends exactly one query, and nothing is cached between cells.
    EXPECT_EQ(host.Count("DoSQL"), 12u);
}

TEST_F(TabObjectDrawTest, PreviewQueriesTheCellsAndTheDesignerShowsX) {
    AnswerCrossTable();
    TabObject table(25.4, 50.8);
    CrossTable(table);
    table.ZeilenGesamtsumme = table.SpaltenGesamtsumme = false;
    table.Zeilenzahl = 1;
    table.SpaltenZahl = 1;
    table.Width = table.Height = 25.4;
    Objects().OutputMode = OutputPreview;
    EXPECT_EQ(Draw(table), (Lines{TextAt("w5a", 72, 144)}));
    Objects().OutputMode = OutputDesigner;
    EXPECT_EQ(Draw(table), (Lines{TextAt("X", 72, 144)}));
    // Only the preview sent a query; the designer's X needed none.
    EXPECT_EQ(host.Count("DoSQL"), 1u);
}

TEST_F(TabObjectDrawTest, PublishingSetsEveryCellColumnByColumnWithTheTotalsPairedTheOtherWayRound) {
    AnswerCrossTable();
    TabObject table(25.4, 50.8);
    CrossTable(table);
    table.TabellenName = u"T";
    // The queries are forced: the designer's output mode does not turn them into "X".
    table.PublishValues();
    const std::string w = "geschlecht='w'", m = "geschlecht='m'";
    const std::string a = "klasse='5a'", b = "klasse='5b'", c = "klasse='5c'";
    struct Published {
        std::string Name, Value, Query;
    };
    // Names are T_row_column, with 0 marking a total. Each data column is published with its two
    // rows first and then its column total in row 0. The row totals in column 0 follow, and T_0_0
    // comes last.
    const std::vector<Published> expected = {
        {"T_1_1", "w5a", CountQuery({w, a})}, {"T_2_1", "m5a", CountQuery({m, a})},
        {"T_0_1", "5a", CountQuery({a})},     {"T_1_2", "w5b", CountQuery({w, b})},
        {"T_2_2", "m5b", CountQuery({m, b})}, {"T_0_2", "5b", CountQuery({b})},
        {"T_1_3", "w5c", CountQuery({w, c})}, {"T_2_3", "m5c", CountQuery({m, c})},
        {"T_0_3", "5c", CountQuery({c})},     {"T_1_0", "w", CountQuery({w})},
        {"T_2_0", "m", CountQuery({m})},      {"T_0_0", "alle", CountQuery({})}};
    // Each cell has a query of its own, so the order of the queries is the order of publishing.
    const std::vector<std::string> sent = Sent("DoSQL");
    ASSERT_EQ(sent.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(Utf16ToUtf8(Parameters().GetParameter(Utf8ToUtf16(expected[i].Name))), expected[i].Value)
            << expected[i].Name;
        EXPECT_EQ(sent[i], expected[i].Query) << expected[i].Name;
    }
}

TEST_F(TabObjectDrawTest, WithoutTableNameNothingIsPublished) {
    TabObject table(25.4, 50.8);
    CrossTable(table);
    table.PublishValues();
    EXPECT_TRUE(host.Requests.empty());
    // Without TabellenName no query is sent, and no parameter with the bare "_1_1" suffix is
    // created.
    EXPECT_EQ(Parameters().FindField(u"_1_1"), nullptr);
}

struct DerivedColumnsCase {
    std::u16string AutoSpalten;
    std::vector<std::string> Queries; // the cell queries of the row, in column order
    Lines Drawn;
};

class TabObjectDerivedColumns : public TabObjectDrawTest,
                                public ::testing::WithParamInterface<DerivedColumnsCase> {};

TEST_P(TabObjectDerivedColumns, UseTheFieldWithEachQuotedValue) {
    const DerivedColumnsCase& c = GetParam();
    // AutoSpalten names the field whose distinct values, asked for with this exact query, become
    // the column conditions.
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler ORDER BY klasse",
                TextColumn({"5a", "5b", "5c"}));
    for (const auto& query : c.Queries)
        host.Answer("DoSQL", query, "n");
    TabObject table(25.4, 50.8);
    table.Tabelle = u"schueler";
    table.AutoSpalten = c.AutoSpalten;
    table.SpaltenZahl = 3;
    table.Width = 76.2;
    Objects().OutputMode = OutputPrinting;
    EXPECT_EQ(Draw(table), c.Drawn);
    // The Sent list must equal Queries exactly. In the "@1" case that means two queries, with none
    // for the empty third column.
    EXPECT_EQ(Sent("DoSQL"), c.Queries);
}

// Width 76.2 mm is 216 points over three columns, so the cells stand at x 72, 144 and 216 on the
// row at y 144.
INSTANTIATE_TEST_SUITE_P(
    Cases, TabObjectDerivedColumns,
    ::testing::Values(
        DerivedColumnsCase{
            u"klasse",
            {CountQuery({"klasse='5a'"}), CountQuery({"klasse='5b'"}), CountQuery({"klasse='5c'"})},
            {TextAt("n", 72, 144), TextAt("n", 144, 144), TextAt("n", 216, 144)}},
        // The first value is skipped and the queries still name the field alone; the third
        // column has no value left and stays empty without a query.
        DerivedColumnsCase{u"klasse@1",
                           {CountQuery({"klasse='5b'"}), CountQuery({"klasse='5c'"})},
                           {TextAt("n", 72, 144), TextAt("n", 144, 144), TextAt("", 216, 144)}}));

TEST_F(TabObjectDrawTest, OnlyPrintingDerivesTheRowsAndColumnsAgain) {
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler ORDER BY klasse", TextColumn({"5a"}));
    TabObject table(0, 0);
    table.Tabelle = u"schueler";
    table.AutoSpalten = u"klasse";
    // Neither the designer nor preview asks for distinct values.
    for (uint8_t mode : {OutputDesigner, OutputPreview}) {
        Objects().OutputMode = mode;
        Draw(table);
    }
    EXPECT_EQ(host.Count("Query"), 0u);
    Objects().OutputMode = OutputPrinting;
    Draw(table);
    Draw(table);
    // Each printed draw derives the columns again, so two draws send two "Query" requests. The
    // value is stored quoted as '5a'.
    EXPECT_EQ(host.Count("Query"), 2u);
    EXPECT_EQ(table.Spalten[0], u"'5a'");
}

TEST_F(TabObjectDrawTest, AHashConditionShowsAPlaceholderNumberedByTheOtherCoordinate) {
    TabObject table(25.4, 50.8);
    table.Zeilenzahl = 2;
    table.SpaltenZahl = 2;
    table.Width = 50.8;
    table.Height = 25.4;
    table.Tabelle = u"schueler";
    table.Spalten[1] = u"#note";
    // A "#" column shows its name plus the row number, so "<note1>" and "<note2>"; the other cells
    // show X.
    EXPECT_EQ(Draw(table), (Lines{TextAt("X", 72, 144), TextAt("<note1>", 144, 144), TextAt("X", 72, 180),
                                  TextAt("<note2>", 144, 180)}));

    Parameters().SetParameter(u"note2", u"gut");
    host.Answer("DoSQL", CountQuery({}), "7");
    Objects().OutputMode = OutputPrinting;
    // While printing, a "#" cell takes the value of the parameter named with its row number. note1
    // is unset and draws empty, while note2 draws "gut". The other column and both rows have no
    // condition, so their cells send the bare grand-total query.
    EXPECT_EQ(Draw(table), (Lines{TextAt("7", 72, 144), TextAt("", 144, 144), TextAt("7", 72, 180),
                                  TextAt("gut", 144, 180)}));
}

TEST_F(TabObjectDrawTest, AHashRowWinsOverTheColumnsAndLeavesItsTotalEmpty) {
    TabObject table(0, 0);
    table.SpaltenZahl = 2;
    table.Zeilen[0] = u"#fach";
    table.Spalten[1] = u"@AVG(note)";
    table.SpaltenGesamtsumme = true;
    // Column 2's "@" expression loses to the "#" row, and even a forced query sends no request.
    EXPECT_EQ(table.CellText(1, 1, TabObject::CellQuery::Forced).Text, u"<fach1>");
    EXPECT_EQ(table.CellText(1, 2, TabObject::CellQuery::Forced).Text, u"<fach2>");
    EXPECT_EQ(table.CellText(1, 0, TabObject::CellQuery::Forced).Text, u"");
    EXPECT_TRUE(host.Requests.empty());
}

TEST_F(TabObjectDrawTest, AnAtConditionReplacesTheEvaluationAndAddsNoCondition) {
    host.Answer("DoSQL", CountQuery({"klasse='5a'"}, "AVG(note)"), "2.5");
    host.Answer("DoSQL", CountQuery({"geschlecht='m'", "klasse='5a'"}), "4");
    host.Answer("DoSQL", CountQuery({"geschlecht='m'"}, "MAX(note)"), "6");
    TabObject table(0, 0);
    table.Tabelle = u"schueler";
    table.Zeilenzahl = 2;
    table.SpaltenZahl = 2;
    table.Zeilen[0] = u"@AVG(note)";
    table.Zeilen[1] = u"geschlecht='m'";
    table.Spalten[0] = u"klasse='5a'";
    table.Spalten[1] = u"@MAX(note)";
    using Q = TabObject::CellQuery;
    // The row's AVG(note) replaces COUNT(*), and only the column condition klasse='5a' remains in
    // the WHERE clause.
    EXPECT_EQ(table.CellText(1, 1, Q::Forced).Text, u"2.5");
    EXPECT_EQ(table.CellText(2, 1, Q::Forced).Text, u"4");
    // The column's MAX(note) replaces the evaluation, and the row's geschlecht='m' stays as the
    // only condition.
    EXPECT_EQ(table.CellText(2, 2, Q::Forced).Text, u"6");
    // The column's expression wins where both have one.
    host.Answer("DoSQL", CountQuery({}, "MAX(note)"), "6");
    EXPECT_EQ(table.CellText(1, 2, Q::Forced).Text, u"6");
    // An "@" row has no total over the columns, an "@" column none over the rows.
    EXPECT_EQ(table.CellText(1, 0, Q::Forced).Text, u"");
    EXPECT_EQ(table.CellText(0, 2, Q::Forced).Text, u"");
    // Only the four data cells queried; the two totals of "@" lines sent nothing.
    EXPECT_EQ(host.Count("DoSQL"), 4u);
}

TEST_F(TabObjectDrawTest, TheTableConditionAndItsPlaceholdersGoIntoEveryQuery) {
    Parameters().SetParameter(u"Jahr", u"2020");
    // The table condition replaces "1=1", and <Jahr> is filled in from the parameter, giving
    // "WHERE jahr=2020 AND ...".
    host.Answer("DoSQL", "SELECT COUNT(*) FROM schueler WHERE jahr=2020 AND klasse='5a'", "12");
    TabObject table(0, 0);
    table.Tabelle = u"schueler";
    table.Abfrage = u"jahr=<Jahr>";
    table.Spalten[0] = u"klasse='5a'";
    EXPECT_EQ(table.CellText(1, 1, TabObject::CellQuery::Forced).Text, u"12");
}

TEST_F(TabObjectDrawTest, AnEmptyEvaluationLeavesTheDataCellsEmptyWithoutAskingButNotTheTotals) {
    TabObject table(25.4, 50.8);
    CrossTable(table);
    // With Auswertung empty, every data cell is Ok and empty without a query, even in the "@" row,
    // and validation passes.
    table.Auswertung.clear();
    table.Zeilen[1] = u"@";
    using Q = TabObject::CellQuery;
    for (int32_t r = 1; r <= 2; ++r)
        for (int32_t c = 1; c <= 3; ++c) {
            const TabObject::CellResult cell = table.CellText(r, c, Q::Forced);
            EXPECT_TRUE(cell.Ok);
            EXPECT_EQ(cell.Text, u"");
        }
    EXPECT_TRUE(table.Validate());
    EXPECT_EQ(host.Count("DoSQL"), 0u);
    // A total selects the evaluation all the same; the "@" row has no total over the columns.
    for (auto [r, c] : {std::pair{1, 0}, std::pair{0, 1}, std::pair{0, 0}})
        EXPECT_FALSE(table.CellText(r, c, Q::Forced).Ok);
    EXPECT_TRUE(table.CellText(2, 0, Q::Forced).Ok);
    // Each total sends a query with an empty expression, which the host does not answer. These
    // come from row 1, column 1 and the grand total; the "@" row's total (2,0) sends nothing.
    EXPECT_EQ(Sent("DoSQL"), (std::vector<std::string>{"SELECT  FROM schueler WHERE 1=1 AND geschlecht='w'",
                                                       "SELECT  FROM schueler WHERE 1=1 AND klasse='5a'",
                                                       "SELECT  FROM schueler WHERE 1=1"}));
}

TEST_F(TabObjectDrawTest, AnEmptyAtExpressionRunsItsQueryAndTheValidationSeesItFail) {
    struct Case {
        int32_t Row, Column; // the cell validation reaches first with the empty expression
        std::string Query;
    };
    // Validation reaches (2,1) first when row 2 is "@", since (2,1) lies in column 1. It reaches
    // (1,2) first when column 2 is "@", since (1,2) lies in row 1. An "@" line adds no condition
    // of its own.
    const Case cases[] = {{2, 1, "SELECT  FROM schueler WHERE 1=1 AND klasse='5a'"},
                          {1, 2, "SELECT  FROM schueler WHERE 1=1 AND geschlecht='w'"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Query);
        AnswerCrossTable();
        TabObject table(25.4, 50.8);
        CrossTable(table);
        (c.Row == 2 ? table.Zeilen[1] : table.Spalten[1]) = u"@";
        EXPECT_FALSE(table.Validate());
        EXPECT_EQ(Sent("DoSQL").back(), c.Query);
        // The designer shows the cell as any other; a host that answers the query fills it.
        EXPECT_EQ(table.CellText(c.Row, c.Column, TabObject::CellQuery::ByOutputMode).Text, u"X");
        host.Answer("DoSQL", c.Query, "?");
        // Forced sends the same empty-expression query again, and the newly added answer fills the
        // cell.
        EXPECT_EQ(table.CellText(c.Row, c.Column, TabObject::CellQuery::Forced).Text, u"?");
    }
}

TEST_F(TabObjectDrawTest, ACountOfZeroDrawsTheFrameAlone) {
    // Zero or negative rows or columns draw only the frame, even though totals are switched on,
    // and no query is sent.
    const std::pair<int32_t, int32_t> counts[] = {{0, 3}, {2, 0}, {0, 0}, {-1, 3}};
    for (auto [rows, columns] : counts) {
        SCOPED_TRACE(std::to_string(rows) + " x " + std::to_string(columns));
        TabObject table(25.4, 50.8);
        CrossTable(table); // with the totals row and column
        table.Zeilenzahl = rows;
        table.SpaltenZahl = columns;
        ExpectFrameAlone(table);
    }
    EXPECT_EQ(host.Count("DoSQL"), 0u);
}

TEST_F(TabObjectDrawTest, TitlesStandBeforeTheRowsAndAboveTheColumnsWithoutTheQuotes) {
    host.Answer("Query", "SELECT DISTINCT(geschlecht) FROM schueler ORDER BY geschlecht",
                TextColumn({"m", "w"}));
    host.Answer("Query", "SELECT DISTINCT(name) FROM schueler ORDER BY name", TextColumn({"Ada", "O'Neil"}));
    TabObject table(25.4, 50.8);
    table.Tabelle = u"schueler";
    table.AutoZeilen = u"geschlecht";
    table.AutoSpalten = u"name";
    table.Zeilenzahl = 2;
    table.SpaltenZahl = 2;
    table.ZeilenTitel = table.SpaltenTitel = true;
    table.Width = 76.2;  // three columns of 72 points with the title column
    table.Height = 38.1; // three rows of 36 points with the title row
    ASSERT_TRUE(table.DeriveRowsAndColumns());
    // The derived condition quotes the value and doubles the quote inside it.
    EXPECT_EQ(table.Spalten[1], u"'O''Neil'");
    // Only the enclosing quotes go; the quote inside stays doubled, as in the condition.
    EXPECT_EQ(Draw(table), (Lines{TextAt("X", 144, 180), TextAt("X", 216, 180), TextAt("X", 144, 216),
                                  TextAt("X", 216, 216), TextAt("m", 72, 180), TextAt("w", 72, 216),
                                  TextAt("Ada", 144, 144), TextAt("O''Neil", 216, 144)}));
}

TEST_F(TabObjectDrawTest, TitlesNeedDerivedRowsOrColumns) {
    TabObject table(25.4, 50.8);
    table.ZeilenTitel = table.SpaltenTitel = true;
    table.Width = table.Height = 25.4;
    // With no derived rows or columns, the title flags add no row or column.
    EXPECT_EQ(Draw(table), (Lines{TextAt("X", 72, 144)}));
}

TEST_F(TabObjectDrawTest, AFailingQueryLeavesItsCellEmptyAndTheRestIsDrawn) {
    AnswerCrossTable();
    TabObject table(25.4, 50.8);
    CrossTable(table);
    table.ZeilenGesamtsumme = table.SpaltenGesamtsumme = false;
    table.Zeilen[1] = u"geschlecht='x'"; // the host knows no answer for row 2
    table.Width = 76.2;
    table.Height = 25.4;
    Objects().OutputMode = OutputPrinting;
    // 76.2 mm by 25.4 mm gives three columns of 72 points and two rows of 36. Row 2's queries have
    // no answer but still draw empty texts.
    EXPECT_EQ(Draw(table), (Lines{TextAt("w5a", 72, 144), TextAt("w5b", 144, 144), TextAt("w5c", 216, 144),
                                  TextAt("", 72, 180), TextAt("", 144, 180), TextAt("", 216, 180)}));
    const TabObject::CellResult failed = table.CellText(2, 1, TabObject::CellQuery::Forced);
    // Ok separates a failed query from a query that returned empty text.
    EXPECT_FALSE(failed.Ok);
    EXPECT_EQ(failed.Text, u"");
}

TEST_F(TabObjectDrawTest, ValidationComputesColumnOneRowOneAndTheDiagonal) {
    AnswerCrossTable();
    TabObject table(25.4, 50.8);
    CrossTable(table);
    // Validate checks column 1, row 1 and the diagonal, here (1,1), (2,1), (1,2), (1,3) and (2,2).
    // Every one of them is answered.
    EXPECT_TRUE(table.Validate());
    // Cell (2, 3) is none of those: validation does not see it fail.
    table.Spalten[2] = u"klasse='9z'";
    host.Answer("DoSQL", CountQuery({"geschlecht='w'", "klasse='9z'"}), "0");
    EXPECT_TRUE(table.Validate());
    // Cell (2, 2) lies on the diagonal.
    table.Spalten[1] = u"klasse='8y'";
    host.Answer("DoSQL", CountQuery({"geschlecht='w'", "klasse='8y'"}), "0");
    EXPECT_FALSE(table.Validate());
    // (1,2) is answered "0" but (2,2) is not, so validation stops there; its query is the last one
    // sent.
    EXPECT_EQ(Sent("DoSQL").back(), CountQuery({"geschlecht='m'", "klasse='8y'"}));
}

TEST_F(TabObjectDrawTest, ATableWhoseConditionFailsDrawsAndAsksNothingWhilePrinting) {
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler ORDER BY klasse", TextColumn({"5a"}));
    TabObject table(0, 0);
    table.Tabelle = u"schueler";
    table.AutoSpalten = u"klasse";
    table.Condition = u"Art=\"Liste\"";
    Objects().OutputMode = OutputPrinting;
    output.Log->clear();
    // Printing with a failing condition returns 30.0 and draws nothing. The derivation from
    // AutoSpalten is not run either.
    EXPECT_EQ(table.Draw(output, 0, 0), 30.0);
    EXPECT_TRUE(output.Log->empty());
    EXPECT_EQ(host.Count("Query"), 0u);
    EXPECT_EQ(host.Count("DoSQL"), 0u);
}

} // namespace
} // namespace brimvale
