/*
 * Compiles macro source against the shared macro state's built-in registry and records a failed
 * compile's message there.
 */
#include "macro/MacroCompiler.h"

#include "macro/MacroCompilation.h"
#include "macro/MacroState.h"

namespace brimvale {

std::unique_ptr<BasicProgramm> CompileProgram(std::u16string_view source) {
    if (source.empty()) return nullptr;
    MacroState& state = MacroLanguage();
    MacroCompilation compilation(source, state.Builtins);
    std::unique_ptr<BasicProgramm> program = compilation.Compile();
    // A successful compile keeps the previous message.
    if (!program) state.LastCompileMessage = compilation.Message();
    return program;
}

const std::u16string& LastCompileMessage() {
    return MacroLanguage().LastCompileMessage;
}

} // namespace brimvale
