/*
 * Builds and tears down the shared macro state, hooking the form-macro runner into the document
 * module while that module is installed. Also forwards message calls and counts loop passes
 * against the limit.
 */
#include "macro/MacroState.h"

#include "document/ZeugnisFormular.h"
#include "host/Errors.h"
#include "macro/Builtins.h"
#include "macro/FormMacroRun.h"

namespace brimvale {

MacroState::MacroState() {
    RegisterBuiltins(Builtins);
    if (ModuleState<Documents>::Installed()) DocumentState().Macro.RunCheck = &RunFormMacro;
}

MacroState::~MacroState() {
    if (ModuleState<Documents>::Installed()) DocumentState().Macro.RunCheck = nullptr;
}

void ResetMessages() {
    MacroLanguage().Messages.Reset();
}

bool ShowMessages(const std::u16string& caption) {
    return MacroLanguage().Messages.Show(caption);
}

void CountLimitedLoopPass(MacroState& state) {
    // The limit trips on pass LoopPassLimit + 1; a limit of 3 throws on the fourth pass.
    if (++state.LoopPasses > state.LoopPassLimit)
        throw BrimvaleError("Zu viele Schleifendurchl\xC3\xA4ufe (mehr als " +
                            std::to_string(state.LoopPassLimit) + ")");
}

} // namespace brimvale
