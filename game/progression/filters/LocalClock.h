#pragma once
// The player's local calendar time of a moment: what the day and hour conditions read.
#include <chrono>
#include <ctime>

namespace bb {

class LocalClock {
public:
    // The local broken-down time (day of week, hour, ...); all zero when it cannot be converted.
    static std::tm ToLocal(std::chrono::system_clock::time_point moment);
    // The moment of a local calendar time (tm_isdst left to the system).
    static std::chrono::system_clock::time_point FromLocal(std::tm local);
};

}  // namespace bb
