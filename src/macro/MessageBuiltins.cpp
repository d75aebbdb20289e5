// Built-ins that report errors and hints into the messages window.
#include "macro/BuiltinEntries.h"
#include "macro/MacroState.h"
#include "macro/UserFunction.h"

namespace brimvale::builtins {

void Fehler(const UserFunction& call, BasicWert&) {
    MacroLanguage().Messages.AddError(call.ArgText(1));
}

void Hinweis(const UserFunction& call, BasicWert&) {
    MacroLanguage().Messages.AddHint(call.ArgText(1));
}

} // namespace brimvale::builtins
