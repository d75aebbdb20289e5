// Unary minus.
#pragma once

#include "macro/BasicFunction.h"

#include <memory>

namespace brimvale {

class NegOp : public BasicFunction {
  public:
    explicit NegOp(std::unique_ptr<BasicFunction> operand);

    // Integers wrap, reals flip their sign, texts are read as reals (a text that is no number
    // is a conversion error) and give a real.
    void Evaluate(BasicWert& result) const override;

  private:
    std::unique_ptr<BasicFunction> operand;
};

} // namespace brimvale
