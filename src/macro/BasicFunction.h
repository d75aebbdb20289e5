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
    // The node's value without a copy: either `scratch`, computed there, or a value the node
    // holds or reads (a literal, a variable's scalar or element). Expressions do not assign, so
    // a value read this way stays as it is while the rest of the expression runs; it is only
    // good until the statement ends.
    virtual const BasicWert& Evaluated(BasicWert& scratch) const {
        Evaluate(scratch);
        return scratch;
    }
    // Where the node's value always is, for a node that only reads a value that stays put (a
    // literal, a variable's scalar), so that its parent reads it without calling the node;
    // null for the others.
    virtual const BasicWert* Slot() const { return nullptr; }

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
