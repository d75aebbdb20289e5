// Macro sources come from form files: any text must compile or fail with a message, and a
// program that compiles must run to its end or to a run-time error. Loops are bounded by the
// fuzz session.
#include "FuzzHost.h"

#include "host/Errors.h"
#include "macro/BasicProgramm.h"
#include "macro/MacroCompiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    brimvale::fuzzing::FuzzSession session;
    std::unique_ptr<brimvale::BasicProgramm> program;
    try {
        program = brimvale::CompileProgram(brimvale::fuzzing::InputText(data, size));
    } catch (const brimvale::BrimvaleError&) {
        return 0; // an integer literal beyond 32 bits
    }
    if (!program) return 0;
    // Twice, as the form macro runs at load and again at print, with its variables kept.
    for (int run = 0; run < 2; ++run) {
        brimvale::ResetMessages();
        try {
            program->Run();
        } catch (const brimvale::BrimvaleError&) {
        }
    }
    return 0;
}
