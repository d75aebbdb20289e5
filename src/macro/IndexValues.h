// The integer indices of an array access, the first evaluated before the second.
#pragma once

#include "macro/BasicFunction.h"

#include <cstdint>
#include <utility>

namespace brimvale {

inline std::pair<int32_t, int32_t> IndexValues(const BasicFunction& first, const BasicFunction* second) {
    BasicWert value;
    first.Evaluate(value);
    const int32_t i = value.ToInteger();
    int32_t j = 0;
    if (second) {
        second->Evaluate(value);
        j = value.ToInteger();
    }
    return {i, j};
}

} // namespace brimvale
