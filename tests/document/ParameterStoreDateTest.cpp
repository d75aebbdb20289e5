/*
 * Tests FormatDate against a table of format strings and dates, and Today against the local clock
 * read through GLib. Each DateCase is one run of the parameterised test FormatDateCase, and its
 * printer lets gtest name a failing run by its format text.
 */
#include "text/DateFormat.h"

#include "text/Unicode.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <string>

namespace brimvale {
namespace {

struct DateCase {
    CalendarDate Date;
    std::u16string Format;
    std::u16string Expected;
};

// Prints only the format, converted to UTF-8, because the format alone tells the cases apart in
// failure output.
std::ostream& operator<<(std::ostream& out, const DateCase& c) {
    return out << Utf16ToUtf8(c.Format);
}

class FormatDateCase : public ::testing::TestWithParam<DateCase> {};

TEST_P(FormatDateCase, FormatsTheDate) {
    EXPECT_EQ(FormatDate(GetParam().Date, GetParam().Format), GetParam().Expected);
}

// A single-digit day and month, so the table can show d against dd and m against mm.
constexpr CalendarDate Tuesday{2024, 3, 5};
constexpr CalendarDate NewYearsEve{1999, 12, 31};

// Upper-case codes give the same text as lower case ("DD.MM.YYYY" gives "05.03.2024"). Quoted text
// is copied, and an unclosed quote runs to the end ("'offen" gives "offen"). Characters that are
// not codes pass through unchanged. Year 5 pads to "0005" and "05". The impossible dates 30
// February and month 13 still print their numbers but give empty weekday and month names.
INSTANTIATE_TEST_SUITE_P(
    DateFormat, FormatDateCase,
    ::testing::Values(DateCase{Tuesday, u"d", u"5"}, DateCase{Tuesday, u"dd", u"05"},
                      DateCase{Tuesday, u"ddd", u"Di"}, DateCase{Tuesday, u"dddd", u"Dienstag"},
                      DateCase{Tuesday, u"ddddd", u"05.03.2024"},
                      DateCase{Tuesday, u"dddddd", u"5. M\u00e4rz 2024"}, DateCase{Tuesday, u"m", u"3"},
                      DateCase{Tuesday, u"mm", u"03"}, DateCase{Tuesday, u"mmm", u"M\u00e4r"},
                      DateCase{Tuesday, u"mmmm", u"M\u00e4rz"}, DateCase{Tuesday, u"yy", u"24"},
                      DateCase{Tuesday, u"y", u"24"}, DateCase{Tuesday, u"yyyy", u"2024"},
                      DateCase{Tuesday, u"DD.MM.YYYY", u"05.03.2024"},
                      DateCase{Tuesday, u"d. mmmm yyyy", u"5. M\u00e4rz 2024"},
                      DateCase{Tuesday, u"'Heute ist' dddd", u"Heute ist Dienstag"},
                      DateCase{Tuesday, u"\"d\"d", u"d5"}, DateCase{Tuesday, u"'offen", u"offen"},
                      DateCase{Tuesday, u"", u""}, DateCase{Tuesday, u"x/-, ", u"x/-, "},
                      DateCase{NewYearsEve, u"dd.mm.yy dddd mmm", u"31.12.99 Freitag Dez"},
                      DateCase{CalendarDate{2000, 1, 2}, u"dddd d.m.yy", u"Sonntag 2.1.00"},
                      DateCase{CalendarDate{5, 7, 9}, u"yyyy yy", u"0005 05"},
                      DateCase{CalendarDate{2023, 2, 30}, u"d.ddd.dddd", u"30.."},
                      DateCase{CalendarDate{2023, 13, 1}, u"mm mmm mmmm", u"13  "}));

// Covers all twelve months, since the table above only reaches March and December.
TEST(DateFormat, NamesEveryMonth) {
    const std::u16string longNames[] = {u"Januar",    u"Februar", u"M\u00e4rz", u"April",
                                        u"Mai",       u"Juni",    u"Juli",      u"August",
                                        u"September", u"Oktober", u"November",  u"Dezember"};
    const std::u16string shortNames[] = {u"Jan", u"Feb", u"M\u00e4r", u"Apr", u"Mai", u"Jun",
                                         u"Jul", u"Aug", u"Sep",      u"Okt", u"Nov", u"Dez"};
    for (int month = 1; month <= 12; ++month) {
        EXPECT_EQ(FormatDate({2024, month, 1}, u"mmmm"), longNames[month - 1]);
        EXPECT_EQ(FormatDate({2024, month, 1}, u"mmm"), shortNames[month - 1]);
    }
}

// Today is read between two clock readings, so the test still passes if midnight falls between the
// calls and only one reading matches.
TEST(DateFormat, TodayIsTheLocalDate) {
    GDateTime* before = g_date_time_new_now_local();
    const CalendarDate today = Today();
    GDateTime* after = g_date_time_new_now_local();
    const auto matches = [&today](GDateTime* now) {
        return g_date_time_get_year(now) == today.Year && g_date_time_get_month(now) == today.Month &&
               g_date_time_get_day_of_month(now) == today.Day;
    };
    EXPECT_TRUE(matches(before) || matches(after));
    // GDateTime values are reference counted, so each reading is released once it has been
    // compared.
    g_date_time_unref(before);
    g_date_time_unref(after);
}

} // namespace
} // namespace brimvale
