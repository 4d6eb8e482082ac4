#pragma once
// Seedable random numbers. The mapping from the generator's output to values is our own
// rather than the standard distributions, so one seed gives the same numbers on every
// platform and standard library.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace eng {

class Random {
public:
    // Seeded unpredictably; call Seed for a repeatable run.
    Random();
    explicit Random(std::uint32_t seed);

    void Seed(std::uint32_t seed);
    // The seed of the current sequence, so a run can be logged and replayed.
    std::uint32_t SeedValue() const { return seed_; }

    // In [0, 1).
    float Value();
    // In [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // In [min, maxInclusive]; min when the two are equal.
    float Range(float min, float maxInclusive);
    // True with probability p: never for p <= 0, always for p >= 1. Draws one number either way,
    // so the sequence after it does not depend on p.
    bool Chance(float p);

    // A random index into items, or nullopt when items is empty.
    template <class T>
    std::optional<std::size_t> Pick(const std::vector<T>& items) {
        return PickIndex(items.size());
    }

    // The process-wide source; the app seeds it from the command line, tests reseed it.
    static Random& Default();

private:
    std::optional<std::size_t> PickIndex(std::size_t count);
    // Uniform in [0, bound), bound > 0, without modulo bias.
    std::uint32_t Below(std::uint32_t bound);

    std::mt19937 engine_;
    std::uint32_t seed_ = 0;
};

}  // namespace eng
