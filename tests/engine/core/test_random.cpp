/*
 * Checks the seeded generator from two sides: that a seed fully determines the sequence, and that
 * each kind of draw keeps to its range, including empty, reversed and extreme ones. Nearly every
 * test makes its own Random with a fixed seed, so the statistical checks give the same result on
 * each run. The exceptions are the shared Default() generator, which is reseeded before use, and
 * the parameterised cases, whose bounds come from tables.
 */
#include "engine/core/base/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <set>
#include <vector>

namespace eng {
namespace {

// A mix of every kind of draw, so a change in any of them shows.
std::vector<double> Draws(Random& rng) {
    std::vector<double> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(rng.Value());
        out.push_back(rng.Range(-100, 100));
        out.push_back(rng.Range(-1.5f, 2.5f));
        out.push_back(rng.Chance(0.5f) ? 1 : 0);
        // Pick returns an index and not an element, so a vector of seven zeros serves. It is not
        // empty, so the optional holds a value.
        out.push_back(static_cast<double>(*rng.Pick(std::vector<int>(7))));
    }
    return out;
}

TEST(Random, SameSeedGivesSameSequence) {
    Random a(1234);
    Random b(1234);
    EXPECT_EQ(Draws(a), Draws(b));

    // Neighbouring seeds, to show that a difference of one is enough to change the sequence.
    Random c(1235);
    Random d(1234);
    EXPECT_NE(Draws(c), Draws(d));
}

TEST(Random, ReseedRestartsTheSequence) {
    Random rng(42);
    std::vector<double> first = Draws(rng);
    rng.Seed(42);
    EXPECT_EQ(Draws(rng), first);
    EXPECT_EQ(rng.SeedValue(), 42u);
}

TEST(Random, DefaultCanBeReseeded) {
    // The shared generator may have been used by other tests, so its position is unknown until it
    // is seeded.
    Random::Default().Seed(99);
    std::vector<double> fromDefault = Draws(Random::Default());
    Random fresh(99);
    EXPECT_EQ(fromDefault, Draws(fresh));
    EXPECT_EQ(&Random::Default(), &Random::Default());
}

TEST(Random, KnownFirstValuesForSeedZero) {
    // Pins the mapping from the generator to values: saved replays and seeded charts
    // depend on it staying the same.
    Random rng(0);
    // 2357136044 % 1000 = 44. Value is drawn second, so the two lines cannot change places.
    EXPECT_EQ(rng.Range(0, 1000), 44);  // first mt19937 output 2357136044
    EXPECT_FLOAT_EQ(rng.Value(), 0.59284461f);
}

TEST(Random, ValueStaysInHalfOpenUnitRange) {
    Random rng(7);
    for (int i = 0; i < 10000; ++i) {
        float v = rng.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
}

// The expected ends are stored apart from the arguments because they cannot always be derived as
// min and max - 1: an empty or reversed range gives min.
struct IntRangeCase {
    int min;
    int max;  // exclusive
    int expectLow;
    int expectHigh;  // inclusive
};

// GoogleTest finds this by its name and argument type, and shows the call in failure messages
// instead of raw bytes.
void PrintTo(const IntRangeCase& c, std::ostream* os) { *os << "Range(" << c.min << ", " << c.max << ")"; }

class RandomIntRange : public ::testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysWithinBoundsAndReachesBothEnds) {
    const IntRangeCase& c = GetParam();
    Random rng(5);
    int low = INT_MAX, high = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Range(c.min, c.max);
        ASSERT_GE(v, c.expectLow);
        ASSERT_LE(v, c.expectHigh);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // 2000 draws can be expected to hit both ends of a narrow range only. The widening comes
    // before the subtraction because INT_MAX - 1 - INT_MIN does not fit an int.
    if (static_cast<long long>(c.expectHigh) - c.expectLow < 100) {
        EXPECT_EQ(low, c.expectLow);
        EXPECT_EQ(high, c.expectHigh);
    }
}

INSTANTIATE_TEST_SUITE_P(Bounds, RandomIntRange,
                         ::testing::Values(IntRangeCase{0, 1, 0, 0},            // single value
                                           IntRangeCase{-3, 3, -3, 2},          // max never returned
                                           IntRangeCase{5, 5, 5, 5},            // empty range gives min
                                           IntRangeCase{5, 3, 5, 5},            // reversed gives min
                                           IntRangeCase{INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
                                           IntRangeCase{INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
                                           IntRangeCase{INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1}));

struct FloatRangeCase {
    float min;
    float max;
};

void PrintTo(const FloatRangeCase& c, std::ostream* os) { *os << "Range(" << c.min << "f, " << c.max << "f)"; }

class RandomFloatRange : public ::testing::TestWithParam<FloatRangeCase> {};

// Unlike the int version, the upper bound may be returned, and swapped arguments span the same
// interval instead of giving min.
TEST_P(RandomFloatRange, StaysWithinInclusiveBounds) {
    const FloatRangeCase& c = GetParam();
    Random rng(11);
    const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
    for (int i = 0; i < 5000; ++i) {
        float v = rng.Range(c.min, c.max);
        ASSERT_GE(v, lo);
        ASSERT_LE(v, hi);
    }
}

// In the last case max - min overflows a float to infinity, yet the results must still be finite
// and within the bounds.
INSTANTIATE_TEST_SUITE_P(Bounds, RandomFloatRange,
                         ::testing::Values(FloatRangeCase{0.0f, 1.0f}, FloatRangeCase{-2.0f, 2.0f},
                                           FloatRangeCase{3.0f, -3.0f}, FloatRangeCase{1e-30f, 1e30f},
                                           FloatRangeCase{-std::numeric_limits<float>::max(),
                                                          std::numeric_limits<float>::max()}));

TEST(Random, FloatRangeOfOnePointGivesThatPoint) {
    Random rng(3);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(rng.Range(2.5f, 2.5f), 2.5f);
}

// Odds outside 0 to 1 act like the nearer end, and NaN counts as no chance.
TEST(Random, ChanceAtItsEnds) {
    Random rng(8);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_FALSE(rng.Chance(0.0f));
        ASSERT_FALSE(rng.Chance(-1.0f));
        ASSERT_FALSE(rng.Chance(std::nanf("")));
        ASSERT_TRUE(rng.Chance(1.0f));
        ASSERT_TRUE(rng.Chance(2.0f));
    }
}

// If certain outcomes skipped the draw, later values would depend on the odds passed earlier. Both
// generators must be at the same position afterwards.
TEST(Random, ChanceDrawsOneNumberWhateverTheOdds) {
    Random a(21), b(21);
    a.Chance(0.0f);
    b.Chance(1.0f);
    EXPECT_EQ(a.Value(), b.Value());
}

TEST(Random, PickGivesAValidIndexOrNothing) {
    Random rng(4);
    EXPECT_FALSE(rng.Pick(std::vector<int>{}).has_value());
    EXPECT_EQ(rng.Pick(std::vector<int>{9}), std::optional<std::size_t>(0));

    const std::vector<char> items{'a', 'b', 'c', 'd'};
    // A set keeps each index once, so its size reaches 4 only if every element was picked at least
    // once.
    std::set<std::size_t> seen;
    for (int i = 0; i < 500; ++i) {
        auto index = rng.Pick(items);
        ASSERT_TRUE(index.has_value());
        ASSERT_LT(*index, items.size());
        seen.insert(*index);
    }
    EXPECT_EQ(seen.size(), items.size());
}

}  // namespace
}  // namespace eng
