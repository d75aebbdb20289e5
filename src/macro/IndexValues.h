// The integer indices of an array access, the first evaluated before the second.
#pragma once

#include "macro/Operand.h"

#include <cstdint>
#include <utility>

namespace brimvale {

// A missing second index counts as 0. `scratch` is where an index that has to be computed is
// computed; what it held is lost.
inline std::pair<int32_t, int32_t> IndexValues(const Operand& first, const Operand& second,
                                               BasicWert& scratch) {
    const int32_t i = first.Value(scratch).ToInteger();
    const int32_t j = second.Present() ? second.Value(scratch).ToInteger() : 0;
    return {i, j};
}

} // namespace brimvale
