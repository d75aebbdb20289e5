#include "macro/FormMacroRun.h"

#include "document/ZeugnisFormular.h"
#include "host/Log.h"
#include "macro/BasicProgramm.h"
#include "macro/FieldNamesOfRun.h"
#include "macro/MacroCompiler.h"
#include "macro/MacroState.h"

#include <exception>

namespace brimvale {

namespace {

// An integer literal that does not fit 32 bits is no compile message but a conversion error: it
// leaves the form without a program and ends the call that runs the macro, as the run-time
// errors of the run itself do not.
void CompileFormMacro(ZeugnisFormular& form) {
    LogLine("Compiliere:");
    LogLine(form.MacroSource);
    form.Program = CompileProgram(form.MacroSource);
    if (form.Program)
        LogLine("=> ok");
    else
        LogLine(u"=> Fehlerhaft: " + LastCompileMessage());
}

} // namespace

bool RunFormMacro(ZeugnisFormular& form) {
    if (!form.Program && !form.MacroSource.empty()) CompileFormMacro(form);
    auto* program = dynamic_cast<BasicProgramm*>(form.Program.get());
    if (!program) return true;

    MacroState& state = MacroLanguage();
    state.MacroChanged = false;
    ResetMessages();
    {
        FieldNamesOfRun fieldNames(form);
        try {
            program->Run();
        } catch (const std::exception& error) {
            LogLine(std::string("Fehler: ") + error.what());
        }
    }
    ShowMessages(u"Ergebnis der Überprüfung");
    return !state.Messages.HasErrors();
}

} // namespace brimvale
