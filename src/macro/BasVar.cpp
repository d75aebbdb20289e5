#include "macro/BasVar.h"

#include "host/Errors.h"
#include "macro/MacroNumbers.h"

namespace brimvale {

const BasicWert* BasVar::FindElement(int32_t first, int32_t second) const {
    auto found = Elements.find({first, second});
    return found == Elements.end() ? nullptr : &found->second;
}

BasicWert& BasVar::Element(int32_t first, int32_t second) {
    const std::pair<int32_t, int32_t> key{first, second};
    auto found = Elements.find(key);
    if (found != Elements.end()) return found->second;
    if (Elements.size() >= MaxElements) {
        throw BrimvaleError(u"Zu viele Feldelemente in " + Name + u" (mehr als " +
                            DecimalText(static_cast<int64_t>(MaxElements)) + u")");
    }
    return Elements.emplace(key, BasicWert()).first->second;
}

} // namespace brimvale
