// A declared variable of a macro: its scalar value and, independently of it, the elements it
// holds when used as an array with one or two integer indices.
#pragma once

#include "macro/BasicWert.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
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
    struct IndexHash {
        size_t operator()(const std::pair<int32_t, int32_t>& index) const {
            const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(index.first)) << 32 |
                                 static_cast<uint32_t>(index.second);
            return static_cast<size_t>((key * 0x9E3779B97F4A7C15ULL) >> 16);
        }
    };
    // An element exists only after it was assigned; keyed by (first, second) index. Hashed, not
    // ordered: nothing walks the elements in order, and a loop over an array reads and writes
    // one element per pass.
    std::unordered_map<std::pair<int32_t, int32_t>, BasicWert, IndexHash> Elements;
};

} // namespace brimvale
