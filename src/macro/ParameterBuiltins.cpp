// Built-ins that read and set parameters and run host modules.
#include "document/ParameterStore.h"
#include "document/Placeholders.h"
#include "host/Exchange.h"
#include "macro/BuiltinEntries.h"
#include "macro/UserFunction.h"

namespace brimvale::builtins {

// Returns the resolved text of the placeholder named by the first argument.
void GetParameter(const UserFunction& call, BasicWert& result) {
    result.SetText(ResolvePlaceholder(call.ArgText(1)));
}

void SetParameter(const UserFunction& call, BasicWert&) {
    const std::u16string value = call.ArgText(2);
    const std::u16string name = call.ArgText(1);
    Parameters().SetParameter(name, value);
}

void LoadParameter(const UserFunction& call, BasicWert&) {
    ParameterStore& store = Parameters();
    // Stores the new placeholder file name as UTF-8, then discards the values held so far.
    store.PlaceholderFile = call.ArgTextUtf8(1);
    store.ClearValues();
}

// Hands the first argument's text to the host module runner; the macro gets no result value.
void RunModule(const UserFunction& call, BasicWert&) {
    host::RunModule(call.ArgText(1));
}

} // namespace brimvale::builtins
