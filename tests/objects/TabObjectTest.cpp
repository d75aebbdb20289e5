/*
 * Checks TabObject, a table element whose row and column conditions live in Zeilen and Spalten and
 * may be filled from the distinct values of a host query. The first half reads and saves records
 * of several file versions. It checks that declared counts are clamped to TabObject::MaxCount
 * while every declared condition line is still consumed. The second half scripts the FakeHost with
 * Answer, so each expected SQL statement sent as a Query request gets a prepared QueryResult text.
 * It then checks the conditions DeriveRowsAndColumns writes, including the derivation that reading
 * a record triggers, and that derived conditions are kept out of what is saved.
 */
#include "objects/TabObject.h"

#include "calls/Library.h"
#include "document/ParameterStore.h"
#include "objects/ObjectRecordTesting.h"
#include "support/FakeHost.h"
#include "text/Unicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brimvale {
namespace {

using testing::Lines;
using testing::ReadRecord;
using testing::SaveRecord;

class TabObjectTest : public ::testing::Test {
  protected:
    Library library;
    // host records each request in Requests and replies only to statements registered through
    // Answer; any other request fails.
    testing::FakeHost host;
};

// Ends every line with CRLF, the last one included, so the result can be compared byte for byte
// with SaveRecord output.
std::string Join(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// The ten shared font and base lines, with an empty condition and color 0; tests read X 10, Y 20
// and Width 80 from them.
const std::vector<std::string> FontAndBase = {"Arial", "12.0", "1",    "0", "10.0",
                                              "20.0",  "80.0", "30.0", "",  "0"};

// The lines of a version-11 record with the given counts, automatic fields and conditions.
std::vector<std::string> TableLines(const std::string& rows, const std::string& columns,
                                    const std::string& autoRows, const std::string& autoColumns,
                                    const std::vector<std::string>& conditions) {
    // The twelve fixed lines, in order: Zeilenzahl, SpaltenZahl, Tabelle, the COUNT(*) evaluation,
    // Abfrage, the automatic row and column sources, four flags, and TabellenName T.
    std::vector<std::string> lines = {rows,        columns, "schueler", "COUNT(*)", "",      autoRows,
                                      autoColumns, "FALSE", "FALSE",    "FALSE",    "FALSE", "T"};
    // All row conditions come first, then all column conditions, one line each. The counts at the
    // front decide how many of each the reader takes.
    lines.insert(lines.end(), conditions.begin(), conditions.end());
    lines.insert(lines.end(), FontAndBase.begin(), FontAndBase.end());
    return lines;
}

// A version-11 record with hand-written rows and columns.
const std::string HandWritten = Lines({"2",
                                       "3",
                                       "schueler",
                                       "COUNT(*)",
                                       "jahr=2020",
                                       "",
                                       "",
                                       "TRUE",
                                       "FALSE",
                                       "TRUE",
                                       "FALSE",
                                       "T",
                                       "geschlecht='w'",
                                       "geschlecht='m'",
                                       "klasse='5a'",
                                       "@AVG(note)",
                                       "#note",
                                       "Arial",
                                       "12.0",
                                       "1",
                                       "0",
                                       "10.0",
                                       "20.0",
                                       "80.0",
                                       "30.0",
                                       "Seite=\"1\"",
                                       "255"});

// Two row and three column conditions follow the name line. Column conditions starting with @ or #
// are kept word for word, as is the quoted page condition.
TEST_F(TabObjectTest, HandWrittenRecordReadsEveryField) {
    auto [table, next] = ReadRecord<TabObject>(11, HandWritten + Lines({"@Seite"}));
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(table->Zeilenzahl, 2);
    EXPECT_EQ(table->SpaltenZahl, 3);
    EXPECT_EQ(table->Tabelle, u"schueler");
    EXPECT_EQ(table->Abfrage, u"jahr=2020");
    EXPECT_TRUE(table->ZeilenGesamtsumme);
    EXPECT_FALSE(table->SpaltenGesamtsumme);
    EXPECT_TRUE(table->ZeilenTitel);
    EXPECT_EQ(table->TabellenName, u"T");
    EXPECT_EQ(table->Zeilen[1], u"geschlecht='m'");
    EXPECT_EQ(table->Spalten[1], u"@AVG(note)");
    EXPECT_EQ(table->Spalten[2], u"#note");
    EXPECT_EQ(table->FontStyle, 1);
    EXPECT_DOUBLE_EQ(table->Width, 80.0);
    EXPECT_EQ(table->Condition, u"Seite=\"1\"");
    EXPECT_EQ(table->Color, 255);
    EXPECT_EQ(host.Count("Query"), 0u); // nothing to derive
}

// .Object drops the following line, which is not needed when the record is the whole input.
TEST_F(TabObjectTest, SavingAReadRecordGivesTheSameBytes) {
    EXPECT_EQ(SaveRecord(*ReadRecord<TabObject>(11, HandWritten).Object), HandWritten);
}

struct VersionCase {
    int Version;
    bool HasNameLine;
};

class TabObjectVersions : public TabObjectTest, public ::testing::WithParamInterface<VersionCase> {};

// Versions 7 and 8 have no name line. If the reader expected one there, the first row condition
// would be taken as the name and every later line would shift, so Y would not read 20 and next
// would not be @Seite.
TEST_P(TabObjectVersions, TheTableNameLineExistsFromDB2002On) {
    const VersionCase& c = GetParam();
    std::vector<std::string> lines = TableLines("1", "1", "", "", {"sex='w'", "klasse='5a'"});
    // The name line is the twelfth, right after the four flags.
    const auto nameLine = lines.begin() + 11;
    ASSERT_EQ(*nameLine, "T");
    if (!c.HasNameLine) lines.erase(nameLine);
    auto [table, next] = ReadRecord<TabObject>(c.Version, Join(lines) + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(table->TabellenName, c.HasNameLine ? u"T" : u"");
    EXPECT_EQ(table->Zeilen[0], u"sex='w'");
    EXPECT_EQ(table->Spalten[0], u"klasse='5a'");
    EXPECT_DOUBLE_EQ(table->Y, 20.0);
    // Saving always writes the newest layout, with the (possibly empty) name line.
    if (!c.HasNameLine) lines.insert(lines.begin() + 11, "");
    EXPECT_EQ(SaveRecord(*table), Join(lines));
}

INSTANTIATE_TEST_SUITE_P(FileVersions, TabObjectVersions,
                         ::testing::Values(VersionCase{7, false}, VersionCase{8, false}, VersionCase{9, true},
                                           VersionCase{10, true}, VersionCase{11, true}));

struct CountCase {
    int32_t Declared;
    int32_t Kept;
};

class TabObjectCounts : public TabObjectTest, public ::testing::WithParamInterface<CountCase> {};

// A condition line is written for every declared row and column, so the reader must consume all of
// them, even past MaxCount, to reach the font lines. Reading FontName Arial and X 10 proves it
// did.
TEST_P(TabObjectCounts, AreClampedWhileEveryDeclaredLineIsRead) {
    const CountCase& c = GetParam();
    std::vector<std::string> conditions;
    for (int32_t r = 1; r <= c.Declared; ++r)
        conditions.push_back("r" + std::to_string(r));
    for (int32_t k = 1; k <= c.Declared; ++k)
        conditions.push_back("c" + std::to_string(k));
    const std::string declared = std::to_string(c.Declared);
    auto [table, next] =
        ReadRecord<TabObject>(11, Join(TableLines(declared, declared, "", "", conditions)) + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(table->Zeilenzahl, c.Kept);
    EXPECT_EQ(table->SpaltenZahl, c.Kept);
    EXPECT_EQ(table->FontName, u"Arial");
    EXPECT_DOUBLE_EQ(table->X, 10.0);
    // std::min keeps the index inside the stored conditions, so for 75 declared the last one kept
    // is r50 and c50. Zero and negative counts skip the check.
    const int32_t lastKept = std::min(c.Declared, TabObject::MaxCount);
    if (lastKept >= 1) {
        EXPECT_EQ(table->Zeilen[static_cast<size_t>(lastKept - 1)],
                  Utf8ToUtf16("r" + std::to_string(lastKept)));
        EXPECT_EQ(table->Spalten[static_cast<size_t>(lastKept - 1)],
                  Utf8ToUtf16("c" + std::to_string(lastKept)));
    }
    // What is saved is readable again and keeps the clamped counts.
    auto again = ReadRecord<TabObject>(11, SaveRecord(*table)).Object;
    EXPECT_EQ(again->Zeilenzahl, c.Kept);
    EXPECT_EQ(SaveRecord(*again), SaveRecord(*table));
}

// The cases show MaxCount at 50: -3 and 0 keep none, 51 and 75 keep 50. For -3 the condition loops
// run zero times.
INSTANTIATE_TEST_SUITE_P(Counts, TabObjectCounts,
                         ::testing::Values(CountCase{-3, 0}, CountCase{0, 0}, CountCase{1, 1},
                                           CountCase{50, 50}, CountCase{51, 50}, CountCase{75, 50}));

// The row count is huge, but only one condition line follows before the data ends. Reading stops
// there, keeps MaxCount rows and the one condition it got.
TEST_F(TabObjectTest, AHugeCountAtTheEndOfTheDataStopsReading) {
    std::vector<std::string> lines = {"2147483647", "1",     "schueler", "COUNT(*)", "",  "",  "",
                                      "FALSE",      "FALSE", "FALSE",    "FALSE",    "T", "r1"};
    auto table = ReadRecord<TabObject>(11, Join(lines)).Object;
    EXPECT_EQ(table->Zeilenzahl, TabObject::MaxCount);
    EXPECT_EQ(table->Zeilen[0], u"r1");
}

// Counts set in memory outside the range are clamped on save. 70 rows save as 50 with conditions 0
// to 49, so Zeilen[49] survives; -2 columns save as 0 with no column lines.
TEST_F(TabObjectTest, CountsOutOfRangeInMemoryAreSavedClampedWithTheirLines) {
    TabObject table(0, 0);
    table.Zeilenzahl = 70;
    table.SpaltenZahl = -2;
    table.Zeilen[49] = u"last";
    auto [read, next] = ReadRecord<TabObject>(11, SaveRecord(table) + "@Seite\r\n");
    EXPECT_EQ(next, "@Seite");
    EXPECT_EQ(read->Zeilenzahl, 50);
    EXPECT_EQ(read->SpaltenZahl, 0);
    EXPECT_EQ(read->Zeilen[49], u"last");
}

// The 30 by 30 size and the single COUNT(*) cell are fixed; only the font name follows the module
// default.
TEST_F(TabObjectTest, ANewTableIsThirtyMillimetresSquareWithOneCountingCell) {
    Objects().DefaultFontName = u"Courier";
    TabObject table(5, 6);
    EXPECT_DOUBLE_EQ(table.X, 5);
    EXPECT_DOUBLE_EQ(table.Width, 30);
    EXPECT_DOUBLE_EQ(table.Height, 30);
    EXPECT_EQ(table.Zeilenzahl, 1);
    EXPECT_EQ(table.SpaltenZahl, 1);
    EXPECT_EQ(table.Auswertung, u"COUNT(*)");
    EXPECT_EQ(table.FontName, u"Courier");
    EXPECT_EQ(table.FileTag(), "@Tabelle");
}

// Zeilen[40] lies past Zeilenzahl 2, so the byte comparison cannot cover it and it is checked
// directly.
TEST_F(TabObjectTest, CloneCopiesEveryFieldAndEveryCondition) {
    TabObject table(3, 4);
    table.Zeilenzahl = 2;
    table.SpaltenZahl = 4;
    table.Tabelle = u"t";
    table.Auswertung = u"SUM(x)";
    table.Abfrage = u"a=1";
    table.AutoZeilen = u"z";
    table.AutoSpalten = u"s@1";
    table.ZeilenGesamtsumme = table.SpaltenGesamtsumme = table.ZeilenTitel = table.SpaltenTitel = true;
    table.TabellenName = u"N";
    table.Zeilen[40] = u"beyond the count";
    table.Spalten[3] = u"s4";
    table.FontSize = 9;
    table.Condition = u"A=\"1\"";
    auto copy = table.Clone();
    auto* clone = dynamic_cast<TabObject*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(SaveRecord(*clone), SaveRecord(table));
    EXPECT_EQ(clone->Zeilen[40], u"beyond the count");
    EXPECT_EQ(clone->Spalten[3], u"s4");
    EXPECT_EQ(clone->AutoZeilen, u"z");
}

// Derivation of automatic rows and columns from the host's "Query" answers.

constexpr char Sep = '\x01';

// Joins fields with \x01 as a QueryResult text: row count, column count, one type code per column,
// then the cells.
std::string Answer(std::initializer_list<std::string> fields) {
    std::string text;
    for (const auto& field : fields) {
        if (!text.empty()) text += Sep;
        text += field;
    }
    return text;
}

// A table over schueler whose SpaltenZahl columns are to be derived from the given automatic
// column source.
std::unique_ptr<TabObject> DerivedColumns(const std::u16string& autoColumns, int32_t columns) {
    auto table = std::make_unique<TabObject>(0, 0);
    table->Tabelle = u"schueler";
    table->AutoSpalten = autoColumns;
    table->SpaltenZahl = columns;
    return table;
}

// Four rows of one text column (type code 1). The empty value becomes null, and text is quoted
// with inner quotes doubled while | and \x02 are dropped, giving 'O''Neilx'. Only three columns
// are declared, so the fourth value goes unused and Spalten[3] stays empty.
TEST_F(TabObjectTest, TextValuesBecomeQuotedLiteralsAndAnEmptyValueNull) {
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler ORDER BY klasse",
                Answer({"4", "1", "1", "", "5a", "O'Neil|\x02x", "5c"}));
    auto table = DerivedColumns(u"klasse", 3);
    EXPECT_TRUE(table->DeriveRowsAndColumns());
    EXPECT_EQ(table->Spalten[0], u"null");
    EXPECT_EQ(table->Spalten[1], u"'5a'");
    EXPECT_EQ(table->Spalten[2], u"'O''Neilx'");
    EXPECT_EQ(table->Spalten[3], u"");
}

// The number after @ is a skip count: klasse@1 leaves out 5a and starts at 5b.
TEST_F(TabObjectTest, TheSkipCountLeavesOutTheFirstValues) {
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler ORDER BY klasse",
                Answer({"3", "1", "1", "5a", "5b", "5c"}));
    auto table = DerivedColumns(u"klasse@1", 3);
    EXPECT_TRUE(table->DeriveRowsAndColumns());
    EXPECT_EQ(table->Spalten[0], u"'5b'");
    EXPECT_EQ(table->Spalten[1], u"'5c'");
    EXPECT_EQ(table->Spalten[2], u""); // the values ran out
}

// Type code 2 puts values in unquoted. Only the three declared columns are rewritten: the third
// runs out of values and is cleared, while Spalten[3], beyond SpaltenZahl, keeps its old text.
TEST_F(TabObjectTest, OtherTypesAreTakenAsTheyComeAndStaleConditionsAreCleared) {
    host.Answer("Query", "SELECT DISTINCT(jahr) FROM schueler ORDER BY jahr",
                Answer({"2", "1", "2", "2019", "2020"}));
    auto table = DerivedColumns(u"jahr", 3);
    table->Spalten[2] = u"stale";
    table->Spalten[3] = u"beyond the count";
    EXPECT_TRUE(table->DeriveRowsAndColumns());
    EXPECT_EQ(table->Spalten[0], u"2019");
    EXPECT_EQ(table->Spalten[1], u"2020");
    EXPECT_EQ(table->Spalten[2], u"");
    EXPECT_EQ(table->Spalten[3], u"beyond the count");
}

// The <Jahr> placeholder in Abfrage is replaced from the parameter store, and the condition goes
// into a WHERE clause before ORDER BY.
TEST_F(TabObjectTest, TheQueryUsesTheTableConditionWithItsPlaceholdersReplaced) {
    Parameters().SetParameter(u"Jahr", u"2020");
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler WHERE jahr=2020 ORDER BY klasse",
                Answer({"1", "1", "1", "5a"}));
    auto table = DerivedColumns(u"klasse", 1);
    table->Abfrage = u"jahr=<Jahr>";
    EXPECT_TRUE(table->DeriveRowsAndColumns());
    EXPECT_EQ(table->Spalten[0], u"'5a'");
}

// Requests shows the column query sent before the row query; the row answer's second value w fills
// Zeilen[1].
TEST_F(TabObjectTest, ColumnsAreDerivedBeforeRows) {
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler ORDER BY klasse",
                Answer({"1", "1", "1", "5a"}));
    host.Answer("Query", "SELECT DISTINCT(sex) FROM schueler ORDER BY sex",
                Answer({"2", "1", "1", "m", "w"}));
    auto table = DerivedColumns(u"klasse", 1);
    table->AutoZeilen = u"sex";
    table->Zeilenzahl = 2;
    EXPECT_TRUE(table->DeriveRowsAndColumns());
    ASSERT_EQ(host.Requests.size(), 2u);
    EXPECT_EQ(host.Requests[0].Argument, "SELECT DISTINCT(klasse) FROM schueler ORDER BY klasse");
    EXPECT_EQ(host.Requests[1].Argument, "SELECT DISTINCT(sex) FROM schueler ORDER BY sex");
    EXPECT_EQ(table->Zeilen[1], u"'w'");
}

