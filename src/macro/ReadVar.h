// Reading a variable: its scalar value, or with indices the value of one of its elements.
#pragma once

#include "macro/BasicFunction.h"
#include "macro/Operand.h"

#include <memory>

namespace brimvale {

class BasVar;

class ReadVar final : public BasicFunction {
  public:
    // Without a first index the scalar value is read; a missing second index counts as 0.
    ReadVar(BasVar& variable, std::unique_ptr<BasicFunction> first, std::unique_ptr<BasicFunction> second);

    // An element that was never assigned reads as integer 0 and is not created.
    void Evaluate(BasicWert& result) const override;
    const BasicWert& Evaluated(BasicWert& scratch) const override {
        if (!first) return scalar;
        return ElementValue(scratch);
    }
    const BasicWert* Slot() const override { return first ? nullptr : &scalar; }

  private:
    const BasicWert& ElementValue(BasicWert& scratch) const;

    BasVar& variable;
    const BasicWert& scalar; // the variable's scalar value
    std::unique_ptr<BasicFunction> first;
    std::unique_ptr<BasicFunction> second;
    Operand firstIndex;
    Operand secondIndex;
};

} // namespace brimvale
