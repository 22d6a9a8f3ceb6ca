/*
 * Builds local-midnight dates from calendar numbers or the system clock, and names date kinds as
 * text.
 */
#include "profile/DateTime.h"

#include <chrono>
#include <ctime>

namespace orbavel {

std::string_view DateTime::kindName(Kind kind) {
    switch (kind) {
        case Kind::Utc: return "Utc";
        case Kind::Local: return "Local";
        case Kind::Unspecified: break;
    }
    return "Unspecified";
}

// No range check is made: 30 February 2023 counts on from 1 February and becomes 2 March.
DateTime DateTime::localDate(int year, int month, int day) {
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
    constexpr std::int64_t DAYS_BEFORE_UNIX_EPOCH = 719'162;
    // 0001-01-01 lies 719162 days before the epoch, so it gives day 0 and tick 0.
    const std::int64_t days = std::chrono::sys_days{date}.time_since_epoch().count() + DAYS_BEFORE_UNIX_EPOCH;
    return local(days * TICKS_PER_DAY);
}

DateTime DateTime::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0, so 124 and 0 mean January 2024.
    return localDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace orbavel
