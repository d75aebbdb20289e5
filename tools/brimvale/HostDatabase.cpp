#include "HostDatabase.h"

#include <functional>
#include <stdexcept>
#include <vector>

namespace brimvale {

namespace {

constexpr char Separator = '\x01';

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    int length = sqlite3_column_bytes(statement, column);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
}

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

bool OnlyBlanksAndSemicolons(const char* text) {
    for (; text && *text; ++text)
        if (*text != ';' && *text != ' ' && *text != '\t' && *text != '\n' && *text != '\r') return false;
    return true;
}

// "DoSQL" and "Query" read; they run with the connection switched to query-only, which also
// works for ":memory:" where a second read-only connection would see a different database.
class QueryOnlyScope {
  public:
    explicit QueryOnlyScope(sqlite3* connection) : Connection(connection) {
        sqlite3_exec(Connection, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    }
    ~QueryOnlyScope() { sqlite3_exec(Connection, "PRAGMA query_only = OFF", nullptr, nullptr, nullptr); }
    QueryOnlyScope(const QueryOnlyScope&) = delete;
    QueryOnlyScope& operator=(const QueryOnlyScope&) = delete;

  private:
    sqlite3* Connection;
};

} // namespace

void HostDatabase::Open(const std::string& path) {
    Connection.reset();
    sqlite3* connection = nullptr;
    int status =
        sqlite3_open_v2(path.c_str(), &connection, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, Closer> opened(connection);
    if (status != SQLITE_OK)
        throw std::runtime_error("cannot open database " + path + ": " +
                                 (connection ? sqlite3_errmsg(connection) : sqlite3_errstr(status)));
    Connection = std::move(opened);
}

void HostDatabase::RunSetup(const std::string& sql) {
    if (!Connection) throw std::runtime_error("no database (host db first)");
    char* error = nullptr;
    if (sqlite3_exec(Connection.get(), sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(Connection.get());
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

HostDatabase::Answer HostDatabase::Failure(const std::string& message) const {
    return Answer{false, true, message};
}

HostDatabase::Answer HostDatabase::Failure() const {
    return Failure(sqlite3_errmsg(Connection.get()));
}

HostDatabase::Statement HostDatabase::PrepareSingle(const std::string& sql, Answer& failure) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    int status = sqlite3_prepare_v2(Connection.get(), sql.c_str(), static_cast<int>(sql.size()), &raw, &tail);
    Statement statement(raw);
    if (status != SQLITE_OK) {
        failure = Failure();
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
    return statement;
}

HostDatabase::Answer HostDatabase::Read(const std::string& sql,
                                        const std::function<Answer(sqlite3_stmt*)>& readRows) {
    if (!Connection) return Answer{};
    QueryOnlyScope readOnly(Connection.get());
    Answer failure;
    Statement statement = PrepareSingle(sql, failure);
    if (!statement) return failure;
    return readRows(statement.get());
}

HostDatabase::Answer HostDatabase::DoSql(const std::string& sql) {
    return Read(sql, [this](sqlite3_stmt* statement) {
        int status = sqlite3_step(statement);
        if (status == SQLITE_DONE) return Answer{true, true, {}};
        if (status != SQLITE_ROW) return Failure();
        return Answer{true, true, ColumnText(statement, 0)};
    });
}

HostDatabase::Answer HostDatabase::Query(const std::string& sql) {
    return Read(sql, [this](sqlite3_stmt* statement) {
        int columns = sqlite3_column_count(statement);
        std::vector<int> types(static_cast<size_t>(columns), 1);
        std::vector<std::string> cells;
        int rows = 0;
        for (int status; (status = sqlite3_step(statement)) != SQLITE_DONE; ++rows) {
            if (status != SQLITE_ROW) return Failure();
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
