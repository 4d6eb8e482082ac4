// The duel's score rules: each player's counters and percentages, the shared bar's position
// and the decision at the end.
#include <gtest/gtest.h>

#include <memory>

#include "game/modes/duel/TwoDuelerMatch.h"
#include "game/modes/duel/TwoDuelerPlayerStats.h"
#include "game/state/common/AppConstants.h"

namespace bb::test {
namespace {

std::shared_ptr<TwoDuelerPlayerStats> Stats(int totalNotes, int noteCount, int hits = 0, int perfect = 0,
                                            int good = 0, int cool = 0) {
    auto stats = std::make_shared<TwoDuelerPlayerStats>("Player 1", "P1", totalNotes, noteCount);
    stats->SetHits(hits);
    stats->SetPerfect(perfect);
    stats->SetGood(good);
    stats->SetCool(cool);
    return stats;
}

TEST(TwoDuelerPlayerStatsTest, HitsCountTheirUnitsAndRatingAndWrongPressesTakeAUnitBack) {
    TwoDuelerPlayerStats stats("Player 2", "P2", 10, 8);
    stats.AddHit(1, TouchState::PERFECT);
    stats.AddHit(3, TouchState::GOOD);  // a hold's units
    stats.AddHit(1, TouchState::COOL);
    stats.AddHit(1, TouchState::BAD);
    stats.AddHit(0, TouchState::PERFECT);  // a hold's head, its units still to come
    EXPECT_EQ(stats.Hits(), 6);
    EXPECT_EQ(stats.Perfect(), 2);
    EXPECT_EQ(stats.Good(), 1);
    EXPECT_EQ(stats.Cool(), 1);
    EXPECT_EQ(stats.Bad(), 1);
    EXPECT_EQ(stats.BonusScore(), 2 * 3 + 2 + 1) << "BAD adds nothing";

    TwoDuelerPlayerStats presser("Player 1", "P1", 10, 8);
    for (int i = 0; i < 3; ++i) presser.AddMiss();
    EXPECT_EQ(presser.Misses(), 3);
    EXPECT_EQ(presser.Hits(), -3) << "only wrong presses: below zero";
    EXPECT_EQ(presser.Accuracy(), 0.f);
    EXPECT_NE(stats.Id(), presser.Id());
}

TEST(TwoDuelerPlayerStatsTest, PercentagesDivideAsFractionsAndASideWithoutNotesReadsZero) {
    struct Case {
        int totalNotes, noteCount, hits, perfect;
        float accuracy, perfectPercent, noteScore, bonusWeight;
    };
    const Case cases[] = {
        {3, 3, 1, 2, 100.f / 3.f, 200.f / 3.f, 200.f / 3.f, 200.f / 3.f * 0.25f},  // no integer division
        {8, 4, 12, 5, 100.f, 100.f, 25.f, 12.5f},  // clamped at the top
        {8, 4, -2, 0, 0.f, 0.f, 25.f, 12.5f},      // and at the bottom
        {0, 0, 0, 0, 0.f, 0.f, 0.f, 0.f},          // a side without notes divides by nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.totalNotes << " units, " << c.noteCount << " notes, " << c.hits
                                        << " hits");
        auto stats = Stats(c.totalNotes, c.noteCount, c.hits, c.perfect);
        EXPECT_FLOAT_EQ(stats->Accuracy(), c.accuracy);
        EXPECT_FLOAT_EQ(stats->PerfectPercent(), c.perfectPercent);
        EXPECT_FLOAT_EQ(stats->NoteScore(), c.noteScore);
        EXPECT_FLOAT_EQ(stats->BonusWeight(), c.bonusWeight);
    }
    EXPECT_EQ(Stats(24, 20, 20, 18)->ToString(), "miss: 0, hit: 20, perfect: 18, total notes: 24, note score: 8.33333");
}

TEST(TwoDuelerMatchTest, TheFirstPlayersHealthFollowsTheFormulaRoundedHalfToEven) {
    AppConstants::ResetToDefaults();  // scale 200, base 50
    struct Case {
        const char* what;
        std::shared_ptr<TwoDuelerPlayerStats> first, second;
        float health;
    };
    const Case cases[] = {
        {"before any note", Stats(40, 30), Stats(40, 30), 0.5f},
        {"a side without notes", Stats(40, 30, 40, 30), Stats(0, 0), 0.5f},
        {"both perfect on unequal sides", Stats(40, 30, 40, 30), Stats(16, 10, 16, 10), 0.5f},
        // note score 0.5 each: 12.5 / 100 is a tie, kept at the even 0.12 (not 0.13)
        {"tie rounds down to even", Stats(400, 0), Stats(400, 0, 75), 0.12f},
        // 37.5 / 100: the tie goes up to the even 0.38
        {"tie rounds up to even", Stats(400, 0), Stats(400, 0, 25), 0.38f},
        // S1 = 50 + 100 - 0 = 150, S2 = -50 -> clamped
        {"clamped at the top", Stats(200, 0, 100), Stats(200, 0, 0), 1.f},
        {"clamped at the bottom", Stats(200, 0, 0), Stats(200, 0, 100), 0.f},
        // S1 = 52, S2 = 48, bonus 0.25 x (3 + 2): 53.25 / 101.25
        {"the rating bonus counts", Stats(200, 200, 2, 1, 1), Stats(200, 200), 0.53f},
        // wrong presses only, on both sides: each pushes the bar back by one unit
        {"wrong presses against nothing", Stats(200, 0, -4), Stats(200, 0, 0), 0.46f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TwoDuelerMatch match(c.first, c.second);
        EXPECT_FLOAT_EQ(match.GetFirstPlayerHealth(), c.health);
    }
    // A base configured away to 0 leaves nothing to divide without a rating bonus.
    AppConstants::TWO_PLAYER_HEALTH_BASE = 0;
    TwoDuelerMatch empty(Stats(200, 0, 3), Stats(200, 0, 3));
    EXPECT_FLOAT_EQ(empty.GetFirstPlayerHealth(), 0.5f);
    AppConstants::ResetToDefaults();
}

TEST(TwoDuelerMatchTest, DecideResultIsADrawOnlyAtExactlyHalf) {
    struct Case {
        int firstHits, secondHits;
        GamePlayResult result;
    };
    // Note score 0.5: each hit unit moves the bar by half a hundredth.
    const Case cases[] = {
        {0, 0, GamePlayResult::Draw},
        {10, 10, GamePlayResult::Draw},
        {1, 0, GamePlayResult::Draw},             // 0.505 rounds to the even 0.50
        {0, 1, GamePlayResult::Draw},             // 0.495 too
        {4, 0, GamePlayResult::FirstPlayerWin},   // 0.52
        {0, 3, GamePlayResult::SecondPlayerWin},  // 0.485 -> 0.48
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.firstHits << " against " << c.secondHits);
        TwoDuelerMatch match(Stats(400, 0, c.firstHits), Stats(400, 0, c.secondHits));
        EXPECT_EQ(match.Result(), GamePlayResult::Draw) << "undecided until the end";
        EXPECT_EQ(match.DecideResult(), c.result);
        EXPECT_EQ(match.Result(), c.result);
    }
}

TEST(TwoDuelerMatchTest, TheAddOperationsReachTheNamedPlayer) {
    TwoDuelerMatch match(Stats(10, 10), Stats(10, 10));
    match.AddFirstPlayerHit(2, TouchState::GOOD);
    match.AddSecondPlayerMiss();
    match.AddSecondPlayerHit(1, TouchState::PERFECT);
    match.AddFirstPlayerMiss();
    EXPECT_EQ(match.FirstPlayer().Hits(), 1);
    EXPECT_EQ(match.FirstPlayer().Good(), 1);
    EXPECT_EQ(match.FirstPlayer().Misses(), 1);
    EXPECT_EQ(match.SecondPlayer().Hits(), 0);
    EXPECT_EQ(match.SecondPlayer().Perfect(), 1);
    EXPECT_EQ(match.SecondPlayer().Misses(), 1);
}

}  // namespace
}  // namespace bb::test
