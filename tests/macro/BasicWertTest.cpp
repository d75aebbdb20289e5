/*
 * Table-driven cases fix how a BasicWert of integer, real or text kind converts to a 32-bit
 * integer, to a real and to text, how its truth is decided, and how two values compare. Each
 * parameterized suite pairs one value with its expected result and prints the value's text when a
 * row fails. The Compare suite also checks each pair in swapped order.
 */
#include "MacroTesting.h"

#include <limits>

namespace brimvale::testing {
namespace {

// Non-finite reals. As integers the tables expect 0 for them, and as text "+Inf", "-Inf" and
// "Nan".
constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

struct IntegerCase {
    BasicWert Value;
    int32_t Expected;
};

class ToInteger : public ::testing::TestWithParam<IntegerCase> {};

// Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Only the low 32
// bits survive: 1e10 minus 2 × 4294967296 leaves 1410065408, and 4294967296 + 7 leaves 7.
TEST_P(ToInteger, RoundsTiesToEvenAndKeepsTheLow32Bits) {
    EXPECT_EQ(GetParam().Value.ToInteger(), GetParam().Expected) << Utf8(GetParam().Value.ToText());
}

// Text is read more strictly here than by ToReal. Leading spaces are allowed, but not a tab, a
// trailing space, a comma, a missing leading digit or a bare "e". "7." and "1E2" are read, and
// "1.5" and "2.5" both round to 2. NaN, the infinities, -1e19, "1e999" and "1e-999" all give 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ToInteger,
    ::testing::Values(IntegerCase{Int(-5), -5}, IntegerCase{Real(2.5), 2}, IntegerCase{Real(3.5), 4},
                      IntegerCase{Real(-2.5), -2}, IntegerCase{Real(-3.5), -4}, IntegerCase{Real(2.4999), 2},
                      IntegerCase{Real(1e10), 1410065408}, IntegerCase{Real(4294967296.0 + 7), 7},
                      IntegerCase{Real(NaN), 0}, IntegerCase{Real(Infinity), 0}, IntegerCase{Real(-1e19), 0},
                      IntegerCase{Text(u" 12"), 12}, IntegerCase{Text(u"12 "), 0},
                      IntegerCase{Text(u"1,5"), 0}, IntegerCase{Text(u""), 0}, IntegerCase{Text(u"2.5"), 2},
                      IntegerCase{Text(u"1.5"), 2}, IntegerCase{Text(u"-3.5e1"), -35},
                      IntegerCase{Text(u"+7"), 7}, IntegerCase{Text(u"abc"), 0}, IntegerCase{Text(u".5"), 0},
                      IntegerCase{Text(u"7."), 7}, IntegerCase{Text(u"1e"), 0},
                      IntegerCase{Text(u"1e999"), 0}, IntegerCase{Text(u"1e-999"), 0},
                      IntegerCase{Text(u"\t5"), 0}, IntegerCase{Text(u"- 5"), 0},
                      IntegerCase{Text(u"1E2"), 100}));

struct RealCase {
    BasicWert Value;
    double Expected;
};

class ToReal : public ::testing::TestWithParam<RealCase> {};

// Whitespace of any kind is allowed at both ends, and either a point or a comma separates the
// fraction, so "\n-,5 " reads as -0.5. Grouped digits such as "1.000,5", inner spaces, "abc" and
// the overflowing "1e999" all read as 0.
TEST_P(ToReal, ReadsTextsTolerantly) {
    EXPECT_EQ(GetParam().Value.ToReal(), GetParam().Expected) << Utf8(GetParam().Value.ToText());
}

INSTANTIATE_TEST_SUITE_P(Table, ToReal,
                         ::testing::Values(RealCase{Int(3), 3.0}, RealCase{Real(-0.5), -0.5},
                                           RealCase{Text(u"1,5"), 1.5}, RealCase{Text(u" 2.5\t"), 2.5},
                                           RealCase{Text(u"\n-,5 "), -0.5}, RealCase{Text(u"1e3"), 1000.0},
                                           RealCase{Text(u""), 0.0}, RealCase{Text(u"  "), 0.0},
                                           RealCase{Text(u"1.000,5"), 0.0}, RealCase{Text(u"abc"), 0.0},
                                           RealCase{Text(u"1e999"), 0.0}, RealCase{Text(u"12 3"), 0.0}));

struct TextCase {
    BasicWert Value;
    const char* Expected;
};

class ToText : public ::testing::TestWithParam<TextCase> {};

// A real is written as a space or minus sign, one digit, a point, sixteen digits, "E" and a signed
// three-digit exponent. Seventeen significant digits expose the nearest double, so 1e300 shows as
// 1.0000000000000001. Negative zero keeps its minus sign.
TEST_P(ToText, WritesRealsInTheFixedScientificForm) {
    EXPECT_EQ(Utf8(GetParam().Value.ToText()), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ToText,
                         ::testing::Values(TextCase{Int(-12), "-12"}, TextCase{Text(u"x"), "x"},
                                           TextCase{Real(1.5), " 1.5000000000000000E+000"},
                                           TextCase{Real(-0.25), "-2.5000000000000000E-001"},
                                           TextCase{Real(1e22), " 1.0000000000000000E+022"},
                                           TextCase{Real(1e300), " 1.0000000000000001E+300"},
                                           TextCase{Real(1.0 / 3), " 3.3333333333333331E-001"},
                                           TextCase{Real(0.0), " 0.0000000000000000E+000"},
                                           TextCase{Real(-0.0), "-0.0000000000000000E+000"},
                                           TextCase{Real(Infinity), "+Inf"},
                                           TextCase{Real(-Infinity), "-Inf"}, TextCase{Real(NaN), "Nan"}));

TEST(BasicWertTruth, IsTheIntegerConversionNotZero) {
    EXPECT_TRUE(Text(u"1").IsTrue());
    EXPECT_TRUE(Text(u" 0.6").IsTrue());
    EXPECT_FALSE(Text(u"abc").IsTrue());
    EXPECT_FALSE(Text(u"").IsTrue());
    EXPECT_FALSE(Real(0.4).IsTrue());
    EXPECT_FALSE(Real(-0.5).IsTrue());
    EXPECT_TRUE(Int(-1).IsTrue());
}

struct CompareCase {
    BasicWert Left, Right;
    int Expected;
};

class Compare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(Compare, FollowsTheKindsOfBothSides) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(CompareWerte(c.Left, c.Right), c.Expected)
        << Utf8(c.Left.ToText()) << " vs " << Utf8(c.Right.ToText());
    // Swapping the sides must negate the result, so every row checks antisymmetry too.
    EXPECT_EQ(CompareWerte(c.Right, c.Left), -c.Expected);
}

// Reals within about 1e-5 compare equal: 1.000009 equals 1.0, but 1.00002 does not. Texts compare
// by code unit, so "B" sorts before "a" and "ä" after "z". Against an integer, a text goes through
// ToInteger: "abc" equals 0, and "7 " becomes 0, which is below 7. Where a real is involved the
// comparison is real, so "2,5" equals 2.5.
INSTANTIATE_TEST_SUITE_P(
    Table, Compare,
    ::testing::Values(CompareCase{Int(1), Int(2), -1}, CompareCase{Int(7), Int(7), 0},
                      CompareCase{Real(1.0), Real(1.000009), 0}, CompareCase{Real(1.0), Real(1.00002), -1},
                      CompareCase{Text(u"a"), Text(u"b"), -1}, CompareCase{Text(u"ab"), Text(u"a"), 1},
                      CompareCase{Text(u"B"), Text(u"a"), -1}, CompareCase{Text(u"\u00e4"), Text(u"z"), 1},
                      CompareCase{Text(u""), Text(u""), 0}, CompareCase{Int(5), Text(u"5"), 0},
                      CompareCase{Text(u"abc"), Int(0), 0}, CompareCase{Text(u"7 "), Int(7), -1},
                      CompareCase{Real(2.5), Text(u"2,5"), 0}, CompareCase{Int(3), Real(3.000001), 0},
                      CompareCase{Int(3), Real(2.9), 1}, CompareCase{Text(u"2.5"), Int(3), -1}));

} // namespace
} // namespace brimvale::testing
