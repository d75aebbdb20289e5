// The base of every node of a compiled macro: a node computes a value; statements are nodes
// whose value is discarded.
#pragma once

#include "macro/BasicWert.h"

#include <cstdint>

namespace brimvale {

class BasicFunction {
  public:
    virtual ~BasicFunction() = default;
    BasicFunction(const BasicFunction&) = delete;
    BasicFunction& operator=(const BasicFunction&) = delete;

    // Computes the node's value into `result`; the base yields integer 0.
    virtual void Evaluate(BasicWert& result) const;

    // A node whose value is always the same (a literal) gives it here; others null.
    virtual const BasicWert* ConstantValue() const { return nullptr; }
    // A node whose value is a variable's scalar gives that value here, for reading without a
    // copy; others null.
    virtual const BasicWert* VariableValue() const { return nullptr; }

    // How many nested calls evaluating or destroying the node's subtree takes, 1 for a leaf.
    // The compiler bounds it, so that evaluating and destroying a tree recurse only so deep.
    int32_t Depth() const { return depth; }

  protected:
    BasicFunction() = default;
    // Children make the node at least one level deeper than themselves; null children count
    // nothing.
    void CountChild(const BasicFunction* child);
    // A child that the node evaluates and destroys within its own call, without recursing,
    // makes it only as deep as the child itself.
    void CountLoopedChild(const BasicFunction* child);

  private:
    int32_t depth = 1;
};

} // namespace brimvale
