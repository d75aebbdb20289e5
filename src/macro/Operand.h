// A child node as its parent reads it: in place when the child only reads a value that stays
// put (a literal, a variable's scalar), through the child otherwise. Saves a call per leaf in
// the loops macros run.
#pragma once

#include "macro/BasicFunction.h"

namespace brimvale {

class Operand {
  public:
    Operand() = default;
    // `node` may be null; it must outlive the operand.
    explicit Operand(const BasicFunction* node) : node(node), slot(node ? node->Slot() : nullptr) {}

    // The child's value, as BasicFunction::Evaluated gives it.
    const BasicWert& Value(BasicWert& scratch) const { return slot ? *slot : node->Evaluated(scratch); }
    bool Present() const { return node != nullptr; }
    // Where the value is read, for an operand read in place; else null.
    const BasicWert* Slot() const { return slot; }

  private:
    const BasicFunction* node = nullptr;
    const BasicWert* slot = nullptr;
};

} // namespace brimvale
