// The loop statement: the body runs while the condition, evaluated before each pass, is true.
#pragma once

#include "macro/BasicFunction.h"

#include <memory>

namespace brimvale {

class WhileStmt : public BasicFunction {
  public:
    // `body` may be null (a body that only declared variables).
    WhileStmt(std::unique_ptr<BasicFunction> condition, std::unique_ptr<BasicFunction> body);

    void Evaluate(BasicWert& result) const override;

  private:
    std::unique_ptr<BasicFunction> condition;
    std::unique_ptr<BasicFunction> body;
};

} // namespace brimvale
