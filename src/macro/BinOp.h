// A binary operator of the macro language: arithmetic, logic, comparison and concatenation.
#pragma once

#include "macro/BasicFunction.h"
#include "macro/Operand.h"

#include <cstdint>
#include <memory>

namespace brimvale {

enum class BinOpCode : uint8_t {
    Power = 0,
    Or = 1,
    And = 2,
    Mod = 3,
    Div = 4,
    Divide = 5,
    Multiply = 6,
    Subtract = 7,
    Add = 8,
    Equal = 9,
    NotEqual = 10,
    GreaterEqual = 11,
    LessEqual = 12,
    Less = 13,
    Greater = 14,
    Concat = 15,
};

// Operators are left-associative, so a long expression such as a sum of many terms is a chain
// of operators down their left operands. A long chain is evaluated and destroyed in a loop,
// not by recursion, so its length is bounded by nothing but memory; a short one, the usual
// expression inside a loop, by plain recursion, which is faster.
class BinOp : public BasicFunction {
  public:
    // The node for the operator: one that knows its code at compile time where it can.
    static std::unique_ptr<BinOp> Make(BinOpCode code, std::unique_ptr<BasicFunction> left,
                                       std::unique_ptr<BasicFunction> right);

    BinOp(BinOpCode code, std::unique_ptr<BasicFunction> left, std::unique_ptr<BasicFunction> right);
    ~BinOp() override;

    // The order in which the operands are evaluated depends on the operator (it matters when
    // an operand calls a built-in with side effects): "mod", "div", "/" and "&" evaluate the
    // right operand first, "and" and "or" evaluate the right one only when it decides.
    void Evaluate(BasicWert& result) const override;
    const BasicWert& Evaluated(BasicWert& scratch) const override {
        BinOp::Evaluate(scratch);
        return scratch;
    }

    BinOpCode Code() const { return code; }

    // Whether this is "&" with `target`, a variable's scalar, as its left operand, so that
    // "target := target & tail" may append to the variable in place instead of copying it.
    bool AppendsTo(const BasicWert& target) const;
    // That assignment: the right operand is evaluated (in `scratch`) and appended to `target`,
    // with the same result and errors as evaluating and assigning, and without copying the text
    // the variable holds: a text built in a loop grows in linear time.
    void AppendTo(BasicWert& target, BasicWert& scratch) const;

  protected:
    // The operator `C` (this node's code) on this node's operands, without the chain loop.
    template <BinOpCode C> void Compute(BasicWert& result) const;

  private:
    // The evaluation of a long chain, in a loop instead of by recursion.
    void EvaluateChain(BasicWert& result) const;
    // `value` holds the left operand's value on entry and the result on return; `early` holds
    // the right operand's value for the operators that evaluate it first, the others evaluate
    // it here.
    void CombineWithEarly(BasicWert& value, const BasicWert& early) const;
    template <BinOpCode C> void WithEarly(BasicWert& value, const BasicWert& early) const;
    // The operators that evaluate the right operand after the left one: `left` is the left
    // operand's value, which may be `result` itself.
    template <BinOpCode C> void WithLeft(const BasicWert& left, BasicWert& result) const;
    // The order (see CompareWerte) of a left operand that is no integer and the right one.
    int CompareWithRight(const BasicWert& left, BasicWert& result) const;

    BinOpCode code;
    std::unique_ptr<BasicFunction> left;
    std::unique_ptr<BasicFunction> right;
    Operand leftOperand;
    Operand rightOperand;
    // The left operand when it is an operator too: the next link of the chain.
    const BinOp* leftOperator = nullptr;
    // The number of operators below this one down the left operands.
    size_t chainLength = 0;
    bool rightFirst = false;
};

} // namespace brimvale
