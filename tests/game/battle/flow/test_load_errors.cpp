// A song that cannot be played reaches the player through the scene the program builds: an
// unreadable chart, a stage its pack does not hold, audio that does not decode and an
// unreadable song list each show the load-error box, and its Home lands on a real scene
// (the battle on the first song; no home screen exists) instead of freezing on the overlay.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>

#include "engine/ui/UI.h"
#include "game/battle/BattleTestSupport.h"
#include "game/state/ui/CommonPopup.h"
#include "game/state/scene/GameStatic.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

struct LoadErrorCase {
    const char* label;
    // Prepares the song the battle starts on (nullptr: the song list itself is unreadable).
    SongPtr (*song)(const fs::path& dataDir);
};

void PrintTo(const LoadErrorCase& c, std::ostream* os) { *os << c.label; }

SongPtr PlainSong(const char* id, const char* fileId) {
    auto song = std::make_shared<Song>(id, fileId, id, "Test", true, false, true, false);
    song->week = song->authoredWeek = 1;
    return song;
}

// A stage of its own with a silent instrumental, so only the chart can fail.
void RegisterStageWithMusic(const std::string& id) {
    eng::Resources::RegisterBuiltIn<MapData>("maps/" + id, [id] {
        std::shared_ptr<MapData> stage = BattleScene::PlainStage();
        stage->path = "maps/" + id;
        stage->musicInst = eng::test::ConstantClip(eng::kAudioSampleRate * 5, 0.f, id);
        return stage;
    });
}

const LoadErrorCase kCases[] = {
    {"UnreadableChart",
     [](const fs::path& dataDir) {
         // A downloaded chart wins over the built-in one.
         WriteFile(dataDir / "battle-torn.json", R"({"songName": "battle-torn", "num_note": 3, "track_1": [)");
         RegisterStageWithMusic("battle-torn");
         return PlainSong("battle-torn", "battle-torn");
     }},
    {"StageThePackDoesNotHold",
     [](const fs::path&) {
         SongPtr song = PlainSong("battle-packed", "battle-basic");
         song->isIncludeInBuild = false;
         song->weekId = "week-not-downloaded";
         return song;
     }},
    {"AudioThatDoesNotDecode",
     [](const fs::path& dataDir) {
         // A stage without music: the song's own file is read, and it is no audio.
         eng::Resources::RegisterBuiltIn<MapData>("maps/battle-noisy", [] { return BattleScene::PlainStage(); });
         WriteFile(dataDir / "MusicData" / "battle-basic.mp3", std::string(4096, '\x5a'));
         return PlainSong("battle-noisy", "battle-basic");
     }},
    {"UnreadableSongList", nullptr},
};

class LoadErrorTest : public BattleTest, public ::testing::WithParamInterface<LoadErrorCase> {
protected:
    // The level state on the case's song (after battle-basic, the first of the list) and the
    // battle scene built and registered as the program does.
    void StartCase() {
        const LoadErrorCase& c = GetParam();
        std::shared_ptr<SongData> catalogue;
        if (c.song) {
            catalogue = std::make_shared<SongData>();
            catalogue->listSong.push_back(PlainSong("battle-basic", "battle-basic"));
            SongPtr song = c.song(Dir());
            catalogue->listSong.push_back(song);
            songId = song->id;
        } else {
            catalogue = SongData::FromJson(R"({"songs": [{"id": "battle-basic")", "catalogue");
        }
        level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
        level->StartGame(GameMode::StoryMode, songId);
        BattleScene::Register();
        battle = BattleScene::Build();
    }

    // Audio decodes on a worker thread: frames alone do not wait for it.
    bool TickUntilInRealTime(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    static bool BoxShown() {
        CommonPopup* box = CommonPopup::ins.get();
        return box && box->container && box->container->activeInHierarchy();
    }

    std::string songId;
};

TEST_P(LoadErrorTest, TheLoadErrorBoxShowsAndHomeLandsOnARealScene) {
    eng::LogCapture log;
    StartCase();
    ASSERT_TRUE(TickUntilInRealTime(BoxShown)) << "no message box for the player";
    CommonPopup& box = *CommonPopup::ins;
    EXPECT_EQ(box.titleText->text(), "ERROR");
    EXPECT_EQ(box.messageText->text(), "Load assets fail, please back to home and try again!");
    EXPECT_EQ(box.button1Text->text(), "Home");
    EXPECT_FALSE(box.button2->gameObject()->activeSelf()) << "Home is the only way on";
    EXPECT_FALSE(battle->IsMusicStarted());

    const eng::Ref<GameController> failed(battle);
    Tick();  // a box made this frame listens to its buttons from the next
    box.button1->onClick.Invoke();
    EXPECT_FALSE(BoxShown()) << "Home closes the box";
    ASSERT_TRUE(TickUntil([&] { return GameController::THIS && !failed; }, 600)) << "Home went nowhere";
    EXPECT_FALSE(log.Contains("has not been registered"));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), BattleScene::kSceneName);
    battle = GameController::THIS.get();
    if (GetParam().song) {
        EXPECT_EQ(battle->songID, "battle-basic") << "home is the first song of the list";
        EXPECT_TRUE(TickUntil([&] { return battle->IsMusicStarted(); }, 600)) << "the first song never started";
        EXPECT_FALSE(BoxShown());
    } else {
        // Nothing can be played at all: the player is told again rather than left on a blank screen.
        EXPECT_TRUE(TickUntil(BoxShown, 600));
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, LoadErrorTest, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.label); });

// The scene's hub: its battle, the developer reload through it, and the one-time unlock
// set-up run while the scene was built.
class SceneHubTest : public BattleTest {};

TEST_F(SceneHubTest, TheGameSceneHasItsHubAndItReloadsTheScene) {
    eng::Prefs::DeleteKey(GameStatic::SETUP_SONG_DATA_VERSION_KEY);  // a first run
    StartSong("battle-basic");
    ASSERT_TRUE(GameStatic::ins);
    EXPECT_EQ(GameStatic::ins->gameController.get(), battle);
    EXPECT_EQ(GameStatic::ins->currentScreen, GameScreen::GAME_SCREEN);
    EXPECT_EQ(eng::Prefs::GetInt(GameStatic::SETUP_SONG_DATA_VERSION_KEY, 0), AppConstants::SONG_LIST_SETUP_VERSION);

    ASSERT_TRUE(GameStatic::ins->reloadGameScene);
    const eng::Ref<GameController> old(battle);
    GameStatic::ins->reloadGameScene();
    ASSERT_TRUE(TickUntil([&] { return GameController::THIS && !old; }, 300)) << "the scene was not reloaded";
    ASSERT_TRUE(GameStatic::ins) << "the new scene has a hub of its own";
    EXPECT_EQ(GameStatic::ins->gameController.get(), GameController::THIS.get());
}

}  // namespace
}  // namespace bb::test
