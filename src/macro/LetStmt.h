// Assignment to a variable or, with indices, to one of its elements.
#pragma once

#include "macro/BasicFunction.h"

#include <memory>

namespace brimvale {

class BasVar;

class LetStmt : public BasicFunction {
  public:
    LetStmt(BasVar& variable, std::unique_ptr<BasicFunction> first, std::unique_ptr<BasicFunction> second,
            std::unique_ptr<BasicFunction> value);

    // The value first, then the indices; the statement's value is the assigned value.
    void Evaluate(BasicWert& result) const override;

  private:
    BasVar& variable;
    std::unique_ptr<BasicFunction> first;
    std::unique_ptr<BasicFunction> second;
    std::unique_ptr<BasicFunction> value;
};

} // namespace brimvale
