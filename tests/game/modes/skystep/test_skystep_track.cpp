// The platform generator: lanes against the lane-change row, the first window with its skips
// and its padding, recycling, the one time-to-z mapping of a round, moving platforms and the
// visibility window.
#include <gtest/gtest.h>

#include <set>

#include "game/modes/skystep/theme/MovingLoop.h"
#include "game/modes/skystep/theme/SkyStepConfig.h"
#include "game/modes/skystep/track/Pool.h"
#include "game/modes/skystep/SkyStepFixture.h"

namespace bb::test {
namespace {

class SkyStepTrackTest : public SkyStepFixture {
protected:
    // A bare platform standing for a note, for the lane choice.
    Platform& Standing(int noteId, float time, int lane) {
        Platform* p = eng::GameObject::Create("P")->AddComponent<Platform>();
        p->noteID = noteId;
        p->timePlay = time;
        p->currentLane = lane;
        return *p;
    }
    // The index of the note the music would hand out next, or -1 when it gives none.
    int IndexOfNext() const {
        const SkyStepNoteData* n = skyMusic->GetNextNoteTemp(true);
        return n ? n->index : -1;
    }
    // The lead that the expected positions add to a note's time, in its ordinary variant.
    static float Lead() { return SkyStepConfig::GetPlacementLead(false); }
};

TEST_F(SkyStepTrackTest, LaneStepsGrowWithTheGapAndFollowTheNoteDirection) {
    struct Case {
        int prevLane, prevId;
        int newId;
        float gap;
        // Every lane that the random step may reach, and no other.
        std::set<int> lanes;
    };
    // The table's row: 3-4 lanes from 0.8 s, 2-3 from 0.6 s, 2 from 0.15 s, else 1.
    const Case cases[] = {
        {2, 0, 3, 0.8f, {4}},      // 5 or 6, clamped
        {0, 0, 3, 1.0f, {3, 4}},
        {4, 3, 0, 0.8f, {0, 1}},   // a lower id goes left
        {2, 0, 3, 0.6f, {4}},
        {0, 0, 3, 0.7f, {2, 3}},
        {1, 0, 3, 0.15f, {3}},
        {3, 3, 0, 0.15f, {1}},
        {1, 0, 3, 0.1f, {2}},      // under every threshold
        {3, 2, 2, 2.f, {3}},       // the same id keeps the lane
        {3, 1, 2, 2.f, {3}},       // 1 and 2 count as one
        {3, 2, 1, 2.f, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << c.prevLane << " id " << c.prevId << " -> id " << c.newId
                                        << " after " << c.gap << " s");
        std::set<int> seen;
        // One draw shows only one of the possible steps, so forty seeds are tried and their
        // results gathered. Comparing whole sets then fails both for a lane that should not occur
        // and for one that never came up.
        for (std::uint32_t seed = 1; seed <= 40; ++seed) {
            random.Seed(seed);
            // The previous platform stands at time 0, so the new one's time is the gap itself.
            const int lane = generator->ChooseLane(&Standing(c.prevId, 0.f, c.prevLane), Standing(c.newId, c.gap, 0));
            seen.insert(lane);
        }
        EXPECT_EQ(seen, c.lanes);
    }
    EXPECT_EQ(generator->ChooseLane(nullptr, Standing(3, 1.f, 0)), LevelGenerator::LANE_2) << "the first is the middle";
}

TEST_F(SkyStepTrackTest, TheBuiltInRowServesExperienceOutsideTheTable) {
    // An experience of -5 fits no row, so the built-in one comes back. The last check uses 100,
    // which the table does cover, and gets 0.8 from there.
    const DNBChangeLaneConfig row = LevelGenerator::LaneConfigFor(-5);
    EXPECT_FLOAT_EQ(row.time_change_4_lane, 1.5f);
    EXPECT_FLOAT_EQ(row.time_change_3_lane, 0.9f);
    EXPECT_FLOAT_EQ(row.time_change_2_lane, 0.4f);
    generator->SetLaneConfig(row);
    random.Seed(3);
    // The gap is 1.3 - 1.0 = 0.3 s, under the lowest threshold of 0.4 s, so the step is 1 and lane
    // 2 leads to lane 3.
    EXPECT_EQ(generator->ChooseLane(&Standing(0, 1.f, 2), Standing(3, 1.3f, 0)), 3) << "a step of 1 under 0.4 s";
    EXPECT_FLOAT_EQ(LevelGenerator::LaneConfigFor(100).time_change_4_lane, 0.8f);
}

TEST_F(SkyStepTrackTest, TheFirstWindowSkipsCloseNotesAndPadsAShortTrack) {
    // Sixty notes all within 0.15 s of the first platform: fifty are tried, none placed.
    std::vector<ChartNote> close;
    // The times run from 0 to 0.118 s, so even the last note lies under the 0.15 s limit.
    for (int i = 0; i < 60; ++i) close.push_back({i % 4, 0.002f * static_cast<float>(i)});
    LoadChart(close);
    generator->Init();
    ASSERT_EQ(generator->platforms().size(), 3u) << "padded to the three recycling needs";
    EXPECT_EQ(generator->platforms()[0]->noteData, nullptr);
    // The padding platforms carry no note and stand 30 s apart: the first at 30, the second at 60.
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(generator->platforms()[static_cast<size_t>(i)]->noteData, nullptr);
        EXPECT_FLOAT_EQ(generator->platforms()[static_cast<size_t>(i)]->timePlay, 30.f * static_cast<float>(i));
    }
    // Skipped notes are used up. Indices 0 to 49 are gone and ten of the sixty notes are left for
    // recycling.
    EXPECT_EQ(IndexOfNext(), 50) << "the layout stopped after fifty skipped notes";
    EXPECT_EQ(generator->backPlatforms().size(), 3u);
}

TEST_F(SkyStepTrackTest, RecyclingReturnsTheThirdPlatformAndPlacesTheNextNote) {
    std::vector<ChartNote> notes;
    // Eight notes from 1.0 to 2.4 s, 0.2 s apart, which is wide enough for none to be skipped.
    for (int i = 0; i < 8; ++i) notes.push_back({i % 4, 1.f + 0.2f * static_cast<float>(i)});
    LoadChart(notes);
    generator->Init();
    // The first platform, which has no note, and notes 0 to 5. That is why the first recycling
    // below brings note 6.
    ASSERT_EQ(generator->platforms().size(), 7u);
    // These pointers are taken before the call, because recycling drops the front platform and
    // every index moves down by one.
    Platform* oldest = generator->platforms()[0];
    Platform* third = generator->platforms()[2];
    eng::Transform* aimed = generator->GetNextPlatform();
    EXPECT_EQ(aimed, &third->transform());
    EXPECT_FALSE(oldest->gameObject()->activeSelf()) << "back in its pool";
    // One platform leaves and one joins, so both lists keep their length.
    ASSERT_EQ(generator->platforms().size(), 7u);
    ASSERT_EQ(generator->backPlatforms().size(), 7u);
    EXPECT_EQ(generator->platforms().back()->noteData->index, 6);
    generator->GetNextPlatform();  // the last note
    generator->GetNextPlatform();  // none left: a no-note platform far ahead
    const Platform* last = generator->platforms().back();
    EXPECT_EQ(last->noteData, nullptr);
    // The last note is at 2.4 s, and the platform without a note stands 30 s after it, at 32.4.
    EXPECT_FLOAT_EQ(last->timePlay, 1.f + 0.2f * 7.f + 30.f);
}

TEST_F(SkyStepTrackTest, OneTimeToZMappingPlacesFirstAndRecycledPlatforms) {
    std::vector<ChartNote> notes;
    for (int i = 0; i < 12; ++i) notes.push_back({i % 4, 1.f + 0.5f * static_cast<float>(i)});
    LoadChart(notes);
    // The clock is set before ResetGame, so the round starts from time zero, and z0 is read only
    // once the reset has placed the ball.
    clock.time = 0.f;
    manager->ResetGame();
    const float z0 = player->transform().position().z;
    EXPECT_FLOAT_EQ(generator->platforms()[0]->transform().position().z, z0) << "the first platform is under the ball";
    // Six landings bring recycled platforms into the list, so the loop below checks them against
    // the same formula as the first layout.
    for (int landing = 0; landing < 6; ++landing) generator->GetNextPlatform();
    for (const Platform* p : generator->platforms()) {
        // The expected position is worked out for notes only, so a platform without one is passed
        // over.
        if (!p->noteData) continue;
        SCOPED_TRACE(testing::Message() << "note at " << p->timePlay);
        // Distance is time multiplied by speed: a note at 2 s stands (2 + lead) * SpeedMoving
        // beyond z0. BallZAt must give the same z for the same moment, or ball and platform would
        // not meet.
        const float expected = z0 + (p->timePlay + Lead()) * player->SpeedMoving;
        EXPECT_NEAR(p->transform().position().z, expected, 1e-3f);
        EXPECT_NEAR(generator->BallZAt(p->timePlay + Lead()), p->transform().position().z, 1e-3f)
            << "reached at its time plus the lead";
    }
}

TEST_F(SkyStepTrackTest, TheMovingChanceAccumulatesAndResetsAfterAMove) {
    struct Roll {
        int roll;
        bool moves;
        float chanceAfter;
    };
    // A platform moves when the roll is not above the chance, which starts at 0. A miss adds 30
    // and a move sets it back to 30. So 31 misses at 30, 61 at 60 and 91 at 90, after which the
    // chance is 120 and 99 cannot miss. The closing roll of 30 shows that an equal roll counts as
    // a move.
    const Roll rolls[] = {
        {1, false, 30.f}, {0, true, 30.f},                   // first: only a roll of 0
        {31, false, 60.f}, {61, false, 90.f}, {91, false, 120.f}, {99, true, 30.f},  // the fourth is sure
        {30, true, 30.f},
    };
    for (const Roll& r : rolls) {
        SCOPED_TRACE(testing::Message() << "roll " << r.roll);
        EXPECT_EQ(generator->IsProbabilityMovingNote(r.roll), r.moves);
        EXPECT_FLOAT_EQ(generator->movingChance(), r.chanceAfter);
    }
    // Both orders are tried, since one narrow gap, before or after the platform, is enough to
    // refuse a move. The chance must stay at 30: a refusal here is not a miss and adds nothing.
    for (auto [after, before] : {std::pair{0.49f, 1.f}, std::pair{1.f, 0.49f}}) {
        EXPECT_FALSE(generator->IsPlatformMoving(after, before));
        EXPECT_FLOAT_EQ(generator->movingChance(), 30.f) << "narrow gaps do not consult the chance";
    }
}

TEST_F(SkyStepTrackTest, AMovingPlatformMovesAgainWhenTakenFromItsPool) {
    std::vector<ChartNote> notes;
    // Notes a full second apart leave wide gaps on both sides, so the chance is consulted.
    for (int i = 0; i < 40; ++i) notes.push_back({i % 4, 1.f + 1.f * static_cast<float>(i)});
    LoadChart(notes);
    generator->Init();
    for (int i = 0; i < 4; ++i) generator->IsProbabilityMovingNote(100);  // the chance is past 99
    generator->GetNextPlatform();
    Platform* moving = generator->platforms().back();
    ASSERT_EQ(moving->gameObject()->tag, "Moving");
    auto* loop = moving->gameObject()->GetComponent<MovingLoop>();
    ASSERT_TRUE(loop);
    // A platform keeps its components while it waits in the pool. The loop switched off here stays
    // off unless handing the platform out switches it on again.
    loop->setEnabled(false);  // as a revival on it leaves it
    bool takenAgain = false;
    // The pool decides when this platform returns, so up to thirty recyclings are made. The search
    // stops as soon as it is the newest platform, before anything else can happen to it.
    for (int i = 0; i < 30 && !takenAgain; ++i) {
        for (int k = 0; k < 4; ++k) generator->IsProbabilityMovingNote(100);
        generator->GetNextPlatform();
        takenAgain = generator->platforms().back() == moving;
    }
    ASSERT_TRUE(takenAgain) << "the moving pool handed the platform out again";
    EXPECT_TRUE(loop->enabled());
}

TEST_F(SkyStepTrackTest, PlatformsShowOnlyWithinEightyUnitsAhead) {
    std::vector<ChartNote> notes;
    // The notes are two seconds apart so that the far end of the layout lies beyond the visible
    // stretch.
    for (int i = 0; i < 7; ++i) notes.push_back({i % 4, 1.f + 2.f * static_cast<float>(i)});
    LoadChart(notes);
    generator->Init();
    // Called by hand, because this test runs no frames.
    generator->UpdateVisibility();
    const float ballZ = player->transform().position().z;
    int hidden = 0;
    for (const Platform* p : generator->platforms()) {
        // The limit is strict: a platform at exactly kVisibleAhead is hidden.
        const bool near = p->transform().position().z - ballZ < LevelGenerator::kVisibleAhead;
        EXPECT_EQ(p->gameObject()->activeSelf(), near) << "z " << p->transform().position().z;
        hidden += near ? 0 : 1;
    }
    // Without this the loop would also pass on a layout that lies wholly within view and hides
    // nothing.
    EXPECT_GT(hidden, 0);
}

}  // namespace
}  // namespace bb::test
