// The values the library hands over with "Set" (input fields bound to host values), kept in a
// table of the host's database per record of the form's selection. A remark typed for one pupil
// is then printed on that pupil's certificate only, and it is still there the next time the
// program runs.
#pragma once

#include "HostDatabase.h"

#include <initializer_list>
#include <optional>
#include <string>

namespace brimvale {

class ValueStore {
  public:
    // The table in the host's database; forms may read it like any other table.
    static constexpr const char* TableName = "brimvale_values";

    explicit ValueStore(HostDatabase& database) : Database(database) {}

    // Whether anything has been stored yet; until then no request needs the current record.
    bool HasTable();
    // The value of EXPRESSION stored for RECORD; nullopt when there is none.
    std::optional<std::string> Find(const std::string& record, const std::string& expression);
    // Whether a value of EXPRESSION is stored for any record.
    bool Knows(const std::string& expression);
    // Stores the value in one transaction, creating the table when it is missing. Throws
    // std::runtime_error with the database's message; the database is then as it was.
    void Store(const std::string& record, const std::string& expression, const std::string& value);
    // Creates the table and proves that the database takes a write, so that a user does not type
    // for an hour into a database that cannot keep it. Throws like Store.
    void PrepareWriting();

  private:
    // Runs `write` between BEGIN IMMEDIATE and COMMIT on the writing connection, after creating
    // the table; rolls everything back when a step fails.
    template <class Write> void InTransaction(Write write);
    // The first column of the one row of `sql` with `arguments` bound; nullopt without a row or
    // without the table.
    std::optional<std::string> SelectOne(const char* sql, std::initializer_list<std::string> arguments);

    HostDatabase& Database;
};

} // namespace brimvale
