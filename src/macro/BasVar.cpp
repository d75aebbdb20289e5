/*
 * Looks up and creates the array elements the inline shortcut misses. Elements live in a hashed
 * map, and elements (i, 0) with i below NearLimit also get a pointer in near, so later accesses
 * skip the hash.
 */
#include "macro/BasVar.h"

#include "host/Errors.h"
#include "macro/MacroNumbers.h"

namespace brimvale {

const BasicWert* BasVar::FindFarElement(int32_t first, int32_t second) const {
    if (second == 0 && first >= 0 && first < NearLimit)
        return static_cast<size_t>(first) < near.size() ? near[first] : nullptr;
    auto found = Elements.find({first, second});
    return found == Elements.end() ? nullptr : &found->second;
}

void BasVar::MoveElementsFrom(BasVar& other) {
    if (&other == this) return;
    Elements = std::move(other.Elements);
    near = std::move(other.near);
    other.Elements.clear();
    other.near.clear();
}

BasicWert& BasVar::FarElement(int32_t first, int32_t second) {
    const bool isNear = second == 0 && first >= 0 && first < NearLimit;
    if (isNear && static_cast<size_t>(first) < near.size() && near[first]) return *near[first];
    const std::pair<int32_t, int32_t> key{first, second};
    auto found = Elements.find(key);
    if (found != Elements.end()) return found->second;
    // Counts every element in the map, near ones included, and checks before inserting, so the map
    // never grows past MaxElements.
    if (Elements.size() >= MaxElements) {
        throw BrimvaleError(u"Zu viele Feldelemente in " + Name + u" (mehr als " +
                            DecimalText(static_cast<int64_t>(MaxElements)) + u")");
    }
    BasicWert& element = Elements.emplace(key, BasicWert()).first->second;
    if (isNear) {
        // Grows only to first + 1, e.g. first 9 makes ten slots, the unfilled ones null.
        if (static_cast<size_t>(first) >= near.size()) near.resize(static_cast<size_t>(first) + 1, nullptr);
        near[first] = &element;
    }
    return element;
}

} // namespace brimvale
