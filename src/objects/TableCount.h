// The row or column count of a table object. Every value given to it is held within the bounds
// its table allows, so the conditions, variables and widths a table keeps are never indexed
// beyond their end, whoever sets the count (the file reader, a dialog, a macro, a test).
#pragma once

#include <algorithm>
#include <cstdint>

namespace brimvale {

// The conditions, variables and widths a table keeps per row or column.
inline constexpr int32_t MaxTableCount = 50;

template <int32_t Min, int32_t Max> class TableCount {
    static_assert(Min >= 0 && Min <= Max);

  public:
    constexpr TableCount() = default;
    constexpr explicit TableCount(int32_t count) : value(Clamp(count)) {}
    // A count is set and read like the number it is; only the way in clamps.
    constexpr TableCount& operator=(int32_t count) {
        value = Clamp(count);
        return *this;
    }
    constexpr operator int32_t() const { return value; }

    static constexpr int32_t Clamp(int32_t count) { return std::clamp(count, Min, Max); }

  private:
    int32_t value = std::max(Min, int32_t{1}); // a new table has one row and one column
};

// The rows and columns of the database and placeholder tables: 0 is a table that draws its frame
// and nothing else, and a negative count from a damaged file draws what 0 draws.
using GridCount = TableCount<0, MaxTableCount>;

} // namespace brimvale
