#pragma once
// The leaderboard periods by the server's clock (UTC): a day ends at midnight, a week at
// Monday's midnight, a month at the first day of the next month.

#include <cstdint>

namespace server {

struct Periods {
    std::int64_t dayEnd = 0, weekEnd = 0, monthEnd = 0;
};

Periods PeriodsAt(std::int64_t now);

enum class PeriodKind { Day, Week, Month };
// Board kinds 30001-39999 run by the week, 40001-49999 by the month, all others by the day.
PeriodKind KindOf(std::int32_t pmtype);
// The end of the period that holds now, and the end of the one before it.
std::int64_t PeriodEnd(std::int32_t pmtype, std::int64_t now);
std::int64_t PreviousPeriodEnd(std::int32_t pmtype, std::int64_t now);

}  // namespace server
