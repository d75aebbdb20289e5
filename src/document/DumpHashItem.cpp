/*
 * Collects placeholder names into a string hash without duplicates: the first call for a name
 * stores its entry, and later calls for that name only tighten its two limits.
 */
#include "document/DumpHashItem.h"

#include "text/TextRules.h"

#include <memory>

namespace brimvale {

namespace {

// Example: stored 40 with limit 25 becomes 25, while limit 60, 0 or -1 keeps 40.
void LowerLimit(int32_t& stored, int32_t limit) {
    if (limit > 0 && limit < stored) stored = limit;
}

} // namespace

void AddPlaceholder(StringHash& collection, std::u16string name, std::u16string format, int32_t limit1,
                    int32_t limit2) {
    if (TrimBlanks(name).empty()) return;
    if (auto* known = collection.FindAs<DumpHashItem>(name)) {
        LowerLimit(known->Limit1, limit1);
        LowerLimit(known->Limit2, limit2);
        return;
    }
    collection.Add(std::make_unique<DumpHashItem>(std::move(name), std::move(format), limit1, limit2));
}

} // namespace brimvale
