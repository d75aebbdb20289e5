// One entry of a placeholder collection: the placeholder's name as key, its format text and two
// limits that the object types use for the space they give the value.
#pragma once

#include "text/StringHash.h"

#include <cstdint>
#include <string>

namespace brimvale {

class DumpHashItem : public StringHashItem {
  public:
    DumpHashItem(std::u16string name, std::u16string format, int32_t limit1, int32_t limit2)
        : StringHashItem(std::move(name)), Format(std::move(format)), Limit1(limit1), Limit2(limit2) {}

    std::u16string Format;
    int32_t Limit1 = -1; // -1: no limit
    int32_t Limit2 = -1;
};

// Adds a placeholder to the collection. Names that are empty after trimming blanks are left out.
// A name already collected keeps its first format; each of its limits is lowered to a new limit
// that is greater than 0 and smaller than the stored one, so a stored -1 stays.
void AddPlaceholder(StringHash& collection, std::u16string name, std::u16string format, int32_t limit1,
                    int32_t limit2);

} // namespace brimvale
