// Unary minus.
#pragma once

#include "macro/BasicFunction.h"

#include <memory>

namespace brimvale {

class NegOp final : public BasicFunction {
  public:
    explicit NegOp(std::unique_ptr<BasicFunction> operand);

    // Integers wrap, reals flip their sign, texts are read as reals (a text that is no number
    // is a conversion error) and give a real.
    void Evaluate(BasicWert& result) const override;
    const BasicWert& Evaluated(BasicWert& scratch) const override {
        NegOp::Evaluate(scratch);
        return scratch;
    }

  private:
    std::unique_ptr<BasicFunction> operand;
};

} // namespace brimvale
