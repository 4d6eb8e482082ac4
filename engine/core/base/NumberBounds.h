#pragma once
// Numbers read from files on their way to an int or a float: a cast past the range of the
// type it becomes is undefined, so each stops at the ends of that range.
#include <cfloat>
#include <climits>
#include <cmath>

namespace eng {

// Truncated towards zero and held to the int range; NaN is `nanValue`.
inline int ClampToInt(double d, int nanValue = 0) {
    if (std::isnan(d)) return nanValue;
    if (d >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (d <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(d);
}

// Held to the finite float range; NaN is `nanValue`.
inline float ClampToFloat(double d, float nanValue = 0.f) {
    if (std::isnan(d)) return nanValue;
    if (d >= static_cast<double>(FLT_MAX)) return FLT_MAX;
    if (d <= -static_cast<double>(FLT_MAX)) return -FLT_MAX;
    return static_cast<float>(d);
}

}  // namespace eng
