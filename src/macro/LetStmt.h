// Assignment to a variable or, with indices, to one of its elements.
#pragma once

#include "macro/BasicFunction.h"
#include "macro/Operand.h"

#include <memory>

namespace brimvale {

class BasVar;

class LetStmt final : public BasicFunction {
  public:
    LetStmt(BasVar& variable, std::unique_ptr<BasicFunction> first, std::unique_ptr<BasicFunction> second,
            std::unique_ptr<BasicFunction> value);

    // The value first, then the indices; the statement's value is the assigned value.
    void Evaluate(BasicWert& result) const override;

  private:
    // `assigned` is the value, which may be `result` itself.
    void AssignElement(const BasicWert& assigned, BasicWert& result) const;

    BasVar& variable;
    std::unique_ptr<BasicFunction> first;
    std::unique_ptr<BasicFunction> second;
    std::unique_ptr<BasicFunction> value;
    Operand firstIndex;
    Operand secondIndex;
    Operand assignedValue;
};

} // namespace brimvale
