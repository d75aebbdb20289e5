// Built-ins on date texts "d.m.y"; results are written "dd.mm.yyyy".
#include "host/Errors.h"
#include "macro/BuiltinEntries.h"
#include "macro/MacroDates.h"
#include "macro/UserFunction.h"
#include "text/DateFormat.h"

#include <cmath>
#include <cstdlib>

namespace brimvale::builtins {

namespace {

// Differences beyond this many days are given as reals.
constexpr int64_t LargestIntegerDifference = 32000;

// A text that does not read as a date has no parts to work with: a run-time error.
DateParts DateArgument(const UserFunction& call, size_t i) {
    const std::u16string text = call.ArgText(i);
    DateParts date;
    if (!ReadDateText(text, date))
        throw BrimvaleError(u"\"" + text + u"\" is not a valid date", "EConvertError");
    return date;
}

} // namespace

void IsDate(const UserFunction& call, BasicWert& result) {
    DateParts date;
    result.SetInteger(ReadDateText(call.ArgText(1), date) ? 1 : 0);
}

void Date(const UserFunction&, BasicWert& result) {
    result.SetText(FormatDate(Today(), ShortDateFormat));
}

void DateDiff(const UserFunction& call, BasicWert& result) {
    const int64_t later = CalendarDay(DateArgument(call, 1));
    const int64_t earlier = CalendarDay(DateArgument(call, 2));
    const int64_t days = later - earlier;
    if (std::llabs(days) > LargestIntegerDifference)
        result.SetReal(static_cast<double>(days));
    else
        result.SetInteger(static_cast<int32_t>(days));
}

void Year(const UserFunction& call, BasicWert& result) {
    result.SetInteger(DateArgument(call, 1).Year);
}

void Month(const UserFunction& call, BasicWert& result) {
    result.SetInteger(DateArgument(call, 1).Month);
}

void Day(const UserFunction& call, BasicWert& result) {
    result.SetInteger(DateArgument(call, 1).Day);
}

void Weekday(const UserFunction& call, BasicWert& result) {
    result.SetInteger(WeekdayOfDay(CalendarDay(DateArgument(call, 1))));
}

void Advance(const UserFunction& call, BasicWert& result) {
    const int64_t start = CalendarDay(DateArgument(call, 1));
    // A fraction of a day moves the time of day only, which a date does not show.
    const double days = std::floor(call.ArgReal(2));
    const double target = static_cast<double>(start) + days;
    // Far beyond the calendar is outside it as well; DateOfDay reports it.
    const int64_t day = std::isfinite(target) && std::fabs(target) < 1e15 ? static_cast<int64_t>(target) : -1;
    result.SetText(ShortDateText(DateOfDay(day)));
}

} // namespace brimvale::builtins
