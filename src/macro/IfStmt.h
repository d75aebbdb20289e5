// The conditional statement.
#pragma once

#include "macro/BasicFunction.h"

#include <memory>

namespace brimvale {

class IfStmt : public BasicFunction {
  public:
    // Either branch may be null (no else, or a branch that only declared variables).
    IfStmt(std::unique_ptr<BasicFunction> condition, std::unique_ptr<BasicFunction> thenPart,
           std::unique_ptr<BasicFunction> elsePart);

    void Evaluate(BasicWert& result) const override;

  private:
    std::unique_ptr<BasicFunction> condition;
    std::unique_ptr<BasicFunction> thenPart;
    std::unique_ptr<BasicFunction> elsePart;
};

} // namespace brimvale
