// A function defined by a program, called with the "call" statement: its body works on
// parameter variables and leaves its answer in a result variable.
#pragma once

#include "macro/BasicFunction.h"

#include <memory>
#include <string>
#include <vector>

namespace brimvale {

class BasVar;

struct ProgramFunction {
    std::u16string Name; // lower-cased
    std::unique_ptr<BasicFunction> Body;
    BasVar* Result = nullptr;
    std::vector<BasVar*> Parameters;
};

} // namespace brimvale
