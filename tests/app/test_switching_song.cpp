// The built-in song whose stage changes three times, played through the program's battle scene
// over the built content: each row of its timetable takes the stage in turn, the battle always
// has live singers, and a picture of each stage is written through the software renderer
// (to $BEATBOUT_TEST_SHOTS, when set, as switch-<row>.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/switcher/AllModLoader.h"
#include "game/music/playback/MusicController.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneController.h"
#include "support/ProgramWorld.h"

namespace fs = std::filesystem;

namespace {

using bb::GameController;

constexpr const char* kSong = "marble-staircase";
constexpr int kSongFrames = 60 * 120;

class SwitchingSong : public bb::test::ProgramWorld {
protected:
    SwitchingSong() { pictures_ = true; }

    void SetUp() override {
        ProgramWorld::SetUp();
        if (HasFatalFailure()) return;
        // Straight into the song, as a free play would start it.
        eng::GameObject* level = eng::GameObject::Create("LevelController");
        eng::DontDestroyOnLoad(level);
        level->AddComponent<bb::LevelController>();
        world_->Tick();
        ASSERT_TRUE(bb::LevelController::ins);
        // The free play list holds the free-play-only songs.
        bb::LevelController::ins->gameMode = bb::GameMode::FreePlay;
        bb::LevelController::ins->UpdateListSong();
        bb::LevelController::ins->StartGame(bb::GameMode::FreePlay, kSong);
        GameController::notDie = true;  // nobody taps: the song must still reach every row
        world_->LoadScene(bb::LevelController::GetSceneGameName());
    }
};

TEST_F(SwitchingSong, EachRowTakesTheStageInTurnWithLiveSingers) {
    const char* shots = std::getenv("BEATBOUT_TEST_SHOTS");
    std::vector<std::string> opponents;  // per row shown, the battle's opponent
    int shown = -1;
    int settle = -1;  // frames until the picture of the row just shown
    bool started = false;
    for (int frame = 0; frame < kSongFrames; ++frame) {
        world_->Tick();
        GameController* battle = GameController::THIS.get();
        bb::AllModLoader* loader = battle && battle->mapData ? battle->mapData->allModLoader.get() : nullptr;
        if (!loader || !battle->IsMusicStarted()) {
            if (started) break;  // the song is over
            continue;
        }
        started = true;
        bb::MapData& data = *battle->mapData;
        ASSERT_TRUE(data.myPlayer && data.opPlayer) << "frame " << frame;
        if (loader->currentIndex != shown) {
            ASSERT_EQ(loader->currentIndex, shown + 1) << "a row was passed over";
            shown = loader->currentIndex;
            opponents.push_back(data.opPlayer->characterId);
            settle = 30;  // past the overlay's fade
        }
        if (settle > 0 && --settle == 0 && shots) {
            const fs::path file = fs::path(shots) / ("switch-" + std::to_string(shown) + ".png");
            EXPECT_TRUE(world_->GetSystem<eng::RenderSystem>().SaveScreenshot(file)) << file;
        }
        if (shown == 3 && settle == 0) break;
    }
    ASSERT_EQ(shown, 3) << "the song's four rows were not all shown";
    // The night roof brings no opponent of its own: the kitchen stall's stays on.
    EXPECT_EQ(opponents, (std::vector<std::string>{"op-quat-may", "op-volt-luon", "op-volt-luon", "op-coach-pim"}));
}

}  // namespace
