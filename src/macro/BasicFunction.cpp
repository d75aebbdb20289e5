/*
 * Gives the base node's value, integer 0, and the depth rules: a child counts its depth plus one,
 * a looped child only its depth.
 */
#include "macro/BasicFunction.h"

#include <algorithm>

namespace brimvale {

void BasicFunction::Evaluate(BasicWert& result) const {
    result.SetInteger(0);
}

void BasicFunction::CountChild(const BasicFunction* child) {
    if (child) depth = std::max(depth, child->Depth() + 1);
}

void BasicFunction::CountLoopedChild(const BasicFunction* child) {
    if (child) depth = std::max(depth, child->Depth());
}

} // namespace brimvale
