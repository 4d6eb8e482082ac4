#include "engine/core/base/Random.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace eng {
namespace {

std::uint32_t UnpredictableSeed() {
    try {
        std::random_device device;
        return device();
    } catch (...) {
        // No entropy source: the clock is good enough for a game.
        auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
        return static_cast<std::uint32_t>(ticks) ^ static_cast<std::uint32_t>(ticks >> 32);
    }
}

}  // namespace

Random::Random() : Random(UnpredictableSeed()) {}

Random::Random(std::uint32_t seed) { Seed(seed); }

void Random::Seed(std::uint32_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

float Random::Value() {
    // The top 24 bits fill a float's mantissa exactly, so 1 is never reached.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

std::uint32_t Random::Below(std::uint32_t bound) {
    // Reject the low values that would make some results one draw more likely.
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
        std::uint32_t r = engine_();
        if (r >= threshold) return r % bound;
    }
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of two ints always fits in 32 unsigned bits.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + Below(span));
}

float Random::Range(float min, float maxInclusive) {
    const double t = static_cast<double>(engine_()) / static_cast<double>(std::numeric_limits<std::uint32_t>::max());
    const double lo = min;
    const double hi = maxInclusive;
    // Clamped because rounding could step just past an end when the two are far apart.
    const double v = std::clamp(lo + (hi - lo) * t, std::min(lo, hi), std::max(lo, hi));
    return static_cast<float>(v);
}

bool Random::Chance(float p) { return Value() < p; }

std::optional<std::size_t> Random::PickIndex(std::size_t count) {
    if (count == 0) return std::nullopt;
    // Lists beyond four billion items do not occur; cap rather than overflow.
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
    return Below(static_cast<std::uint32_t>(count < kMax ? count : kMax));
}

Random& Random::Default() {
    static Random instance;
    return instance;
}

}  // namespace eng
