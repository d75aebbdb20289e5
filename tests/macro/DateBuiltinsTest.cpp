/*
 * Adds date rows to the shared Expressions table, checks date() against the system clock, and
 * checks the message of each date error raised at run time. Dates are written as "d.m.y" text.
 * Two-digit years from 50 up map to the 1900s and those up to 49 to the 2000s, while "1.2.100"
 * stays the year 100.
 */
#include "MacroTesting.h"
#include "host/Errors.h"
#include "text/DateFormat.h"

#include <cstdio>
#include <ctime>

namespace brimvale::testing {
namespace {

// isdate checks only the form and the ranges: it accepts "0.0.2020", "31.02.2021" and trailing
// text, but not a leading space. datediff subtracts the second date from the first in days and is
// expected as an integer up to 32000 and as a real from 32001. weekday counts from Sunday as 1, so
// Friday 1.1.2021 gives 6. advance rounds the day count down (1.9 adds one day, -0.5 takes one
// away) and writes a four-digit, zero-padded year.
INSTANTIATE_TEST_SUITE_P(
    Dates, Expressions,
    ::testing::Values(
        ExpressionCase{u"isdate('1.2.03')", Int(1)}, ExpressionCase{u"year('1.2.03')", Int(2003)},
        ExpressionCase{u"year('1.2.50')", Int(1950)}, ExpressionCase{u"year('1.2.49')", Int(2049)},
        ExpressionCase{u"year('1.2.100')", Int(100)}, ExpressionCase{u"isdate('32.1.2020')", Int(0)},
        ExpressionCase{u"isdate('0.0.2020')", Int(1)}, ExpressionCase{u"isdate('1.13.2020')", Int(0)},
        ExpressionCase{u"isdate(' 1.1.2020')", Int(0)}, ExpressionCase{u"isdate('1.1.2020 abc')", Int(1)},
        ExpressionCase{u"isdate('1.1.')", Int(0)}, ExpressionCase{u"isdate('1-1-2020')", Int(0)},
        ExpressionCase{u"isdate('99999999999.1.2020')", Int(0)},
        ExpressionCase{u"isdate('31.02.2021')", Int(1)}, ExpressionCase{u"day('0.0.2020')", Int(0)},
        ExpressionCase{u"month('5.7.20')", Int(7)}, ExpressionCase{u"day('05.07.20')", Int(5)},
        ExpressionCase{u"datediff('01.03.2020', '28.02.2020')", Int(2)},
        ExpressionCase{u"datediff('28.02.2020', '01.03.2020')", Int(-2)},
        ExpressionCase{u"datediff('1.1.2100', '1.1.2000')", Real(36525)},
        ExpressionCase{u"datediff('1.1.2000', '1.1.2100')", Real(-36525)},
        ExpressionCase{u"datediff('12.8.2087', '1.1.2000')", Int(32000)},
        ExpressionCase{u"datediff('13.8.2087', '1.1.2000')", Real(32001)},
        ExpressionCase{u"weekday('01.01.2021')", Int(6)}, ExpressionCase{u"weekday('3.1.2021')", Int(1)},
        ExpressionCase{u"weekday('9.1.2021')", Int(7)},
        ExpressionCase{u"advance('28.02.2021', 1)", Text(u"01.03.2021")},
        ExpressionCase{u"advance('28.02.2020', 1.9)", Text(u"29.02.2020")},
        ExpressionCase{u"advance('1.3.2021', -0.5)", Text(u"28.02.2021")},
        ExpressionCase{u"advance('31.12.100', 1)", Text(u"01.01.0101")},
        ExpressionCase{u"isdate(date())", Int(1)}));

// The day of `when` by the system's clock and time zone, written "dd.mm.yyyy".
std::u16string SystemDate(std::time_t when) {
    std::tm local{};
    // The conversion uses the local time zone. The month in std::tm counts from 0 and the year
    // from 1900, hence the additions below.
    localtime_r(&when, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900);
    return Utf8ToUtf16(text);
}

TEST_F(MacroTest, DateIsTodayAsShortGermanDate) {
    // The clock is read before and after, so that a midnight in between does not matter.
    const std::u16string before = SystemDate(std::time(nullptr));
    const BasicWert date = Evaluate(u"date()");
    const std::u16string after = SystemDate(std::time(nullptr));
    // date() must give text, not a number.
    EXPECT_EQ(date.Kind, WertKind::Text);
    EXPECT_TRUE(date.Text == before || date.Text == after)
        << Utf8(date.Text) << ", expected " << Utf8(before) << " or " << Utf8(after);
}

TEST_F(MacroTest, DatesTheCalendarDoesNotHaveAreRunTimeErrors) {
    struct Case {
        const char16_t* Expression;
        const char* Message;
    };
    for (const Case& c :
         {Case{u"weekday('31.02.2021')", "2021-2-31 is not a valid date specification"},
          Case{u"datediff('1.1.2020', '0.0.2020')", "2020-0-0 is not a valid date specification"},
          Case{u"advance('1.1.10000', 1)", "10000-1-1 is not a valid date specification"},
          Case{u"year('abc')", "\"abc\" is not a valid date"},
          Case{u"weekday('')", "\"\" is not a valid date"},
          Case{u"advance('31.12.9999', 1)", "Datum au\xC3\x9F"
                                            "erhalb des Kalenders (01.01.0001 bis 31.12.9999)"},
          Case{u"advance('1.1.100', -40000)", "Datum au\xC3\x9F"
                                              "erhalb des Kalenders (01.01.0001 bis 31.12.9999)"},
          Case{u"advance('1.1.2020', exp(700))", "Datum au\xC3\x9F"
                                                 "erhalb des Kalenders (01.01.0001 bis 31.12.9999)"}}) {
        // Dates that parse but are not in the calendar are reported as year-month-day, and texts
        // that do not parse are quoted. advance reports a result before year 1 or after 9999 with
        // its own message, and year 10000 already fails as an input.
        EXPECT_EQ(RunTimeError(u"var r; r := " + std::u16string(c.Expression) + u";"), c.Message)
            << Utf8(c.Expression);
    }
}

} // namespace
} // namespace brimvale::testing
