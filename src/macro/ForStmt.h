// The counted loop: the variable runs through the integers from start to end, ascending by 1.
#pragma once

#include "macro/BasicFunction.h"

#include <memory>

namespace brimvale {

class BasVar;

class ForStmt : public BasicFunction {
  public:
    // `body` may be null (a body that only declared variables).
    ForStmt(BasVar& variable, std::unique_ptr<BasicFunction> start, std::unique_ptr<BasicFunction> end,
            std::unique_ptr<BasicFunction> body);

    // Start and end are evaluated once; assignments to the variable inside the body do not
    // change the sequence.
    void Evaluate(BasicWert& result) const override;

  private:
    BasVar& variable;
    std::unique_ptr<BasicFunction> start;
    std::unique_ptr<BasicFunction> end;
    std::unique_ptr<BasicFunction> body;
};

} // namespace brimvale
