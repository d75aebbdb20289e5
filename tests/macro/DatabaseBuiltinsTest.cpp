/*
 * Runs ODBC_ built-ins of the macro language against a scripted host that answers "Query", "DoSQL"
 * and "Exec" requests with canned texts. A query answer carries the row count, the column count,
 * one type per column and then the cells row by row. Programs walk the rows with ODBC_GetNext and
 * read cells by column. Failed reads give an empty or zero value and store a message in the
 * document parameters' DatabaseErrorText, which persists across programs and is returned by
 * ODBC_Error.
 */
#include "document/ParameterStore.h"
#include "MacroTesting.h"

namespace brimvale::testing {
namespace {

// The "Query" answer: fields separated by U+0001.
std::string Fields(std::initializer_list<const char*> fields) {
    // The fields are joined with a separator between them and none in front, so {"a", "b"} gives
    // "a\x01b" and an empty list gives "".
    std::string text;
    for (const char* field : fields) {
        if (!text.empty()) text += '\x01';
        text += field;
    }
    return text;
}

class DatabaseBuiltins : public MacroTest {
  protected:
    DatabaseBuiltins() {
        // The answer has 2 rows and 2 columns of types 1 and 2, followed by the cells Anna, 5,
        // "Bo\x01z" and x. The quotes let a cell contain the separator, and the rows read the cell
        // back without them.
        host.Answer("Query", "SELECT name, note",
                    Fields({"2", "2", "1", "2", "Anna", "5", "\"Bo\x01z\"", "x"}));
    }
    // The error text lives in the shared parameters, not in the program, so it outlives each run.
    std::u16string ErrorText() const { return Parameters().DatabaseErrorText; }
};

TEST_F(DatabaseBuiltins, RowsAreWalkedWithGetNextAndReadByColumn) {
    auto program = Run(u"var ok, s, t0, t1; ok := ODBC_RunQuery('SELECT name, note'); s := '';"
                       u"while ODBC_GetNext() do s := s & ODBC_GetString(1) & '=' & ODBC_GetString(2) & ';';"
                       u"t0 := ODBC_GetType(0); t1 := ODBC_GetType(1);");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"OK"), Int(1)));
    EXPECT_TRUE(SameWert(Variable(*program, u"S"), Text(u"Anna=5;Bo\x01z=x;")));
    EXPECT_TRUE(SameWert(Variable(*program, u"T0"), Int(1)));
    // Types are numbered from 0 and cells from 1: type 0 is the first column's 1, while
    // ODBC_GetString(1) reads "Anna".
    EXPECT_TRUE(SameWert(Variable(*program, u"T1"), Int(2)));
    EXPECT_EQ(ErrorText(), u"");
}

TEST_F(DatabaseBuiltins, GetIntReadsIntegersAndReportsOtherCells) {
    auto program =
        Run(u"var x, a, b; x := ODBC_RunQuery('SELECT name, note'); x := ODBC_GetNext(); a := ODBC_GetInt(2);"
            u"x := ODBC_GetNext(); b := ODBC_GetInt(2);");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"A"), Int(5)));
    EXPECT_TRUE(SameWert(Variable(*program, u"B"), Int(0)));
    // The second row's "x" is no integer, so ODBC_GetInt gives 0 and leaves the conversion message
    // as the error text.
    EXPECT_EQ(ErrorText(), u"\"x\" is an invalid integer");
}

TEST_F(DatabaseBuiltins, ReadingOutsideTheTableGivesNothingAndSaysWhy) {
    struct Case {
        const char16_t* Source;
        BasicWert Expected;
        const char16_t* Error;
    };
    for (const Case& c :
         {Case{u"r := ODBC_GetString(1);", Text(u""),
               u"Keine aktuelle Zeile: ODBC_GetNext wurde noch nicht aufgerufen"},
          Case{u"x := ODBC_GetNext(); r := ODBC_GetString(3);", Text(u""), u"Spalte 3 gibt es nicht"},
          Case{u"x := ODBC_GetNext(); r := ODBC_GetInt(0);", Int(0), u"Spalte 0 gibt es nicht"},
          Case{u"r := ODBC_GetType(2);", Int(0), u"Spalte 2 gibt es nicht"},
          Case{u"r := ODBC_GetType(-1);", Int(0), u"Spalte -1 gibt es nicht"},
          Case{u"x := ODBC_GetNext(); r := ODBC_GetString(-'abc');", Text(u""),
               u"\"abc\" is an invalid float"}}) {
        // The error text persists between runs, so each case clears it first so that only its own
        // message is checked.
        Parameters().DatabaseErrorText.clear();
        auto program = Run(u"var r, x; x := ODBC_RunQuery('SELECT name, note');" + std::u16string(c.Source));
        ASSERT_TRUE(program);
        EXPECT_TRUE(SameWert(Variable(*program, u"R"), c.Expected)) << Utf8(c.Source);
        EXPECT_EQ(Utf8(ErrorText()), Utf8(c.Error)) << Utf8(c.Source);
    }
}

TEST_F(DatabaseBuiltins, ClosingDropsTheRowsButKeepsTheTypes) {
    auto program =
        Run(u"var x, s, t, n; x := ODBC_RunQuery('SELECT name, note'); x := ODBC_GetNext(); ODBC_CloseQuery;"
            u"s := ODBC_GetString(1); t := ODBC_GetType(1); n := ODBC_GetNext();");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"S"), Text(u"")));
    EXPECT_TRUE(SameWert(Variable(*program, u"T"), Int(2)));
    // Only the rows are dropped. ODBC_GetString then gives "" without a message, and ODBC_GetNext
    // gives 0.
    EXPECT_TRUE(SameWert(Variable(*program, u"N"), Int(0)));
    EXPECT_EQ(ErrorText(), u"");
}

