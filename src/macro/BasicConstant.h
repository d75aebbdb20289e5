// A literal of a macro (and, while compiling, the name an identifier was written with).
#pragma once

#include "macro/BasicFunction.h"

namespace brimvale {

class BasicConstant final : public BasicFunction {
  public:
    explicit BasicConstant(BasicWert value) : Value(std::move(value)) {}

    void Evaluate(BasicWert& result) const override { result = Value; }
    const BasicWert& Evaluated(BasicWert&) const override { return Value; }
    const BasicWert* Slot() const override { return &Value; }

    BasicWert Value;
};

} // namespace brimvale
