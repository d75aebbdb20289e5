/*
 * Checks that assigning a count to TabObject, pTabObject and InputTabObject holds it within each
 * table's bounds. Drawing an oversized table then produces only the held number of cells. Grids
 * hold rows and columns from 0 to 50; the input table holds 1 to 10000 lines and 1 to 50 columns.
 */
#include "objects/InputTabObject.h"
#include "objects/TabObject.h"
#include "objects/pTabObject.h"
#include "tables/TableTesting.h"

#include <climits>

namespace brimvale {
namespace {

struct CountCase {
    int32_t Set;
    int32_t HeldByGrids;      // the database and placeholder tables, rows and columns alike
    int32_t HeldAsInputLines; // the input table's lines
    int32_t HeldAsInputColumns;
};

class TableCounts : public testing::TableTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(TableCounts, AreHeldWithinTheBoundsOfTheirTableWhenSet) {
    const CountCase& c = GetParam();
    TabObject table(0, 0);
    pTabObject placeholders(0, 0);
    InputTabObject inputs(u"T", 0, 0);
    table.Zeilenzahl = c.Set;
    table.SpaltenZahl = c.Set;
    placeholders.RowCount = c.Set;
    placeholders.ColCount = c.Set;
    inputs.Zeilenzahl = c.Set;
    inputs.SpaltenZahl = c.Set;
    for (int32_t held :
         {static_cast<int32_t>(table.Zeilenzahl), static_cast<int32_t>(table.SpaltenZahl),
          static_cast<int32_t>(placeholders.RowCount), static_cast<int32_t>(placeholders.ColCount)})
        EXPECT_EQ(held, c.HeldByGrids);
    EXPECT_EQ(inputs.Zeilenzahl, c.HeldAsInputLines);
    EXPECT_EQ(inputs.SpaltenZahl, c.HeldAsInputColumns);
}

// For example, 10001 is held at 50 by the grids, at 10000 lines and at 50 input columns. -3 and
// INT_MIN give 0 for the grids but 1 for the input table.
INSTANTIATE_TEST_SUITE_P(Counts, TableCounts,
                         ::testing::Values(CountCase{7, 7, 7, 7}, CountCase{1, 1, 1, 1},
                                           CountCase{50, 50, 50, 50}, CountCase{0, 0, 1, 1},
                                           CountCase{-3, 0, 1, 1}, CountCase{INT_MIN, 0, 1, 1},
                                           CountCase{51, 50, 51, 50}, CountCase{60, 50, 60, 50},
                                           CountCase{10000, 50, 10000, 50}, CountCase{10001, 50, 10000, 50},
                                           CountCase{INT_MAX, 50, 10000, 50}));

class TablesBeyondFifty : public testing::TableTest {};

TEST_F(TablesBeyondFifty, DrawFiftyRowsAndColumnsAndEveryInputLine) {
    TabObject table(0, 0);
    pTabObject placeholders(0, 0);
    InputTabObject inputs(u"T", 0, 0);
    table.Zeilenzahl = 1000;
    table.SpaltenZahl = 60;
    placeholders.RowCount = 60;
    placeholders.ColCount = 1000;
    inputs.Zeilenzahl = 70;
    inputs.SpaltenZahl = 70;
    // 1000 by 60 is held at 50 by 50, giving 2500 texts; pTabObject's 60 by 1000 gives the same.
    EXPECT_EQ(Draw(table).size(), 2500u);
    EXPECT_EQ(Draw(placeholders).size(), 2500u);
    // 70 input columns are held at 50, so 70 lines give 70 × 50 = 3500 cells plus one frame.
    EXPECT_EQ(Draw(inputs).size(), 70u * 50u + 1u); // with the input object's frame
}

} // namespace
} // namespace brimvale
