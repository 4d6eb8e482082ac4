#include "game/progression/filters/FilterTexts.h"

#include <charconv>
#include <cmath>

namespace bb {

std::string FilterTexts::Number(double value) {
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    // Through float: the fields are floats, and 98.5f must read "98.5", not "98.5000000001".
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace bb
