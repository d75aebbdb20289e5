// The integer indices of an array access, the first evaluated before the second.
#pragma once

#include "macro/BasicFunction.h"

#include <cstdint>
#include <utility>

namespace brimvale {

// `scratch` is where an index that has to be computed is computed; what it held is lost.
inline std::pair<int32_t, int32_t> IndexValues(const BasicFunction& first, const BasicFunction* second,
                                               BasicWert& scratch) {
    const int32_t i = first.Evaluated(scratch).ToInteger();
    const int32_t j = second ? second->Evaluated(scratch).ToInteger() : 0;
    return {i, j};
}

} // namespace brimvale
