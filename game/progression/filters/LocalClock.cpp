/*
 * Converts between system clock moments and local calendar fields.
 */
#include "game/progression/filters/LocalClock.h"

namespace bb {

std::tm LocalClock::ToLocal(std::chrono::system_clock::time_point moment) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return std::tm{};
    return local;
}

std::chrono::system_clock::time_point LocalClock::FromLocal(std::tm local) {
    // A negative flag makes mktime work out daylight saving itself; a stale one could shift the
    // result by an hour.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace bb
