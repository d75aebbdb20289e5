// Built-ins that query the host's database and walk through the result of the last query.
#include "document/ParameterStore.h"
#include "host/Errors.h"
#include "host/Exchange.h"
#include "macro/BuiltinEntries.h"
#include "macro/MacroNumbers.h"
#include "macro/MacroState.h"
#include "macro/UserFunction.h"
#include "text/NumberFields.h"
#include "text/Unicode.h"

#include <exception>

namespace brimvale::builtins {

namespace {

// The error a database built-in met, kept as the database error text.
void Remember(const std::exception& error) {
    // Both overloads overwrite the one stored text that ODBC_Error returns; nothing in this file
    // clears it, so a later success leaves the last failure's text in place.
    Parameters().DatabaseErrorText = Utf8ToUtf16(error.what());
}

void Remember(std::u16string text) {
    Parameters().DatabaseErrorText = std::move(text);
}

// Runs a query and takes its result over; 1 on success, 0 when the host refused.
int32_t RunQueryText(QueryState& query, const std::u16string& sql) {
    HostAnswer answer = host::Query(sql);
    // A refused query returns 0 with no error text; Run has already emptied the previous result,
    // so GetNext then finds no rows.
    if (!answer.Ok) return 0;
    QueryResult result = QueryResult::Parse(answer.Text);
    switch (result.Status()) {
    case QueryResult::ParseStatus::BadHeader:
        // These errors are not caught in RunQuery or RunLongQuery and so end the macro, while a
        // result with fewer rows than its header states is kept as it is.
        throw BrimvaleError("Ungültiges Abfrageergebnis: Zeilen-, Spaltenzahl oder Typ ist keine Zahl");
    case QueryResult::ParseStatus::EndsInsideRow:
        throw BrimvaleError("Ungültiges Abfrageergebnis: es endet innerhalb einer Zeile");
    case QueryResult::ParseStatus::Complete:
    case QueryResult::ParseStatus::ShortOfRows:
        break;
    }
    query.Result = std::move(result);
    return 1;
}

// The cell of the current row in column (from 1); the empty text after the last row. Before
// the first row and for a column outside the table the database error text tells why.
const std::u16string* CurrentCell(int32_t column) {
    QueryState& query = MacroLanguage().Query;
    // Columns here count from 1 and become 0-based at the Cell call; GetType below takes columns
    // from 0, so GetString(1) and GetType(0) refer to the same column.
    if (query.CurrentRow >= query.RowCount()) return nullptr;
    if (query.CurrentRow < 0) {
        Remember(u"Keine aktuelle Zeile: ODBC_GetNext wurde noch nicht aufgerufen");
        return nullptr;
    }
    if (column < 1 || column > query.Result.ColumnCount()) {
        Remember(u"Spalte " + DecimalText(column) + u" gibt es nicht");
        return nullptr;
    }
    return &query.Result.Cell(query.CurrentRow, column - 1);
}

void Run(const UserFunction* call, BasicWert& result) {
    QueryState& query = MacroLanguage().Query;
    // CurrentRow -1 stands before the first row; resetting before the query means a failed or
    // refused query leaves an empty result behind.
    query.CurrentRow = -1;
    query.Result = QueryResult();
    query.CellsDropped = false;
    // Without a call node the text comes from LongText, built up beforehand by ODBC_BeginLong and
    // ODBC_AddLong.
    const std::u16string sql = call ? call->ArgText(1) : query.LongText;
    result.SetInteger(RunQueryText(query, sql));
}

void DoSql(const std::u16string& sql, BasicWert& result) {
    HostAnswer answer = host::DoSQL(sql);
    result.SetText(answer.Ok ? answer.Text : u"");
}

} // namespace

void RunQuery(const UserFunction& call, BasicWert& result) {
    Run(&call, result);
}

void RunLongQuery(const UserFunction&, BasicWert& result) {
    Run(nullptr, result);
}

void CloseQuery(const UserFunction&, BasicWert&) {
    MacroLanguage().Query.CellsDropped = true;
}

void GetNext(const UserFunction&, BasicWert& result) {
    QueryState& query = MacroLanguage().Query;
    // From -1 with three rows, three calls return 1 and reach row 2; a fourth returns 0 and leaves
    // the row where it is.
    if (query.CurrentRow + 1 < query.RowCount()) {
        ++query.CurrentRow;
        result.SetInteger(1);
    } else {
        result.SetInteger(0);
    }
}

void GetString(const UserFunction& call, BasicWert& result) {
    // The empty text is set before the argument is read, so every failure, the argument's
    // included, ends in empty text with the error remembered.
    result.SetText(u"");
    try {
        if (const std::u16string* cell = CurrentCell(call.ArgInt(1))) result.SetText(*cell);
    } catch (const std::exception& error) {
        Remember(error);
        result.SetText(u"");
    }
}

void GetInt(const UserFunction& call, BasicWert& result) {
    result.SetInteger(0);
    try {
        const std::u16string* cell = CurrentCell(call.ArgInt(1));
        if (!cell) return;
        int32_t value = 0;
        // A cell that is no integer throws into the handler below, giving 0 and the conversion
        // message as the error text.
        if (!ParseIntField(*cell, value))
            throw BrimvaleError(u"\"" + *cell + u"\" is an invalid integer", "EConvertError");
        result.SetInteger(value);
    } catch (const std::exception& error) {
        Remember(error);
        result.SetInteger(0);
    }
}

void GetType(const UserFunction& call, BasicWert& result) {
    result.SetInteger(0);
    try {
        const int32_t column = call.ArgInt(1);
        const QueryResult& table = MacroLanguage().Query.Result;
        if (column < 0 || column >= table.ColumnCount()) {
            Remember(u"Spalte " + DecimalText(column) + u" gibt es nicht");
            return;
        }
        result.SetInteger(table.ColumnType(column));
    } catch (const std::exception& error) {
        Remember(error);
        result.SetInteger(0);
    }
}

void Query(const UserFunction& call, BasicWert& result) {
    DoSql(call.ArgText(1), result);
}

void LongQuery(const UserFunction&, BasicWert& result) {
    DoSql(MacroLanguage().Query.LongText, result);
}

void BeginLong(const UserFunction& call, BasicWert&) {
    MacroLanguage().Query.LongText = call.ArgText(1);
}

void AddLong(const UserFunction& call, BasicWert&) {
    const std::u16string piece = call.ArgText(1);
    std::u16string& text = MacroLanguage().Query.LongText;
    // The length is checked before the append, so LongText only grows when the joined text passes
    // the check.
    CheckMacroTextLength(text.size() + piece.size());
    text += piece;
}

void Error(const UserFunction&, BasicWert& result) {
    result.SetText(Parameters().DatabaseErrorText);
}

void Update(const UserFunction& call, BasicWert&) {
    try {
        // A failing statement is only remembered, and no result is set: ODBC_Error is the only way
        // to learn of it.
        host::Exec(call.ArgText(1));
    } catch (const std::exception& error) {
        Remember(error);
    }
}

} // namespace brimvale::builtins
