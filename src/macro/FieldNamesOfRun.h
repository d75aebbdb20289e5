// Keeps the data-field name table filled with the form's named objects for as long as a macro
// run is in progress, errors included.
#pragma once

#include "document/ObjectModule.h"
#include "macro/MacroState.h"

namespace brimvale {

class FieldNamesOfRun {
  public:
    FieldNamesOfRun() : table(MacroLanguage().FieldNames) { table.Build(Objects().NamedObjects); }
    ~FieldNamesOfRun() { table.Clear(); }
    FieldNamesOfRun(const FieldNamesOfRun&) = delete;
    FieldNamesOfRun& operator=(const FieldNamesOfRun&) = delete;

  private:
    FieldNameTable& table;
};

} // namespace brimvale
