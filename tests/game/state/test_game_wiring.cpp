// The program's wiring, reached the way the menus reach it: the level state preloads a week's
// stage and plays its instrumental on the sound service, and a song started from a menu runs
// its data check behind the fading overlay.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "LevelStateFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/GameWiring.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/sound/AudioManager2.h"
#include "game/state/ui/AlphaLoading.h"

namespace bb::test {
namespace {

class GameWiringTest : public LevelStateTest {
protected:
    void SetUp() override {
        LevelStateTest::SetUp();
        WireGame();
    }
};

TEST_F(GameWiringTest, AWeeksPreloadedStagePlaysItsInstrumental) {
    auto instrumental = eng::AudioClip::FromSamples("week-two", std::vector<float>(48000 * 2 * 4, 0.f), 2);
    eng::Resources::RegisterBuiltIn<MapData>("maps/b1", [instrumental] {
        auto stage = std::make_shared<MapData>();
        stage->path = "maps/b1";
        stage->musicInst = instrumental;
        return stage;
    });
    AudioManager2* sound = AudioManager2::Instance();
    ASSERT_NE(sound, nullptr);
    LevelController* level = MakeLevel(MakeCatalogue({{"t", 0}, {"a1", 1}, {"b1", 2}}));
    level->currentWeek = 2;
    bool loaded = false;
    level->LoadMapData(true, [&loaded](bool ok) { loaded = ok; });
    world.RunFrames(92);  // the preload waits a second
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(level->mapPreload);
    EXPECT_EQ(level->mapPreload->path, "maps/b1");
    EXPECT_EQ(sound->bgmSource->clip(), instrumental);
    EXPECT_TRUE(sound->bgmSource->isPlaying());
}

TEST_F(GameWiringTest, ASongFromAMenuIsCheckedBehindTheFadingOverlay) {
    MakeHub(MakeCatalogue({{"a1", 1}}));
    auto song = std::make_shared<Song>("online", "", "Online", "", false, false, true, true);
    song->IsOnline = true;
    song->hasSongData = false;
    bool played = false;
    GameStatic::PlaySong(song, [&played] { played = true; });
    world.RunFrames(1);
    EXPECT_TRUE(played);
    EXPECT_NE(eng::FindObjectOfType<AlphaLoading>(true), nullptr) << "the overlay came up";
    world.RunFrames(90);
    EXPECT_EQ(eng::FindObjectOfType<AlphaLoading>(true), nullptr) << "and went once the song was ready";
}

}  // namespace
}  // namespace bb::test
