/*
 * Runs its items in order into one result; each appended item raises the list's depth to one above
 * that item's.
 */
#include "macro/BasProg.h"

namespace brimvale {

void BasProg::Evaluate(BasicWert& result) const {
    for (const auto& item : items)
        item->Evaluate(result);
}

void BasProg::Append(std::unique_ptr<BasicFunction> item) {
    CountChild(item.get());
    items.push_back(std::move(item));
}

std::vector<std::unique_ptr<BasicFunction>> BasProg::TakeItems() {
    return std::move(items);
}

} // namespace brimvale
