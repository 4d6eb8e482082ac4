// Lucky stars in a whole battle: the scene's manager, a star that comes after a miss and is
// caught at the line (its boost doubling what the next notes score), and one that is let fall
// and comes back from the pool after the next miss.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/battle/BattleTestSupport.h"
#include "game/battle/flow/BattleWiring.h"
#include "game/battle/lucky/LuckyItemManager.h"
#include "game/battle/lucky/LuckyStarItem.h"
#include "game/battle/lucky/LuckyStarItemController.h"

namespace bb::test {
namespace {

class LuckyBattleTest : public BattleTest {
protected:
    // battle-basic in free play with the scene's lucky stars, made certain to come on a loss.
    void StartWithStars() {
        StartSong("battle-basic", GameMode::FreePlay);
        manager = LuckyItemManager::CreateForBattle();
        WireBattlePieces(*battle, *manager->gameObject());
        stars = dynamic_cast<LuckyStarItemController*>(manager->GetListLuckyItemsByType(LuckyItemType::LuckyStar));
        ASSERT_NE(stars, nullptr);
        stars->probability_hp1 = stars->probability_hp2 = stars->probability_hp3 = 100;
        RunToMusicStart();
    }

    // The player notes of battle-basic but those at `skipped` (indices), each touched exactly.
    static std::vector<Step> StepsWithout(std::vector<std::size_t> skipped) {
        std::vector<ScriptNote> notes;
        for (std::size_t i = 0; i < kBasicPlayerNotes.size(); ++i)
            if (std::find(skipped.begin(), skipped.end(), i) == skipped.end()) notes.push_back(kBasicPlayerNotes[i]);
        return ExactSteps(notes);
    }

    LuckyStarItem* Star(std::size_t index = 0) const {
        if (index >= stars->AllLuckyItems.size()) return nullptr;
        return dynamic_cast<LuckyStarItem*>(stars->AllLuckyItems[index].get());
    }

    float LineY() const { return battle->GetPerfectArea(false)->position().y; }

    LuckyItemManager* manager = nullptr;
    LuckyStarItemController* stars = nullptr;
};

// The first note is let go; the star it brings is caught at the line before the notes at 2.5.
// Unboosted, the other ten score 5 at combo 1, then 6, 7, the hold 10 (3 for its length, its
// bonus 6 and the difficulty), 9, 10, 11, 12, 13, 14: all but the first doubled.
TEST_F(LuckyBattleTest, ACaughtStarDoublesTheScoreOfTheNotesAfterIt) {
    StartWithStars();
    bool tapped = false, lifted = false;
    float caughtAt = -1.f;
    glm::vec2 tapPoint{0.f};
    auto catchStar = [&] {
        LuckyStarItem* star = Star();
        if (tapped && !lifted) {
            eng::Input::InjectTouch(7, eng::TouchPhase::Ended, tapPoint);
            lifted = true;
        }
        if (tapped || !star || !star->IsStarted()) return;
        const glm::vec3 at = star->transform().position();
        if (std::abs(at.y - LineY()) > 0.4f) return;
        const glm::vec3 screen = battle->mainCamera->WorldToScreenPoint({at.x, LineY(), 0.f});
        tapPoint = {screen.x, screen.y};
        eng::Input::InjectTouch(7, eng::TouchPhase::Began, tapPoint);
        tapped = true;
        caughtAt = MusicTime();
    };
    Play(StepsWithout({0}), false, [this] { return SongOver(); }, catchStar);

    ASSERT_TRUE(tapped) << "no star came to the line";
    EXPECT_GT(caughtAt, LineTime(1.0f));
    EXPECT_LT(caughtAt, LineTime(2.5f));
    ASSERT_NE(Star(), nullptr);
    EXPECT_FALSE(Star()->IsStarted()) << "caught";
    EXPECT_EQ(battle->missCount, 1) << "the catch is no wrong tap";
    EXPECT_EQ(battle->perfectCount, 10);
    EXPECT_EQ(battle->score, 5 + 2 * (6 + 7 + 10 + 9 + 10 + 11 + 12 + 13 + 14));
}

// The first note is let go and its star let fall; the third note is let go once the star has
// left the highway, and the same star comes again. Two per song, however many misses follow.
TEST_F(LuckyBattleTest, AStarLetFallEndsUntakenAndComesBackAfterTheNextMiss) {
    StartWithStars();
    bool endedUntaken = false;
    auto watch = [&] {
        LuckyStarItem* star = Star();
        if (!star || star->IsStarted() || endedUntaken || stars->numberGenerated != 1) return;
        endedUntaken = true;
        EXPECT_FALSE(star->IsActivating());
        EXPECT_FALSE(star->gameObject()->activeSelf());
        EXPECT_LT(star->transform().position().y, LuckyStarItem::kEndY);
    };
    Play(StepsWithout({0, 2}), false, [this] { return stars->numberGenerated == 2; }, watch);

    EXPECT_TRUE(endedUntaken);
    ASSERT_EQ(stars->numberGenerated, 2);
    EXPECT_EQ(stars->AllLuckyItems.size(), 1u) << "the fallen star is used again";
    EXPECT_TRUE(Star()->IsStarted());
    EXPECT_FLOAT_EQ(manager->GetScoreBoost(), 1.f);

    // Nothing more is touched: every other note is missed, and no third star comes.
    ASSERT_TRUE(TickUntil([this] { return SongOver(); }));
    EXPECT_GT(battle->missCount, 3);
    EXPECT_EQ(stars->numberGenerated, 2);
}

}  // namespace
}  // namespace bb::test
