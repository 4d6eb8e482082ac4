/*
 * Gives each activity its id at construction, by drawing two 64-bit numbers from one shared
 * generator and printing them as hex groups.
 */
#include "game/progression/GameActivity.h"

#include <cstdint>
#include <random>

namespace bb {

GameActivity::GameActivity() : id_(NewGuid()) {}

std::string GameActivity::NewGuid() {
    // A generator of its own: tests reseed the shared one, and ids must never repeat.
    static std::mt19937_64 engine = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    std::uint64_t high = engine();
    std::uint64_t low = engine();
    // Replaces bits 12 to 15, the first digit put(high, 3, 4) prints, so the third group starts
    // with 4.
    high = (high & ~0xF000ull) | 0x4000ull;                        // version 4
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);          // variant 10xx

    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    auto put = [&](std::uint64_t value, int fromNibble, int count) {
        // Highest digit first: put(high, 7, 4) shifts by 28, 24, 20, then 16 bits.
        for (int i = 0; i < count; ++i) out += kHex[(value >> (4 * (fromNibble - i))) & 0xF];
    };
    put(high, 15, 8);
    out += '-';
    put(high, 7, 4);
    out += '-';
    put(high, 3, 4);
    out += '-';
    put(low, 15, 4);
    out += '-';
    put(low, 11, 12);
    return out;
}

}  // namespace bb
