#pragma once
// A calendar date as the weekly banner stores it.
#include <nlohmann/json.hpp>

namespace bb {

struct TimeData {
    int year = 0;
    int month = 0;
    int day = 0;

    bool operator==(const TimeData&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(TimeData, year, month, day)

}  // namespace bb
