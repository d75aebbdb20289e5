/*
 * Fills a registry with every built-in from one table of name, routine, argument count and kind.
 * Register lower-cases each name, so the mixed case of names such as "Select_Init" or
 * "ODBC_GetNext" is only for reading: a macro calling select_init or SELECT_INIT with one argument
 * as a procedure finds the same entry. The registry must be empty or hold none of these names with
 * the same count and kind, since a repeated entry makes Register throw.
 */
#include "macro/Builtins.h"

#include "macro/BuiltinEntries.h"
#include "macro/BuiltinRegistry.h"

namespace brimvale {

void RegisterBuiltins(BuiltinRegistry& registry) {
    using namespace builtins;
    // F and P keep the rows short; a built-in's kind is part of its key, as are its name and
    // argument count.
    constexpr CallKind F = CallKind::Function;
    constexpr CallKind P = CallKind::Procedure;
    struct Row {
        const char16_t* Name;
        BuiltinEntry Entry;
        int32_t ArgumentCount;
        CallKind Kind;
    };
    const Row table[] = {
        {u"getparameter", &GetParameter, 1, F},
        {u"setparameter", &SetParameter, 2, P},
        {u"loadparameter", &LoadParameter, 1, P},
        {u"runmodule", &RunModule, 1, P},

        {u"Select_Init", &SelectInit, 1, P},
        {u"Select_Add", &SelectAdd, 1, P},
        {u"Select_Ask", &SelectAsk, 0, F},

        {u"abs", &Abs, 1, F},
        {u"sqr", &Sqr, 1, F},
        {u"ln", &Ln, 1, F},
        {u"exp", &Exp, 1, F},
        {u"round", &Round, 1, F},
        {u"round2", &Round2, 1, F},
        {u"not", &Not, 1, F},
        {u"isnum", &IsNum, 1, F},
        {u"str", &Str, 2, F},
        {u"realtostr", &RealToStr, 2, F},

        {u"len", &Len, 1, F},
        {u"trim", &Trim, 1, F},
        {u"lower", &Lower, 1, F},
        {u"upper", &Upper, 1, F},
        {u"substr", &SubStr, 3, F},

        {u"isdate", &IsDate, 1, F},
        {u"date", &Date, 0, F},
        {u"datediff", &DateDiff, 2, F},
        {u"year", &Year, 1, F},
        {u"month", &Month, 1, F},
        {u"day", &Day, 1, F},
        {u"weekday", &Weekday, 1, F},
        {u"advance", &Advance, 2, F},

        {u"fehler", &Fehler, 1, P},
        {u"hinweis", &Hinweis, 1, P},

        {u"GetFeld", &GetFeld, 1, F},
        {u"SetFeld", &SetFeld, 2, P},
        {u"GetTab", &GetTab, 3, F},
        {u"SetTab", &SetTab, 4, P},
        {u"GetTabLines", &GetTabLines, 1, F},
        {u"GetTabCols", &GetTabCols, 1, F},
        {u"ColSum", &ColSum, 4, F},
        {u"LineSum", &LineSum, 4, F},

        {u"ODBC_RunQuery", &RunQuery, 1, F},
        {u"ODBC_RunLongQuery", &RunLongQuery, 0, F},
        {u"ODBC_CloseQuery", &CloseQuery, 0, P},
        {u"ODBC_GetNext", &GetNext, 0, F},
        {u"ODBC_GetString", &GetString, 1, F},
        {u"ODBC_GetInt", &GetInt, 1, F},
        {u"ODBC_GetType", &GetType, 1, F},
        {u"ODBC_Query", &Query, 1, F},
        {u"ODBC_LongQuery", &LongQuery, 0, F},
        {u"ODBC_BeginLong", &BeginLong, 1, P},
        {u"ODBC_AddLong", &AddLong, 1, P},
        {u"ODBC_Error", &Error, 0, F},
        {u"ODBC_Update", &Update, 1, P},
    };
    // The rows are registered in table order; a duplicate throws std::logic_error at that row,
    // leaving the rows before it registered and the rest not.
    for (const Row& row : table)
        registry.Register(row.Name, row.Entry, row.ArgumentCount, row.Kind);
}

} // namespace brimvale
