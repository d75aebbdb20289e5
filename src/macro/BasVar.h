// A declared variable of a macro: its scalar value and, independently of it, the elements it
// holds when used as an array with one or two integer indices.
#pragma once

#include "macro/BasicWert.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace brimvale {

class BasVar {
  public:
    explicit BasVar(std::u16string name) : Name(std::move(name)) {}
    // The shortcut to the elements points into this variable's own map.
    BasVar(const BasVar&) = delete;
    BasVar& operator=(const BasVar&) = delete;

    // The element's value, or nullptr when it was never assigned; reading creates nothing.
    const BasicWert* FindElement(int32_t first, int32_t second) const {
        if (second == 0 && static_cast<uint32_t>(first) < near.size()) return near[first];
        return FindFarElement(first, second);
    }
    // The element, created (integer 0) when missing. A variable holds at most MaxElements
    // elements; creating one more is a run-time error.
    BasicWert& Element(int32_t first, int32_t second) {
        if (second == 0 && static_cast<uint32_t>(first) < near.size() && near[first]) return *near[first];
        return FarElement(first, second);
    }
    // Takes over the elements of `other`, which is left without any.
    void MoveElementsFrom(BasVar& other);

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
    // one element per pass. Changed only through Element and MoveElementsFrom, which keep the
    // shortcut below in step.
    std::unordered_map<std::pair<int32_t, int32_t>, BasicWert, IndexHash> Elements;

  private:
    // The two above for the elements the shortcut does not reach.
    const BasicWert* FindFarElement(int32_t first, int32_t second) const;
    BasicWert& FarElement(int32_t first, int32_t second);

    // The elements (i, 0) with 0 <= i < NearLimit by i, null where there is none yet: the usual
    // array of a loop is reached without hashing. The map's elements never move, so these
    // stay valid until the elements are handed over.
    static constexpr int32_t NearLimit = 1 << 16;
    std::vector<BasicWert*> near;
};

} // namespace brimvale
