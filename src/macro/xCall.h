// The "call" statement: runs a program-defined function and copies its result variable,
// elements included, into the caller's variable.
#pragma once

#include "macro/BasicFunction.h"

#include <memory>
#include <vector>

namespace brimvale {

class BasVar;
struct ProgramFunction;

class xCall : public BasicFunction {
  public:
    // One argument per parameter of the function.
    xCall(BasVar& result, const ProgramFunction& function,
          std::vector<std::unique_ptr<BasicFunction>> arguments);

    void Evaluate(BasicWert& result) const override;

  private:
    BasVar& resultVariable;
    const ProgramFunction& function;
    std::vector<std::unique_ptr<BasicFunction>> arguments;
};

} // namespace brimvale
