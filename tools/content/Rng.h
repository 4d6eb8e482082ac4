#pragma once
// A seeded generator of our own: the standard distributions differ between library versions,
// and the content must come out byte for byte the same wherever it is built.
#include <cstdint>

namespace content {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t Next() {
        // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // [0, 1)
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // [0, n)
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(double p) { return Uniform() < p; }
    // [-1, 1), for noise
    float Signed() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

    // A generator of its own for one purpose, so adding draws to one part leaves the others as
    // they were.
    Rng Fork(std::uint64_t salt) const { return Rng(state_ ^ (salt * 0xD1B54A32D192ED03ull)); }

private:
    std::uint64_t state_;
};

}  // namespace content
