// The host's SQLite database behind the requests "DoSQL", "Query" (both read-only) and "Exec".
#pragma once

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brimvale {

class HostDatabase {
  public:
    // What the host answers: success, and the text it hands over with SetMacroResult (on failure
    // the database's error message, so that the library can show it).
    struct Answer {
        bool Ok = false;
        bool HasText = false;
        std::string Text;
    };

    // Opens PATH (":memory:" allowed), replacing a database opened before: one connection that
    // writes ("Exec", setup) and one read-only connection ("DoSQL", "Query"), so a request that
    // only reads can never change the data. Throws std::runtime_error when it cannot be opened.
    void Open(const std::string& path);
    bool IsOpen() const { return Connection != nullptr; }
    // The writing connection, for the host's own tables (ValueStore); null before Open.
    sqlite3* Writer() const { return Connection.get(); }
    // Runs setup statements; throws std::runtime_error with the database's message.
    void RunSetup(const std::string& sql);

    // The first column of the first row (empty without a row).
    Answer DoSql(const std::string& sql);
    // The whole result in the macro language's query result text.
    Answer Query(const std::string& sql);
    // Runs the statements with write access.
    Answer Exec(const std::string& sql);

    // A whole result for the host itself (the records of `export --each`), read-only. Throws
    // std::runtime_error with the database's message.
    struct Table {
        std::vector<std::string> Columns;
        std::vector<std::vector<std::string>> Rows;
    };
    Table Select(const std::string& sql);

    // The query result text: fields separated by the character 1, row count, column count, one
    // type code per column (1 text, 2 integer, 3 real, 0 null, from the first row; 1 without a
    // row), then the cells row by row. A field that starts with a double quote or holds the
    // separator is quoted, with inner double quotes doubled.
    static std::string QuoteField(const std::string& field);

  private:
    struct Closer {
        void operator()(sqlite3* connection) const { sqlite3_close(connection); }
    };
    struct Finalizer {
        void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
    };
    using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

    // Runs `readRows` on the one statement of `sql` on the read-only connection.
    Answer Read(const std::string& sql, const std::function<Answer(sqlite3_stmt*)>& readRows);
    // Prepares the one statement of `sql`; on failure fills `failure`.
    Statement PrepareSingle(const std::string& sql, Answer& failure);
    static Answer Failure(const std::string& message);
    static Answer Failure(sqlite3* connection);

    std::unique_ptr<sqlite3, Closer> Connection; // "Exec" and setup
    std::unique_ptr<sqlite3, Closer> Reader;     // "DoSQL" and "Query"
};

} // namespace brimvale
