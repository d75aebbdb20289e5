/*
 * Converts between day-month-year dates, GLib Julian day numbers and date texts. Date texts are
 * parsed by hand-written digit scanning. Validation and day arithmetic go through GDate, limited
 * here to years 1 to 9999, and invalid dates or day numbers raise conversion errors.
 */
#include "macro/MacroDates.h"

#include "host/Errors.h"
#include "text/DateFormat.h"

#include <glib.h>

#include <limits>

namespace brimvale {

namespace {

constexpr int32_t FirstYear = 1;
constexpr int32_t LastYear = 9999;

// Reads a run of decimal digits from position and advances it. Fails when there are none or when
// the value exceeds the int32 maximum, so 2147483648 fails on its last digit; the 64-bit
// accumulator keeps that check from overflowing.
bool ReadRun(std::u16string_view text, size_t& position, int32_t& value) {
    const size_t start = position;
    int64_t number = 0;
    while (position < text.size() && text[position] >= u'0' && text[position] <= u'9') {
        number = number * 10 + (text[position] - u'0');
        if (number > std::numeric_limits<int32_t>::max()) return false;
        ++position;
    }
    value = static_cast<int32_t>(number);
    return position > start;
}

GDate Calendar(const DateParts& date) {
    GDate calendar;
    g_date_clear(&calendar, 1);
    // GDate's check runs only after the range tests, so the casts to its unsigned types never see
    // negatives or a zero month; 29.2.1900 fails there because 1900 is no leap year.
    const bool valid = date.Year >= FirstYear && date.Year <= LastYear && date.Month >= 1 &&
                       date.Month <= 12 && date.Day >= 1 &&
                       g_date_valid_dmy(static_cast<GDateDay>(date.Day), static_cast<GDateMonth>(date.Month),
                                        static_cast<GDateYear>(date.Year));
    if (!valid) {
        throw BrimvaleError(std::to_string(date.Year) + "-" + std::to_string(date.Month) + "-" +
                                std::to_string(date.Day) + " is not a valid date specification",
                            "EConvertError");
    }
    g_date_set_dmy(&calendar, static_cast<GDateDay>(date.Day), static_cast<GDateMonth>(date.Month),
                   static_cast<GDateYear>(date.Year));
    return calendar;
}

// Julian number of 31.12.9999, the upper bound DateOfDay accepts.
int64_t LastDay() {
    return CalendarDay({31, 12, LastYear});
}

} // namespace

bool ReadDateText(std::u16string_view text, DateParts& date) {
    size_t position = 0;
    DateParts read;
    if (!ReadRun(text, position, read.Day)) return false;
    if (position >= text.size() || text[position++] != u'.') return false;
    if (!ReadRun(text, position, read.Month)) return false;
    if (position >= text.size() || text[position++] != u'.') return false;
    if (!ReadRun(text, position, read.Year)) return false;
    if (read.Day > 31 || read.Month > 12) return false;
    // Two-digit years pivot at 50: 49 becomes 2049, 50 becomes 1950 and 0 becomes 2000;
    // three-digit years stay as read.
    if (read.Year < 50)
        read.Year += 2000;
    else if (read.Year < 100)
        read.Year += 1900;
    // The output is written only on success, so a failed read leaves the caller's date untouched.
    date = read;
    return true;
}

int64_t CalendarDay(const DateParts& date) {
    GDate calendar = Calendar(date);
    return g_date_get_julian(&calendar);
}

DateParts DateOfDay(int64_t day) {
    if (day < 1 || day > LastDay())
        throw BrimvaleError("Datum außerhalb des Kalenders (01.01.0001 bis 31.12.9999)", "EConvertError");
    GDate calendar;
    g_date_clear(&calendar, 1);
    g_date_set_julian(&calendar, static_cast<guint32>(day));
    return {static_cast<int32_t>(g_date_get_day(&calendar)),
            static_cast<int32_t>(g_date_get_month(&calendar)),
            static_cast<int32_t>(g_date_get_year(&calendar))};
}

// Maps Monday 1 to Sunday 7 onto Sunday 1 to Saturday 7: Sunday gives 7 % 7 + 1 = 1, and Monday
// gives 1 % 7 + 1 = 2.
int32_t WeekdayOfDay(int64_t day) {
    GDate calendar;
    g_date_clear(&calendar, 1);
    g_date_set_julian(&calendar, static_cast<guint32>(day));
    // GLib counts Monday 1 to Sunday 7.
    return static_cast<int32_t>(g_date_get_weekday(&calendar)) % 7 + 1;
}

std::u16string ShortDateText(const DateParts& date) {
    return FormatDate(CalendarDate{date.Year, date.Month, date.Day}, ShortDateFormat);
}

} // namespace brimvale
