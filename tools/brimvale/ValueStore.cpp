/*
 * Keeps the values of each record in a table of the host's database, using its writing connection.
 * Reads go through SelectOne, which answers nullopt when there is no connection, the table is
 * missing or no row matches. Writes go through InTransaction, which waits for other writers, takes
 * the write lock, creates the table if needed, runs the write and commits, or rolls back and
 * rethrows. PrepareWriting uses the same path with a write that changes nothing, so a read-only or
 * locked database fails before anything is typed.
 */
#include "ValueStore.h"

#include <memory>
#include <stdexcept>

namespace brimvale {

namespace {

// Another program (a second designer, the school's own tools) may be writing at the moment; a
// value is worth waiting a little for.
constexpr int BusyMilliseconds = 5000;

// The unique_ptr finalizes a prepared statement on every exit path, including the throws inside
// Store's lambda.
struct Finalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Prefers the message sqlite3_exec hands back and falls back to the connection's message; it
// throws std::runtime_error so that InTransaction's handler sees it.
void Run(sqlite3* connection, const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::string message = error ? error : sqlite3_errmsg(connection);
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
}

// A missing writing connection is an error for writes, while SelectOne treats it as "no value".
sqlite3* Writer(const HostDatabase& database) {
    if (!database.Writer()) throw std::runtime_error("no database");
    return database.Writer();
}

} // namespace

bool ValueStore::HasTable() {
    return SelectOne("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?", {TableName})
        .has_value();
}

std::optional<std::string> ValueStore::Find(const std::string& record, const std::string& expression) {
    return SelectOne("SELECT value FROM brimvale_values WHERE record = ? AND expression = ?",
                     {record, expression});
}

bool ValueStore::Knows(const std::string& expression) {
    return SelectOne("SELECT 1 FROM brimvale_values WHERE expression = ? LIMIT 1", {expression}).has_value();
}

std::optional<std::string> ValueStore::SelectOne(const char* sql,
                                                 std::initializer_list<std::string> arguments) {
    if (!Database.Writer()) return std::nullopt;
    sqlite3_stmt* raw = nullptr;
    // Before anything was stored the table is missing; that is "no value", not an error.
    if (sqlite3_prepare_v2(Database.Writer(), sql, -1, &raw, nullptr) != SQLITE_OK) return std::nullopt;
    Statement statement(raw);
    int index = 0;
    // SQLite numbers parameters from 1, hence the pre-increment; SQLITE_TRANSIENT makes SQLite
    // copy each text.
    for (const std::string& argument : arguments)
        sqlite3_bind_text(raw, ++index, argument.data(), static_cast<int>(argument.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(raw) != SQLITE_ROW) return std::nullopt;
    const unsigned char* text = sqlite3_column_text(raw, 0);
    // The byte count keeps the whole value even with embedded zero bytes; a NULL column gives an
    // empty string.
    return std::string(text ? reinterpret_cast<const char*>(text) : "",
                       static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
}

template <class Write> void ValueStore::InTransaction(Write write) {
    sqlite3* connection = Writer(Database);
    // A lock held by another program is waited for up to 5000 ms before the step fails as busy.
    sqlite3_busy_timeout(connection, BusyMilliseconds);
    // IMMEDIATE takes the write lock at once, so a database that cannot be written fails here,
    // before any statement runs.
    Run(connection, "BEGIN IMMEDIATE");
    try {
        Run(connection,
            "CREATE TABLE IF NOT EXISTS brimvale_values (record TEXT NOT NULL, expression TEXT NOT "
            "NULL, value TEXT NOT NULL, PRIMARY KEY (record, expression))");
        write(connection);
        Run(connection, "COMMIT");
    } catch (const std::runtime_error&) {
        // The ROLLBACK's own result is ignored so that the original error is the one rethrown.
        sqlite3_exec(connection, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void ValueStore::Store(const std::string& record, const std::string& expression, const std::string& value) {
    InTransaction([&](sqlite3* connection) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(
                connection,
                "INSERT OR REPLACE INTO brimvale_values (record, expression, value) VALUES (?, ?, ?)", -1,
                &raw, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(connection));
        Statement statement(raw);
        int index = 0;
        // Bound in the column order of the INSERT: record, expression, value.
        for (const std::string* text : {&record, &expression, &value})
            sqlite3_bind_text(raw, ++index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
        if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(connection));
    });
}

void ValueStore::PrepareWriting() {
    InTransaction([](sqlite3* connection) {
        // With the table already there, creating it writes nothing; writing the header's user
        // version back unchanged makes the database show whether it takes a write at all.
        std::string version = "0";
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(connection, "PRAGMA user_version", -1, &raw, nullptr) == SQLITE_OK) {
            Statement statement(raw);
            if (sqlite3_step(raw) == SQLITE_ROW) version = std::to_string(sqlite3_column_int64(raw, 0));
        }
        Run(connection, "PRAGMA user_version = " + version);
    });
}

} // namespace brimvale
