// The objects a song's play takes from its pools (notes, hit effects, the judgement text) are
// made while the song loads: playing it through makes none. The lists the play fills (the held
// notes, the pressed lanes of the record) have their room from the load too: none grows.
#include <gtest/gtest.h>

#include <cstddef>

#include "game/battle/BattleTestSupport.h"
#include "game/progression/MatchRecorder.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb::test {
namespace {

class PoolsFilledTest : public BattleTest {
protected:
    struct Made {
        std::size_t taps = 0, holds = 0, effects = 0, texts = 0;
        std::size_t heldRoom = 0, lanesRoom = 0;
        bool operator==(const Made&) const = default;
    };

    static std::size_t Count(const SceneObjectPool& pool) { return pool.freeObjects.size() + pool.inUseObjects.size(); }

    Made Now() const {
        Made made{Count(battle->boxSquarePool), Count(battle->boxSquareLongPool), 0, Count(battle->textTouchEffPool)};
        for (const auto& [id, pool] : battle->touchEffectPoolHash) made.effects += Count(pool);
        made.heldRoom = battle->touchedBoxes.capacity();
        made.lanesRoom = battle->matchRecorder ? battle->matchRecorder->pressedLanes.capacity() : 0;
        return made;
    }
};

TEST_F(PoolsFilledTest, PlayingTheSongThroughMakesNothingTheLoadDidNotMake) {
    StartSong("battle-basic");
    RunToMusicStart();
    const Made loaded = Now();
    EXPECT_GE(loaded.taps, 3u) << "three taps of the chart are on the highway together";
    EXPECT_GE(loaded.holds, 1u);
    EXPECT_GE(loaded.effects, 4u) << "a burst on every lane at once";
    EXPECT_EQ(loaded.texts, 1u);
    EXPECT_GE(loaded.heldRoom, 4u) << "a finger on every lane";
    EXPECT_GE(loaded.lanesRoom, 4u);

    auto judged = [this] { return battle->perfectCount + battle->goodCount + battle->coolCount + battle->badCount; };
    const int notes = static_cast<int>(kBasicPlayerNotes.size());
    Play(ExactSteps(kBasicPlayerNotes), false, [&] { return SongOver() || judged() >= notes; }, [&] {
             const Made now = Now();
        EXPECT_EQ(now.taps, loaded.taps);
        EXPECT_EQ(now.holds, loaded.holds);
        EXPECT_EQ(now.effects, loaded.effects);
        EXPECT_EQ(now.texts, loaded.texts);
        EXPECT_EQ(now.heldRoom, loaded.heldRoom);
        EXPECT_EQ(now.lanesRoom, loaded.lanesRoom);
    });
    Tick(90);  // the last effects and text play out
    EXPECT_EQ(Now(), loaded);
    EXPECT_EQ(judged(), notes) << "every note was hit, each from a pool";
    EXPECT_EQ(battle->missCount, 0);
}

}  // namespace
}  // namespace bb::test
