// The form macro run: compile a form's macro when needed, run it with the form's data fields,
// and show what it reported.
#pragma once

namespace brimvale {

class ZeugnisFormular;

// True unless the macro reported an error with "fehler"; true as well for a form without a
// (compilable) macro.
bool RunFormMacro(ZeugnisFormular& form);

} // namespace brimvale
