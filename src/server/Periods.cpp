/*
 * Turns a Unix time in seconds into the ends of the UTC day, week and month that hold it, and
 * picks one by board kind. Each end is exclusive: a time exactly on a boundary already belongs to
 * the next period.
 */
#include "server/Periods.h"

#include <chrono>

namespace server {
namespace {

using namespace std::chrono;

std::int64_t Seconds(sys_days day) { return duration_cast<seconds>(day.time_since_epoch()).count(); }

// Floor rounds down for negative times too, where a truncating cast would give the following day.
sys_days Day(std::int64_t now) { return floor<days>(sys_seconds{seconds{now}}); }

std::int64_t MonthEnd(std::int64_t now) {
    year_month_day date{Day(now)};
    // Adding months to a year_month carries December into January of the next year.
    auto next = year_month{date.year(), date.month()} + months{1};
    return Seconds(sys_days{next / 1});
}

std::int64_t WeekEnd(std::int64_t now) {
    auto day = Day(now);
    auto toMonday = Monday - weekday{day};  // 0 to 6 days
    auto end = day + toMonday;
    // On a Monday the distance is 0, which gives the day's own start, so a week is added.
    if (end <= day) end += weeks{1};
    return Seconds(end);
}

}  // namespace

Periods PeriodsAt(std::int64_t now) {
    return {Seconds(Day(now) + days{1}), WeekEnd(now), MonthEnd(now)};
}

PeriodKind KindOf(std::int32_t pmtype) {
    if (pmtype >= 30001 && pmtype <= 39999) return PeriodKind::Week;
    if (pmtype >= 40001 && pmtype <= 49999) return PeriodKind::Month;
    return PeriodKind::Day;
}

std::int64_t PeriodEnd(std::int32_t pmtype, std::int64_t now) {
    auto periods = PeriodsAt(now);
    switch (KindOf(pmtype)) {
    case PeriodKind::Week: return periods.weekEnd;
    case PeriodKind::Month: return periods.monthEnd;
    case PeriodKind::Day: break;
    }
    return periods.dayEnd;
}

std::int64_t PreviousPeriodEnd(std::int32_t pmtype, std::int64_t now) {
    // The current period starts where the previous one ends: one second before its start
    // lies in the previous period.
    switch (KindOf(pmtype)) {
    // Weeks have a fixed length in UTC; months don't, so theirs is taken from the calendar.
    case PeriodKind::Week: return PeriodsAt(now).weekEnd - 7 * 86400;
    case PeriodKind::Month: {
        year_month_day date{Day(now)};
        return Seconds(sys_days{year_month{date.year(), date.month()} / 1});
    }
    case PeriodKind::Day: break;
    }
    return PeriodsAt(now).dayEnd - 86400;
}

}  // namespace server
