// The process-wide state of the macro language: the registry of built-ins, the last compile
// message, and what the built-ins keep between calls, runs and programs.
#pragma once

#include "document/QueryResult.h"
#include "host/ModuleState.h"
#include "macro/BuiltinRegistry.h"
#include "macro/FieldNameTable.h"
#include "macro/MessageCollection.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brimvale {

// The selection dialog being filled by "Select_Init" and "Select_Add".
struct SelectionList {
    std::u16string Caption = u"Dialog";
    std::vector<std::u16string> Entries;
};

// The result of the last "ODBC_RunQuery" and the long query text.
struct QueryState {
    QueryResult Result;
    bool CellsDropped = false; // after "ODBC_CloseQuery": no rows, the type codes stay
    int32_t CurrentRow = -1;
    std::u16string LongText;

    int32_t RowCount() const { return CellsDropped ? 0 : Result.RowCount(); }
};

struct MacroState {
    // Registers the built-ins and connects the documents to the form macro run.
    MacroState();
    ~MacroState();
    MacroState(const MacroState&) = delete;
    MacroState& operator=(const MacroState&) = delete;

    BuiltinRegistry Builtins;
    std::u16string LastCompileMessage;
    MessageCollection Messages;
    std::optional<SelectionList> Selection;
    // Set when a data-field built-in changed an object, so that the designer redraws.
    bool MacroChanged = false;
    // The data fields of the run in progress; empty outside a run.
    FieldNameTable FieldNames;
    QueryState Query;
    // A bound on the passes of all loops together, for the fuzzers, whose generated macros loop
    // forever easily; 0 (never changed by the library) leaves loops unbounded as the language
    // has them.
    int64_t LoopPassLimit = 0;
    int64_t LoopPasses = 0;
};

inline MacroState& MacroLanguage() {
    return ModuleState<MacroState>::Get();
}

// The message collection's operations under the names the run and the editor use.
void ResetMessages();
bool ShowMessages(const std::u16string& caption);
// Called before every pass of a loop; raises a run-time error once LoopPassLimit is passed.
// Inline, since it runs for every pass and the limit is almost never set.
void CountLimitedLoopPass(MacroState& state);
inline void CountLoopPass() {
    MacroState& state = MacroLanguage();
    if (state.LoopPassLimit > 0) CountLimitedLoopPass(state);
}

} // namespace brimvale
