// Accuracy, the perfect share and the top-percent rating from the judgement counters.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "game/battle/JudgeFixture.h"

namespace bb::test {
namespace {

// The table fills these by position, so the order is part of its meaning: {2, 1, 0, 0, 1, 4} is
// two perfect, one good, one miss, four passed. Left out values are 0.
struct Counts {
    int perfect = 0, good = 0, cool = 0, bad = 0, miss = 0, passed = 0;
};

struct AccuracyCase {
    const char* name;
    Counts counts;
    float accuracy;
    float perfectPercent;
    int top;
};

class AccuracyTest : public JudgeFixture, public ::testing::WithParamInterface<AccuracyCase> {};

// The rows fix the weights: perfect counts 100, good 75, cool 50, bad 25 and miss 0. Two perfect,
// one good and one miss of four give 275 / 4 = 68.75, and the rating is 200 - 137.5 - 25 = 37.5,
// cut to 37.
TEST_P(AccuracyTest, FromTheCounters) {
    const AccuracyCase& c = GetParam();
    battle->perfectCount = c.counts.perfect;
    battle->goodCount = c.counts.good;
    battle->coolCount = c.counts.cool;
    battle->badCount = c.counts.bad;
    battle->missCount = c.counts.miss;
    // The divisor is set apart from the grades. At 0 the accuracy is 100 and the perfect share 0,
    // even with three perfects counted.
    battle->passedPlayerNoteCount = c.counts.passed;
    EXPECT_FLOAT_EQ(battle->GetAccuracy(), c.accuracy);
    EXPECT_FLOAT_EQ(battle->GetPerfectPercent(), c.perfectPercent);
    EXPECT_EQ(battle->GetTopPercent(), c.top);
}

// Percentages are cut to two decimals, never rounded; the rating is
// trunc(200 - 2 x accuracy - perfect percent / 2) kept inside 1..99.
const AccuracyCase kCases[] = {
    {"nothing judged yet", {}, 100.f, 0.f, 1},
    {"two perfect one good one miss", {2, 1, 0, 0, 1, 4}, 68.75f, 50.f, 37},
    {"all perfect", {8, 0, 0, 0, 0, 8}, 100.f, 100.f, 1},
    {"thirds cut not rounded", {2, 0, 0, 0, 1, 3}, 66.66f, 66.66f, 33},
    {"every grade once", {1, 1, 1, 1, 1, 5}, 50.f, 20.f, 90},
    {"all missed", {0, 0, 0, 0, 5, 5}, 0.f, 0.f, 99},
    {"bad only", {0, 0, 0, 4, 0, 4}, 25.f, 0.f, 99},
    {"no note passed yet", {3, 0, 0, 0, 0, 0}, 100.f, 0.f, 1},
    {"share exact on paper", {57, 0, 0, 0, 43, 100}, 57.f, 57.f, 57},
};

// Test names may hold letters, digits and underscores, so "all missed" becomes "all_missed". Names
// must still differ after this, or the suite is refused.
INSTANTIATE_TEST_SUITE_P(Table, AccuracyTest, ::testing::ValuesIn(kCases), [](const auto& tp) {
    std::string name = tp.param.name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

}  // namespace
}  // namespace bb::test
