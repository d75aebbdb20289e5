// Dates as German texts: the format letters d, dd, ddd, dddd, m, mm, mmm, mmmm, yy and yyyy,
// with German day and month names, and today's date from the system clock.
#pragma once

#include <string>
#include <string_view>

namespace brimvale {

struct CalendarDate {
    int Year = 1;
    int Month = 1; // 1 to 12
    int Day = 1;   // 1 to 31
};

// The short and long German date formats, used for the built-in values "DatumKurz" and
// "DatumLang": 05.03.2024 and 5. März 2024.
inline constexpr std::u16string_view ShortDateFormat = u"dd.mm.yyyy";
inline constexpr std::u16string_view LongDateFormat = u"d. mmmm yyyy";

// The local date of today.
CalendarDate Today();

// Letters are read without regard to case. A run of d: 1 day, 2 day with two digits, 3 short
// day name, 4 long day name, 5 the short and 6 or more the long date format. A run of m: 1 month,
// 2 two digits, 3 short name, 4 or more long name. A run of y: 1 or 2 the year's last two
// digits, 3 or more the year with at least four digits. Text in single or double quotes is copied
// without the quotes (an unclosed quote runs to the end); every other character is copied.
// Day names are left out for dates the calendar does not have.
std::u16string FormatDate(const CalendarDate& date, std::u16string_view format);

} // namespace brimvale
