// The entry routines of the built-ins, grouped as the files that define them; the table in
// Builtins.cpp registers them under their names.
#pragma once

#include "macro/BasicWert.h"

namespace brimvale {

class UserFunction;

namespace builtins {

#define BRIMVALE_BUILTIN(name) void name(const UserFunction& call, BasicWert& result)

// Parameters and modules.
BRIMVALE_BUILTIN(GetParameter);
BRIMVALE_BUILTIN(SetParameter);
BRIMVALE_BUILTIN(LoadParameter);
BRIMVALE_BUILTIN(RunModule);

// The selection dialog.
BRIMVALE_BUILTIN(SelectInit);
BRIMVALE_BUILTIN(SelectAdd);
BRIMVALE_BUILTIN(SelectAsk);

// Numbers.
BRIMVALE_BUILTIN(Abs);
BRIMVALE_BUILTIN(Sqr);
BRIMVALE_BUILTIN(Ln);
BRIMVALE_BUILTIN(Exp);
BRIMVALE_BUILTIN(Round);
BRIMVALE_BUILTIN(Round2);
BRIMVALE_BUILTIN(Not);
BRIMVALE_BUILTIN(IsNum);
BRIMVALE_BUILTIN(Str);
BRIMVALE_BUILTIN(RealToStr);

// Texts.
BRIMVALE_BUILTIN(Len);
BRIMVALE_BUILTIN(Trim);
BRIMVALE_BUILTIN(Lower);
BRIMVALE_BUILTIN(Upper);
BRIMVALE_BUILTIN(SubStr);

// Dates.
BRIMVALE_BUILTIN(IsDate);
BRIMVALE_BUILTIN(Date);
BRIMVALE_BUILTIN(DateDiff);
BRIMVALE_BUILTIN(Year);
BRIMVALE_BUILTIN(Month);
BRIMVALE_BUILTIN(Day);
BRIMVALE_BUILTIN(Weekday);
BRIMVALE_BUILTIN(Advance);

// Messages.
BRIMVALE_BUILTIN(Fehler);
BRIMVALE_BUILTIN(Hinweis);

// Data fields.
BRIMVALE_BUILTIN(GetFeld);
BRIMVALE_BUILTIN(SetFeld);
BRIMVALE_BUILTIN(GetTab);
BRIMVALE_BUILTIN(SetTab);
BRIMVALE_BUILTIN(GetTabLines);
BRIMVALE_BUILTIN(GetTabCols);
BRIMVALE_BUILTIN(ColSum);
BRIMVALE_BUILTIN(LineSum);

// Database.
BRIMVALE_BUILTIN(RunQuery);
BRIMVALE_BUILTIN(RunLongQuery);
BRIMVALE_BUILTIN(CloseQuery);
BRIMVALE_BUILTIN(GetNext);
BRIMVALE_BUILTIN(GetString);
BRIMVALE_BUILTIN(GetInt);
BRIMVALE_BUILTIN(GetType);
BRIMVALE_BUILTIN(Query);
BRIMVALE_BUILTIN(LongQuery);
BRIMVALE_BUILTIN(BeginLong);
BRIMVALE_BUILTIN(AddLong);
BRIMVALE_BUILTIN(Error);
BRIMVALE_BUILTIN(Update);

#undef BRIMVALE_BUILTIN

} // namespace builtins
} // namespace brimvale
