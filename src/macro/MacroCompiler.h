// Compiling a macro's source text into a program.
#pragma once

#include "macro/BasicProgramm.h"

#include <memory>
#include <string>
#include <string_view>

namespace brimvale {

// The program, or nullptr: at once for an empty text (the last compile message stays), else
// after a compile error, whose message then becomes the last compile message. An integer
// literal beyond 2147483647 is thrown as a conversion error and leaves the message alone.
std::unique_ptr<BasicProgramm> CompileProgram(std::u16string_view source);

// "line:N, col:M: MESSAGE at "TOKEN"." of the most recent compile error.
const std::u16string& LastCompileMessage();

} // namespace brimvale
