// The row or column count of a table object. Every value given to it is held within 1..50, so
// the 50 conditions, variables and widths a table keeps are never indexed beyond their end,
// whoever sets the count (the file reader, a dialog, a test).
#pragma once

#include <algorithm>
#include <cstdint>

namespace brimvale {

inline constexpr int32_t MaxTableCount = 50;

class TableCount {
  public:
    constexpr TableCount() = default;
    constexpr explicit TableCount(int32_t count) : value(Clamp(count)) {}
    // A count is set and read like the number it is; only the way in clamps.
    constexpr TableCount& operator=(int32_t count) {
        value = Clamp(count);
        return *this;
    }
    constexpr operator int32_t() const { return value; }

    static constexpr int32_t Clamp(int32_t count) { return std::clamp(count, int32_t{1}, MaxTableCount); }

  private:
    int32_t value = 1;
};

} // namespace brimvale
