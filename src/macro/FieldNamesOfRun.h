// Keeps the data-field name table filled with the named objects of the form being run for as
// long as a macro run is in progress, errors included.
#pragma once

#include "macro/MacroState.h"

#include <vector>

namespace brimvale {

class ObjectRec;
class ZeugnisFormular;

// The named objects that `form` holds on its pages and in their groups, in the order they
// registered. Other documents' objects (the designer's clipboard, an import) register as well,
// but must never answer a name in this form's macro.
std::vector<ObjectRec*> NamedObjectsOf(const ZeugnisFormular& form);

class FieldNamesOfRun {
  public:
    explicit FieldNamesOfRun(const ZeugnisFormular& form) : table(MacroLanguage().FieldNames) {
        table.Build(NamedObjectsOf(form));
    }
    ~FieldNamesOfRun() { table.Clear(); }
    FieldNamesOfRun(const FieldNamesOfRun&) = delete;
    FieldNamesOfRun& operator=(const FieldNamesOfRun&) = delete;

  private:
    FieldNameTable& table;
};

} // namespace brimvale
