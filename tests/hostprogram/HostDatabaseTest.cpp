// The host's SQLite database behind "DoSQL", "Query" and "Exec".
#include "HostDatabase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace brimvale {
namespace {

// Each test gets a fresh in-memory database with two rows, whose NULLs in x and leer exercise
// empty cells.
class HostDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Db.Open(":memory:");
        // RunSetup takes several statements in one text, unlike the reading requests.
        Db.RunSetup("CREATE TABLE t (name TEXT, n INTEGER, x REAL, leer TEXT);"
                    "INSERT INTO t VALUES ('Anna', 1, 2.5, NULL), ('Ben', 2, NULL, 'y')");
    }
    HostDatabase Db;
};

TEST_F(HostDatabaseTest, QueryAnswersCountsTypesOfTheFirstRowAndCells) {
    HostDatabase::Answer answer = Db.Query("SELECT name, n, x, leer FROM t ORDER BY n");
    EXPECT_TRUE(answer.Ok);
    // The fields are joined by \x01: row count 2, column count 4, then one type code per column
    // taken from the first row (1 text, 2 integer, 3 real, 0 NULL), then the cells row by row.
    // NULL cells are empty.
    EXPECT_EQ(answer.Text, "2\x01"
                           "4\x01"
                           "1\x01"
                           "2\x01"
                           "3\x01"
                           "0\x01"
                           "Anna\x01"
                           "1\x01"
                           "2.5\x01\x01"
                           "Ben\x01"
                           "2\x01\x01y");
}

TEST_F(HostDatabaseTest, QueryWithoutRowsCallsEveryColumnText) {
    HostDatabase::Answer answer = Db.Query("SELECT name, n FROM t WHERE n > 5");
    EXPECT_TRUE(answer.Ok);
    // With no rows: row count 0, column count 2, and each column reported with type code 1 because
    // no first row exists.
    EXPECT_EQ(answer.Text, "0\x01"
                           "2\x01"
                           "1\x01"
                           "1");
}

TEST_F(HostDatabaseTest, CellsWithTheSeparatorOrALeadingQuoteAreQuoted) {
    // A field is quoted when it contains the separator or starts with a quote, and inner quotes
    // are doubled. A quote in the middle leaves the field as it is.
    EXPECT_EQ(HostDatabase::QuoteField("a\x01"
                                       "b"),
              "\"a\x01"
              "b\"");
    EXPECT_EQ(HostDatabase::QuoteField("\"Zitat\" hier"), "\"\"\"Zitat\"\" hier\"");
    EXPECT_EQ(HostDatabase::QuoteField("mitten \"drin\""), "mitten \"drin\"");
    EXPECT_EQ(HostDatabase::QuoteField(""), "");
}

TEST_F(HostDatabaseTest, DoSqlAnswersTheFirstColumnOfTheFirstRow) {
    HostDatabase::Answer answer = Db.DoSql("SELECT name, n FROM t ORDER BY n DESC");
    EXPECT_TRUE(answer.Ok);
    EXPECT_EQ(answer.Text, "Ben");
    // A query with no row still succeeds and answers an empty text.
    answer = Db.DoSql("SELECT name FROM t WHERE n = 9");
    EXPECT_TRUE(answer.Ok);
    EXPECT_EQ(answer.Text, "");
}

TEST_F(HostDatabaseTest, ReadingRequestsCannotWrite) {
    for (const char* sql :
         {"DELETE FROM t", "UPDATE t SET n = 7", "INSERT INTO t VALUES ('C', 3, 0, '')", "DROP TABLE t"}) {
        HostDatabase::Answer doSql = Db.DoSql(sql);
        HostDatabase::Answer query = Db.Query(sql);
        EXPECT_FALSE(doSql.Ok) << sql;
        EXPECT_FALSE(query.Ok) << sql;
        // The refusal text of DoSql names the read-only state.
        EXPECT_NE(doSql.Text.find("readonly"), std::string::npos) << doSql.Text;
    }
    // Not even by switching the reader's guard off first.
    Db.DoSql("PRAGMA query_only = OFF");
    EXPECT_FALSE(Db.DoSql("DELETE FROM t").Ok);
    // The count of 2 confirms no row was deleted.
    EXPECT_EQ(Db.DoSql("SELECT count(*) FROM t").Text, "2");
}

TEST_F(HostDatabaseTest, ExecWritesAndReadsSeeIt) {
    HostDatabase::Answer answer = Db.Exec("INSERT INTO t VALUES ('Cem', 3, 1.0, 'z')");
    EXPECT_TRUE(answer.Ok);
    // Exec reports success without any answer text.
    EXPECT_FALSE(answer.HasText);
    EXPECT_EQ(Db.DoSql("SELECT count(*) FROM t").Text, "3");
    answer = Db.Exec("INSERT INTO fehlt VALUES (1)");
    EXPECT_FALSE(answer.Ok);
    // A failed Exec passes the database's own error message through.
    EXPECT_EQ(answer.Text, "no such table: fehlt");
}

TEST_F(HostDatabaseTest, OnlyOneStatementPerReadingRequest) {
    HostDatabase::Answer answer = Db.DoSql("SELECT 1; SELECT 2");
    EXPECT_FALSE(answer.Ok);
    EXPECT_EQ(answer.Text, "only one statement allowed");
    // A trailing semicolon is accepted; only a second statement is refused.
    EXPECT_TRUE(Db.DoSql("SELECT 1;").Ok);
}

TEST_F(HostDatabaseTest, TwoInMemoryDatabasesAreApart) {
    HostDatabase other;
    other.Open(":memory:");
    // Each ":memory:" open makes a separate database, so the other one has no table t.
    EXPECT_FALSE(other.DoSql("SELECT count(*) FROM t").Ok);
    EXPECT_EQ(Db.DoSql("SELECT count(*) FROM t").Text, "2");
}

TEST(HostDatabaseFile, AFileDatabaseIsReadThroughItsOwnReadOnlyConnection) {
    std::string path = ::testing::TempDir() + "/host-database-test.sqlite";
    // Removes a file left by an earlier run, so CREATE TABLE starts on an empty database.
    std::remove(path.c_str());
    HostDatabase db;
    db.Open(path);
    db.RunSetup("CREATE TABLE s (id INTEGER, name TEXT); INSERT INTO s VALUES (1, 'Ada')");
    EXPECT_EQ(db.DoSql("SELECT name FROM s").Text, "Ada");
    EXPECT_FALSE(db.DoSql("DELETE FROM s").Ok);
    // Select returns column names, aliases included, and cells as strings; unlike the Answer
    // requests, it throws on error.
    HostDatabase::Table table = db.Select("SELECT id, name AS Name FROM s");
    EXPECT_EQ(table.Columns, (std::vector<std::string>{"id", "Name"}));
    ASSERT_EQ(table.Rows.size(), 1u);
    EXPECT_EQ(table.Rows[0], (std::vector<std::string>{"1", "Ada"}));
    EXPECT_THROW(db.Select("SELECT * FROM fehlt"), std::runtime_error);
    std::remove(path.c_str());
}

TEST(HostDatabaseFile, WithoutADatabaseTheRequestsFail) {
    HostDatabase db;
    // Before Open, every request fails with Ok false, and RunSetup throws instead.
    EXPECT_FALSE(db.DoSql("SELECT 1").Ok);
    EXPECT_FALSE(db.Query("SELECT 1").Ok);
    EXPECT_FALSE(db.Exec("SELECT 1").Ok);
    EXPECT_THROW(db.RunSetup("SELECT 1"), std::runtime_error);
}

} // namespace
} // namespace brimvale
