// Assignment to a variable or, with indices, to one of its elements.
#pragma once

#include "macro/BasicFunction.h"
#include "macro/Operand.h"

#include <memory>

namespace brimvale {

class BasVar;
class BinOp;

class LetStmt final : public BasicFunction {
  public:
    LetStmt(BasVar& variable, std::unique_ptr<BasicFunction> first, std::unique_ptr<BasicFunction> second,
            std::unique_ptr<BasicFunction> value);

    // The value first, then the indices. `result` serves as scratch: nothing reads the value of
    // a statement.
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
    // The value when it appends to this variable's scalar ("v := v & ..."), else null.
    const BinOp* appending = nullptr;
};

} // namespace brimvale
