/*
 * Wraps one SQLite database behind two connections to the same file or shared in-memory database.
 * The writer serves Exec and RunSetup. The reader is set to query_only and serves DoSql, Query and
 * Select. Every read goes through Read and PrepareSingle, which refuse empty, multi-statement or
 * writing SQL before a callback walks the rows. Query packs its result into separator-delimited
 * text through QuoteField. Open must come first: until then DoSql, Query and Exec return a default
 * Answer (failure, no text), and Select and RunSetup throw.
 */
#include "HostDatabase.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace brimvale {

namespace {

// Character 1 separates the fields of Query's result text, so QuoteField must quote any cell that
// contains it.
constexpr char Separator = '\x01';

// An SQL NULL gives a null pointer here and becomes an empty string. The length comes from
// sqlite3_column_bytes after the text call, so it counts the UTF-8 bytes and keeps embedded zero
// bytes.
std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int length = sqlite3_column_bytes(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
}

// Maps SQLite storage classes to the result text's codes: NULL 0, INTEGER 2, FLOAT 3, and text or
// blob 1.
int TypeCode(int sqliteType) {
    switch (sqliteType) {
    case SQLITE_INTEGER:
        return 2;
    case SQLITE_FLOAT:
        return 3;
    case SQLITE_NULL:
        return 0;
    default:
        return 1;
    }
}

// Checks what follows the first statement. A null tail or "; ;" passes; "SELECT 1; SELECT 2"
// leaves "SELECT 2" and fails.
bool OnlyBlanksAndSemicolons(const char* text) {
    for (; text && *text; ++text)
        if (*text != ';' && *text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
    return true;
}

// Every in-memory database of this process gets its own name, so its two connections share it
// and nothing else does.
std::string InMemoryName() {
    // The counter is process-wide, so the third ":memory:" open gets
    // "file:brimvale-memory-3?mode=memory&cache=shared". This URI only works because
    // OpenConnection adds SQLITE_OPEN_URI.
    static int counter = 0;
    return "file:brimvale-memory-" + std::to_string(++counter) + "?mode=memory&cache=shared";
}

// sqlite3_open_v2 can hand back a handle even on failure, so the message is read from it before
// closing. sqlite3_close accepts a null handle.
sqlite3* OpenConnection(const std::string& path, int flags) {
    sqlite3* connection = nullptr;
    int status = sqlite3_open_v2(path.c_str(), &connection, flags | SQLITE_OPEN_URI, nullptr);
    if (status != SQLITE_OK) {
        std::string message = connection ? sqlite3_errmsg(connection) : sqlite3_errstr(status);
        sqlite3_close(connection);
        throw std::runtime_error("cannot open database " + path + ": " + message);
    }
    return connection;
}

} // namespace

// The old connections are dropped before anything new opens. If an open below throws, the object
// is left without a database and IsOpen is false.
void HostDatabase::Open(const std::string& path) {
    Reader.reset();
    Connection.reset();
    // A plain path is a file name even when it looks like a URI.
    std::string name =
        path == ":memory:" ? InMemoryName() : (path.rfind("file:", 0) == 0 ? "./" + path : path);
    // The writer opens first with SQLITE_OPEN_CREATE, so the file exists before the read-only
    // open, which would fail on a missing file.
    std::unique_ptr<sqlite3, Closer> writer(OpenConnection(name, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    std::unique_ptr<sqlite3, Closer> reader(OpenConnection(name, SQLITE_OPEN_READONLY));
    // An in-memory database shares its cache between the two connections, and there the
    // read-only flag does not hold; the reader refuses to write in every case.
    sqlite3_exec(reader.get(), "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    // The members are set only after both opens succeed. If the reader's open throws, the local
    // writer closes itself.
    Connection = std::move(writer);
    Reader = std::move(reader);
}

// sqlite3_exec runs every statement in `sql`, unlike the single-statement reads.
void HostDatabase::RunSetup(const std::string& sql) {
    if (!Connection) throw std::runtime_error("no database (host db first)");
    char* error = nullptr;
    if (sqlite3_exec(Connection.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(Connection.get());
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// Failures carry their message with HasText set, so the error text is handed over like a result.
HostDatabase::Answer HostDatabase::Failure(const std::string& message) {
    return Answer{false, true, message};
}

HostDatabase::Answer HostDatabase::Failure(sqlite3* connection) {
    return Failure(sqlite3_errmsg(connection));
}

// Prepares on the reader only. When `sql` is blank or only comments, SQLite reports OK with a null
// statement, which is caught below.
HostDatabase::Statement HostDatabase::PrepareSingle(const std::string& sql, Answer& failure) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int status = sqlite3_prepare_v2(Reader.get(), sql.c_str(), static_cast<int>(sql.size()), &raw, &tail);
    // The statement is wrapped before the status check, so it is finalized on every early return.
    Statement statement(raw);
    if (status != SQLITE_OK) {
        failure = Failure(Reader.get());
        return nullptr;
    }
    if (!statement) {
        failure = Failure("empty statement");
        return nullptr;
    }
    if (!OnlyBlanksAndSemicolons(tail)) {
        failure = Failure("only one statement allowed");
        return nullptr;
    }
    // sqlite3_stmt_readonly rejects any writing statement even before query_only would. The
    // message mirrors SQLite's own read-only error.
    if (!sqlite3_stmt_readonly(statement.get())) {
        failure = Failure("attempt to write a readonly database");
        return nullptr;
    }
    return statement;
}

HostDatabase::Answer HostDatabase::Read(const std::string& sql,
                                        const std::function<Answer(sqlite3_stmt*)>& readRows) {
    // With no database open, the result is a failure with no text.
    if (!Reader) return Answer{};
    Answer failure;
    Statement statement = PrepareSingle(sql, failure);
    if (!statement) return failure;
    return readRows(statement.get());
}

HostDatabase::Answer HostDatabase::DoSql(const std::string& sql) {
    // Only column 0 of the first row is read. No row gives success with empty text, and a NULL
    // cell also gives empty text.
    return Read(sql, [this](sqlite3_stmt* statement) {
        int status = sqlite3_step(statement);
        if (status == SQLITE_DONE) return Answer{true, true, {}};
        if (status != SQLITE_ROW) return Failure(Reader.get());
        return Answer{true, true, ColumnText(statement, 0)};
    });
}

// Example, with the separator shown as "·": rows (1,'x') and (2,'y') give "2·2·2·1·1·x·2·y", which
// is the row count, column count, type codes 2 and 1 from the first row, then the cells.
HostDatabase::Answer HostDatabase::Query(const std::string& sql) {
    return Read(sql, [this](sqlite3_stmt* statement) {
        int columns = sqlite3_column_count(statement);
        std::vector<int> types(static_cast<size_t>(columns), 1);
        std::vector<std::string> cells;
        int rows = 0;
        // `rows` counts up only after a whole row is read. A step error midway returns the failure
        // and drops the collected cells.
        for (int status; (status = sqlite3_step(statement)) != SQLITE_DONE; ++rows) {
            if (status != SQLITE_ROW) return Failure(Reader.get());
            for (int column = 0; column < columns; ++column) {
                if (rows == 0)
                    types[static_cast<size_t>(column)] = TypeCode(sqlite3_column_type(statement, column));
                cells.push_back(ColumnText(statement, column));
            }
        }

        std::string text = std::to_string(rows) + Separator + std::to_string(columns);
        for (int type : types)
            text += Separator + std::to_string(type);
        for (const std::string& cell : cells)
            text += Separator + QuoteField(cell);
        return Answer{true, true, text};
    });
}

// Runs on the writing connection and allows several statements. Success has no text, so nothing is
// handed over.
HostDatabase::Answer HostDatabase::Exec(const std::string& sql) {
    if (!Connection) return Answer{};
    char* error = nullptr;
    if (sqlite3_exec(Connection.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(Connection.get());
        sqlite3_free(error);
        return Failure(message);
    }
    return Answer{true, false, {}};
}

// Column names are read before stepping, so a result with no rows still has its columns.
HostDatabase::Table HostDatabase::Select(const std::string& sql) {
    if (!Reader) throw std::runtime_error("no database");
    Table table;
    Answer answer = Read(sql, [&table](sqlite3_stmt* statement) {
        int columns = sqlite3_column_count(statement);
        for (int column = 0; column < columns; ++column) {
            const char* name = sqlite3_column_name(statement, column);
            table.Columns.emplace_back(name ? name : "");
        }
        int status;
        while ((status = sqlite3_step(statement)) == SQLITE_ROW) {
            std::vector<std::string> row;
            for (int column = 0; column < columns; ++column)
                row.push_back(ColumnText(statement, column));
            table.Rows.push_back(std::move(row));
        }
        // sqlite3_db_handle gives the reader connection the statement was prepared on.
        if (status != SQLITE_DONE) return Failure(sqlite3_errmsg(sqlite3_db_handle(statement)));
        return Answer{true, false, {}};
    });
    if (!answer.Ok) throw std::runtime_error(answer.Text);
    return table;
}

// Examples: an empty field and a"b stay as they are. The field "x becomes """x", and a·b becomes
// "a·b".
std::string HostDatabase::QuoteField(const std::string& field) {
    if (field.empty() || (field.front() != '"' && field.find(Separator) == std::string::npos)) return field;
    std::string quoted = "\"";
    for (char c : field) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace brimvale
