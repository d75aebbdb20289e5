/*
 * Checks the base output's millimetre-to-device conversions and its state after construction,
 * using the PointOutput test double at 72 device units per inch.
 */
#include "drawing/Ausgabe.h"

#include "objects/ObjectRecordTesting.h"

#include <gtest/gtest.h>

namespace brimvale {
namespace {

TEST(Ausgabe, MillimetresBecomeDeviceUnitsCappedAt16000WithoutALowerBound) {
    testing::PointOutput output;
    EXPECT_DOUBLE_EQ(output.MmToDev(25.4), 72.0);
    // 10000 mm would be about 28346 units, so the cap applies. For -10 mm the result is -10 / 25.4
    // * 72 with no clamp.
    EXPECT_DOUBLE_EQ(output.MmToDev(10000), 16000.0);
    EXPECT_NEAR(output.MmToDev(-10), -28.3465, 1e-4);
    EXPECT_DOUBLE_EQ(output.MmToDev(0), 0.0);

    output.Zoom = 2.0;
    EXPECT_DOUBLE_EQ(output.MmToDev(25.4), 72.0); // the zoom is only for the zoomed pair
    EXPECT_DOUBLE_EQ(output.MmToDevZoom(25.4), 144.0);
    EXPECT_DOUBLE_EQ(output.MmToDevZoom(5000), 16000.0); // 5000 mm alone would stay below the cap
    EXPECT_DOUBLE_EQ(output.DevToMm(72.0), 25.4);
    EXPECT_DOUBLE_EQ(output.DevToMmZoom(144.0), 25.4);
}

TEST(Ausgabe, TheOffsetIsZeroAndNothingIsSuppressedAfterConstruction) {
    testing::PointOutput output;
    double dx = -1, dy = -1;
    output.GetOffset(dx, dy);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_FALSE(output.Suppress);
    EXPECT_EQ(output.Resolution, 72.0);
}

} // namespace
} // namespace brimvale
