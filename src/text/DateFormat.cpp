/*
 * Formats a CalendarDate by walking the format text once: quoted text is copied literally, runs of
 * d, m or y in either case are counted and handed to the matching Append function, and every other
 * unit is copied as is. Day names come from GLib's calendar, which also rejects dates it does not
 * have, so such dates get an empty name. Day runs of 5 and more call back into the formatter with
 * the built-in short or long format. Today reads the local clock through GLib.
 */
#include "text/DateFormat.h"

#include <glib.h>

#include <array>
#include <string>

namespace brimvale {

namespace {

// Indexed by month minus one; MonthName keeps months outside 1 to 12 from reaching these tables.
constexpr std::array<std::u16string_view, 12> LongMonthNames = {
    u"Januar", u"Februar", u"M\u00e4rz", u"April",   u"Mai",      u"Juni",
    u"Juli",   u"August",  u"September", u"Oktober", u"November", u"Dezember"};
constexpr std::array<std::u16string_view, 12> ShortMonthNames = {
    u"Jan", u"Feb", u"M\u00e4r", u"Apr", u"Mai", u"Jun", u"Jul", u"Aug", u"Sep", u"Okt", u"Nov", u"Dez"};
// Indexed by GLib's weekday numbers, Monday = 1 to Sunday = 7; 0 stays unused.
constexpr std::array<std::u16string_view, 8> LongDayNames = {
    u"", u"Montag", u"Dienstag", u"Mittwoch", u"Donnerstag", u"Freitag", u"Samstag", u"Sonntag"};
constexpr std::array<std::u16string_view, 8> ShortDayNames = {u"",   u"Mo", u"Di", u"Mi",
                                                              u"Do", u"Fr", u"Sa", u"So"};

// Only A to Z are folded, so a non-ASCII letter never counts as d, m or y.
char16_t Lower(char16_t unit) {
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + (u'a' - u'A')) : unit;
}

// Zeros go after the sign up to minimumDigits, so -5 with 2 digits gives "-05". A longer number is
// never cut, so 2024 with 2 stays "2024".
void AppendNumber(std::u16string& out, long long value, size_t minimumDigits) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += u'-';
    for (size_t i = digits.size(); i < minimumDigits; ++i)
        out += u'0';
    out.append(digits.begin(), digits.end());
}

// An empty name for a month outside 1 to 12, so a bad month adds nothing instead of indexing past
// the table.
std::u16string_view MonthName(const std::array<std::u16string_view, 12>& names, int month) {
    return month >= 1 && month <= 12 ? names[static_cast<size_t>(month - 1)] : std::u16string_view();
}

// Year and month are bounded before the casts to GLib's narrow day, month and year types;
// g_date_valid_dmy then rejects dates such as 30 February 2023.
std::u16string_view DayName(const std::array<std::u16string_view, 8>& names, const CalendarDate& date) {
    if (date.Year < 1 || date.Year > 9999 || date.Month < 1 || date.Month > 12 || date.Day < 1) return {};
    if (!g_date_valid_dmy(static_cast<GDateDay>(date.Day), static_cast<GDateMonth>(date.Month),
                          static_cast<GDateYear>(date.Year)))
        return {};
    GDate day;
    // g_date_clear puts the stack GDate into a defined state before g_date_set_dmy fills it.
    g_date_clear(&day, 1);
    g_date_set_dmy(&day, static_cast<GDateDay>(date.Day), static_cast<GDateMonth>(date.Month),
                   static_cast<GDateYear>(date.Year));
    // 5 March 2024 gives weekday 2, so the long name is "Dienstag".
    return names[static_cast<size_t>(g_date_get_weekday(&day))];
}

// Declared ahead because AppendDays calls back into it for day runs of five or more.
void AppendDateFormat(std::u16string& out, const CalendarDate& date, std::u16string_view format);

// count is the run length, at least 1. Every run above 5 gives the long date, so "dddddd" and
// "dddddddd" both give "5. März 2024" for 5 March 2024.
void AppendDays(std::u16string& out, const CalendarDate& date, size_t count) {
    switch (count) {
    case 1:
        AppendNumber(out, date.Day, 1);
        break;
    case 2:
        AppendNumber(out, date.Day, 2);
        break;
    case 3:
        out += DayName(ShortDayNames, date);
        break;
    case 4:
        out += DayName(LongDayNames, date);
        break;
    case 5:
        AppendDateFormat(out, date, ShortDateFormat);
        break;
    default:
        AppendDateFormat(out, date, LongDateFormat);
        break;
    }
}

// A month outside 1 to 12 still prints as a number for runs of 1 or 2, but adds no name for longer
// runs.
void AppendMonths(std::u16string& out, const CalendarDate& date, size_t count) {
    switch (count) {
    case 1:
        AppendNumber(out, date.Month, 1);
        break;
    case 2:
        AppendNumber(out, date.Month, 2);
        break;
    case 3:
        out += MonthName(ShortMonthNames, date.Month);
        break;
    default:
        out += MonthName(LongMonthNames, date.Month);
        break;
    }
}

// Runs of 1 or 2 give the last two digits, so 2024 gives "24". Longer runs pad to four digits, so
// year 987 gives "0987".
void AppendYears(std::u16string& out, const CalendarDate& date, size_t count) {
    if (count <= 2)
        AppendNumber(out, date.Year % 100, 2);
    else
        AppendNumber(out, date.Year, 4);
}

// The two built-in formats hold no "d" run of five or more, so this recursion is one level deep.
void AppendDateFormat(std::u16string& out, const CalendarDate& date, std::u16string_view format) {
    size_t i = 0;
    while (i < format.size()) {
        const char16_t unit = format[i];
        // A quote copies text up to the same kind of quote, so "'Tag' d" gives "Tag 5" on the 5th.
        // With no closing quote, close becomes the size, and i = close + 1 lands past the end,
        // which still ends the loop.
        if (unit == u'\'' || unit == u'"') {
            size_t close = format.find(unit, i + 1);
            if (close == std::u16string_view::npos) close = format.size();
            out += format.substr(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        // Only the comparison uses the folded unit; other units are copied unfolded, so "X" stays
        // "X".
        const char16_t letter = Lower(unit);
        if (letter != u'd' && letter != u'm' && letter != u'y') {
            out += unit;
            ++i;
            continue;
        }
        // A run is one letter in either case: "dD" is one run of 2, while "dm" is two runs of 1.
        size_t end = i;
        while (end < format.size() && Lower(format[end]) == letter)
            ++end;
        const size_t count = end - i;
        if (letter == u'd')
            AppendDays(out, date, count);
        else if (letter == u'm')
            AppendMonths(out, date, count);
        else
            AppendYears(out, date, count);
        i = end;
    }
}

} // namespace

// The default date, 1 January of year 1, comes back when GLib cannot give the current time.
CalendarDate Today() {
    CalendarDate date;
    GDateTime* now = g_date_time_new_now_local();
    if (!now) return date;
    date.Year = g_date_time_get_year(now);
    date.Month = g_date_time_get_month(now);
    date.Day = g_date_time_get_day_of_month(now);
    // This call owns the GDateTime and releases it once its fields are read.
    g_date_time_unref(now);
    return date;
}

std::u16string FormatDate(const CalendarDate& date, std::u16string_view format) {
    std::u16string out;
    AppendDateFormat(out, date, format);
    return out;
}

} // namespace brimvale