TEST_F(DatabaseBuiltins, AFailedQueryLeavesAnEmptyResult) {
    auto program =
        Run(u"var ok, n; ok := ODBC_RunQuery('SELECT name, note'); ok := ODBC_RunQuery('SELECT kaputt');"
            u"n := ODBC_GetNext();");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"OK"), Int(0)));
    EXPECT_TRUE(SameWert(Variable(*program, u"N"), Int(0)));
    // A failing host command leaves the error text alone.
    EXPECT_EQ(ErrorText(), u"");
}

TEST_F(DatabaseBuiltins, AResultEndingAtARowBoundaryLeavesTheRestEmpty) {
    // Three rows of one column but only one cell: rows without cells read as empty text.
    host.Answer("Query", "kurz", Fields({"3", "1", "1", "a"}));
    auto program =
        Run(u"var n, s; n := ODBC_RunQuery('kurz'); n := 0; s := '';"
            u"while ODBC_GetNext() do begin n := n + 1; s := s & '[' & ODBC_GetString(1) & ']'; end;");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"N"), Int(3)));
    EXPECT_TRUE(SameWert(Variable(*program, u"S"), Text(u"[a][][]")));
}

TEST_F(DatabaseBuiltins, MalformedResultsEndTheRun) {
    // The first answer ends inside a row, the second has a header that is not a number, and the
    // third announces 2000000000 × 2000000000 cells.
    host.Answer("Query", "zeile", Fields({"2", "2", "1", "1", "a", "b", "c"}));
    host.Answer("Query", "kopf", Fields({"zwei", "1", "1"}));
    host.Answer("Query", "riesig", Fields({"2000000000", "2000000000"}));
    for (const char16_t* query : {u"zeile", u"kopf", u"riesig"}) {
        auto program = CompileProgram(u"var n; n := ODBC_RunQuery('" + std::u16string(query) + u"');");
        ASSERT_TRUE(program);
        EXPECT_THROW(program->Run(), BrimvaleError) << Utf8(query);
        // After the failed run, a fresh evaluation finds no rows, so nothing of the malformed
        // result is kept.
        EXPECT_TRUE(SameWert(Evaluate(u"ODBC_GetNext()"), Int(0)));
    }
}

TEST_F(DatabaseBuiltins, TheLongQueryIsAssembledAndSent) {
    host.Answer("Query", "SELECT name, note", Fields({"1", "1", "1", "lang"}));
    host.Answer("DoSQL", "SELECT name, note", "direkt");
    // The pieces are joined into "SELECT name, note". ODBC_RunLongQuery sends that text as
    // "Query", and ODBC_LongQuery sends it as "DoSQL".
    auto program = Run(
        u"var ok, s, d; ODBC_BeginLong 'SELECT '; ODBC_AddLong 'name,'; ODBC_AddLong ' note';"
        u"ok := ODBC_RunLongQuery(); s := ODBC_GetNext(); s := ODBC_GetString(1); d := ODBC_LongQuery();");
    ASSERT_TRUE(program);
    EXPECT_TRUE(SameWert(Variable(*program, u"OK"), Int(1)));
    EXPECT_TRUE(SameWert(Variable(*program, u"S"), Text(u"lang")));
    EXPECT_TRUE(SameWert(Variable(*program, u"D"), Text(u"direkt")));
    // The long text lives on into the next program.
    EXPECT_TRUE(SameWert(Evaluate(u"ODBC_LongQuery()"), Text(u"direkt")));
}

TEST_F(DatabaseBuiltins, QueryAnswersTheHostsTextOrNothing) {
    host.Answer("DoSQL", "SELECT 1", "eins");
    EXPECT_TRUE(SameWert(Evaluate(u"ODBC_Query('SELECT 1')"), Text(u"eins")));
    // 'SELECT 2' has no answer, so the failed "DoSQL" gives empty text.
    EXPECT_TRUE(SameWert(Evaluate(u"ODBC_Query('SELECT 2')"), Text(u"")));
}

TEST_F(DatabaseBuiltins, UpdateSendsExecAndIgnoresTheAnswer) {
    Run(u"ODBC_Update 'UPDATE t SET a = 1';");
    ASSERT_EQ(host.Count("Exec"), 1u);
    EXPECT_EQ(host.Requests.back().Argument, "UPDATE t SET a = 1");
    EXPECT_EQ(ErrorText(), u"");
}

TEST_F(DatabaseBuiltins, TheErrorTextStaysUntilTheNextCaughtError) {
    Parameters().DatabaseErrorText = u"alter Fehler";
    EXPECT_TRUE(SameWert(Evaluate(u"ODBC_Error()"), Text(u"alter Fehler")));
    Run(u"ODBC_Update -'kaputt';");
    EXPECT_TRUE(SameWert(Evaluate(u"ODBC_Error()"), Text(u"\"kaputt\" is an invalid float")));
    // The argument's conversion fails before anything is sent, so no "Exec" request reaches the
    // host.
    EXPECT_EQ(host.Count("Exec"), 0u);
}

} // namespace
} // namespace brimvale::testing