// First no answer is registered, so the request fails; then the answer has no readable header.
// Both times the call returns false and the old condition does not survive.
TEST_F(TabObjectTest, AFailingOrUnreadableAnswerFailsTheDerivationAndLeavesItEmpty) {
    auto table = DerivedColumns(u"klasse", 2);
    table->Spalten[0] = u"old";
    EXPECT_FALSE(table->DeriveRowsAndColumns()); // the host does not answer
    EXPECT_EQ(table->Spalten[0], u"");
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler ORDER BY klasse", "garbage");
    EXPECT_FALSE(table->DeriveRowsAndColumns());
    EXPECT_EQ(table->Spalten[0], u"");
}

// Declared 2147483647 rows of two columns: row 0 is 5a, x, and 5b starts a row that never
// completes. Only the first cell of each complete row becomes a condition, and a cut-off answer
// still counts as success.
TEST_F(TabObjectTest, AnAnswerCutShortGivesTheRowsItHolds) {
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler ORDER BY klasse",
                Answer({"2147483647", "2", "1", "1", "5a", "x", "5b"}));
    auto table = DerivedColumns(u"klasse", 3);
    EXPECT_TRUE(table->DeriveRowsAndColumns());
    EXPECT_EQ(table->Spalten[0], u"'5a'");
    EXPECT_EQ(table->Spalten[1], u""); // the second row never completed
}

// With klasse as the automatic column source, the record holds only the one row condition and no
// column lines for the two declared columns. Reading sends one query and fills Spalten[1] with
// '5b', yet saving reproduces the input bytes with no column lines added.
TEST_F(TabObjectTest, ReadingDerivesOnceAndDerivedConditionsAreNotSaved) {
    host.Answer("Query", "SELECT DISTINCT(klasse) FROM schueler ORDER BY klasse",
                Answer({"2", "1", "1", "5a", "5b"}));
    const std::string bytes = Join(TableLines("1", "2", "", "klasse", {"sex='w'"}));
    auto table = ReadRecord<TabObject>(11, bytes).Object;
    EXPECT_EQ(host.Count("Query"), 1u);
    EXPECT_EQ(table->Zeilen[0], u"sex='w'");
    EXPECT_EQ(table->Spalten[1], u"'5b'");
    EXPECT_EQ(SaveRecord(*table), bytes);
}

} // namespace
} // namespace brimvale
