/*
 * Checks parsing and formatting of number fields: ParseDecimalField takes a point or a comma as
 * decimal separator and ParseIntField whole numbers in the int32_t range, both from 8-bit and
 * 16-bit text, and on rejection each leaves its variable as it was. FormatDecimal rounds to a
 * fixed count of decimals written with a point, and its output parses back.
 */
#include "text/NumberFields.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace brimvale {
namespace {

// Every case starts from this value, so a rejected text must show no partial write.
constexpr double Untouched = 99.0;

TEST(NumberFieldsTest, ParseDecimalField) {
    const struct {
        std::u16string text;
        bool accepted;
        double value;
    } cases[] = {
        {u"12,5", true, 12.5},
        {u"12.5", true, 12.5},
        {u"-0,5", true, -0.5},
        {u"+3", true, 3.0},
        {u" 7 ", true, 7.0},
        {u"1e3", true, 1000.0},
        {u"0", true, 0.0},
        {u"1.234,5", false, Untouched},
        {u"1,5,", false, Untouched},
        {u"", false, Untouched},
        {u"  ", false, Untouched},
        {u"abc", false, Untouched},
        {u"12 mm", false, Untouched},
        {u"1e999", false, Untouched},
        {u"inf", false, Untouched},
        {u"nan", false, Untouched},
        // Digits and separators outside ASCII are not accepted.
        {u"\u0661\u0662", false, Untouched},
        {u"12\u00A0", false, Untouched},
        {std::u16string(u"1\0"
                        u"2",
                        3),
         false, Untouched},
    };
    for (const auto& c : cases) {
        double variable = Untouched;
        EXPECT_EQ(ParseDecimalField(c.text, variable), c.accepted) << ::testing::PrintToString(c.text);
        EXPECT_EQ(variable, c.value) << ::testing::PrintToString(c.text);
    }
}

TEST(NumberFieldsTest, ParseDecimalFieldIntoASingle) {
    float variable = 1.5f;
    // 1e39 is beyond the range of a float, so the float overload refuses it, while the double
    // overload below accepts it.
    EXPECT_FALSE(ParseDecimalField(u"1e39", variable));
    EXPECT_EQ(variable, 1.5f);
    EXPECT_TRUE(ParseDecimalField(u"2,75", variable));
    EXPECT_EQ(variable, 2.75f);
    // Up to half a unit above the largest single the value still rounds to it.
    EXPECT_TRUE(ParseDecimalField(u"3.40282356e38", variable));
    EXPECT_EQ(variable, FLT_MAX);
    variable = 1.5f;
    EXPECT_FALSE(ParseDecimalField(u"-3.4028236e38", variable));
    EXPECT_EQ(variable, 1.5f);
    double wide = 0;
    EXPECT_TRUE(ParseDecimalField(u"1e39", wide));
    EXPECT_EQ(wide, 1e39);
    EXPECT_TRUE(ParseDecimalField(std::string_view("-4,25"), wide));
    EXPECT_EQ(wide, -4.25);
}

TEST(NumberFieldsTest, ParseIntField) {
    const struct {
        std::string text;
        bool accepted;
        int32_t value;
    } cases[] = {
        {"42", true, 42},
        {"-42", true, -42},
        {"+42", true, 42},
        {" 300 ", true, 300},
        {"2147483647", true, INT32_MAX},
        {"-2147483648", true, INT32_MIN},
        {"2147483648", false, -1},
        {"-2147483649", false, -1},
        {"", false, -1},
        {"+", false, -1},
        {"-", false, -1},
        {"+-3", false, -1},
        {"1.0", false, -1},
        {"1,0", false, -1},
        {"12a", false, -1},
        {"0x10", false, -1},
    };
    for (const auto& c : cases) {
        int32_t narrow = -1;
        // Each case runs through the 8-bit and then the 16-bit overload, the latter from the same
        // ASCII text widened unit by unit.
        EXPECT_EQ(ParseIntField(std::string_view(c.text), narrow), c.accepted) << c.text;
        EXPECT_EQ(narrow, c.value) << c.text;
        int32_t wide = -1;
        const std::u16string text16(c.text.begin(), c.text.end());
        EXPECT_EQ(ParseIntField(std::u16string_view(text16), wide), c.accepted) << c.text;
        EXPECT_EQ(wide, c.value) << c.text;
    }
    int32_t variable = -1;
    // An Arabic-Indic digit is refused here too, as in decimal fields.
    EXPECT_FALSE(ParseIntField(u"\u0663", variable));
    EXPECT_EQ(variable, -1);
}

TEST(NumberFieldsTest, FormatDecimalOfDoubles) {
    const struct {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {0.0, 1, "0.0"},
        {-0.0, 2, "0.00"},
        {12.34, 1, "12.3"},
        {0.35, 1, "0.4"},
        {1.005, 2, "1.01"},
        {-1.005, 2, "-1.01"},
        {0.0004, 3, "0.000"},
        {-0.0004, 3, "0.000"},
        {0.0005, 3, "0.001"},
        {123456789.125, 2, "123456789.13"},
        {1e20, 0, "100000000000000000000"},
        {0.1, 20, "0.10000000000000000000"},
        {5e-324, 1, "0.0"},
        {std::numeric_limits<double>::infinity(), 1, "0.0"},
    };
    // 1.005 and 0.35 are stored slightly below the written value, where printf's rounding gives
    // 1.00 and 0.3; the expected texts round them up, negative zero and values rounding to zero
    // lose their sign, and infinity gives 0.0.
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(c.value, c.decimals), c.text) << c.value;
    EXPECT_EQ(FormatDecimal(2, 1), "2.0");
    EXPECT_EQ(FormatDecimal(-15, 0), "-15");
}

TEST(NumberFieldsTest, FormattedNumbersParseBack) {
    for (double value : {0.1, -2.5, 1234.5, -0.05, 99.99}) {
        double parsed = Untouched;
        ASSERT_TRUE(ParseDecimalField(std::string_view(FormatDecimal(value, 3)), parsed)) << value;
        // 0.0005 is half the last of the three decimals written.
        EXPECT_NEAR(parsed, value, 0.0005) << value;
    }
}

} // namespace
} // namespace brimvale
