// A declared variable of a macro: its scalar value and, independently of it, the elements it
// holds when used as an array with one or two integer indices.
#pragma once

#include "macro/BasicWert.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace brimvale {

class BasVar {
  public:
    explicit BasVar(std::u16string name) : Name(std::move(name)) {}

    // The element's value, or nullptr when it was never assigned; reading creates nothing.
    const BasicWert* FindElement(int32_t first, int32_t second) const;
    // The element, created (integer 0) when missing. A variable holds at most MaxElements
    // elements; creating one more is a run-time error.
    BasicWert& Element(int32_t first, int32_t second);

    // Bounds what a runaway loop can store, so that it ends with an error instead of
    // exhausting the host's memory.
    static constexpr size_t MaxElements = 1000000;

    std::u16string Name; // upper-cased
    BasicWert Value;     // integer 0 for a new variable
    // An element exists only after it was assigned; keyed by (first, second) index.
    std::map<std::pair<int32_t, int32_t>, BasicWert> Elements;
};

} // namespace brimvale
