// Dates in macros: the "d.m.y" reading of date texts, and days of the calendar for counting
// and moving dates.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brimvale {

struct DateParts {
    int32_t Day = 0;
    int32_t Month = 0;
    int32_t Year = 0;
};

// Digits, ".", digits, ".", digits, from the first character on; anything after the year's
// digits is ignored. Each part must fit 32 bits, the day must not exceed 31 nor the month 12
// (there is no lower bound). A year below 50 becomes 20xx, one from 50 to 99 19xx.
bool ReadDateText(std::u16string_view text, DateParts& date);

// The day's number in the calendar (1 for 1.1.0001). A date the calendar does not have (years
// outside 1 to 9999 included) is a run-time error.
int64_t CalendarDay(const DateParts& date);
// The date of a day number; a number outside the calendar is a run-time error.
DateParts DateOfDay(int64_t day);
// 1 Sunday, 2 Monday, ... 7 Saturday.
int32_t WeekdayOfDay(int64_t day);

// "dd.mm.yyyy".
std::u16string ShortDateText(const DateParts& date);

} // namespace brimvale
