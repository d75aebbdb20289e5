#include "macro/BasVar.h"

namespace brimvale {

const BasicWert* BasVar::FindElement(int32_t first, int32_t second) const {
    auto found = Elements.find({first, second});
    return found == Elements.end() ? nullptr : &found->second;
}

BasicWert& BasVar::Element(int32_t first, int32_t second) {
    return Elements[{first, second}];
}

} // namespace brimvale
