// The program's own scenes played as a player would, with the pointer and the keys: home, mode
// select, story mode, the week picker (arrows on the keys), Play, the first song of the week
// played through by a bot, its result's Next and the week-clear panel. Then Escape back from the
// picker and the mode select to home, and the quit question there. With BEATBOUT_MENU_SHOTS set
// to a folder, the frames are drawn by the software renderer and the week picker's and the
// end-of-song panels' pictures are saved there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/Scenes.h"
#include "app/StoryBot.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Core.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/ScriptedAdNetwork.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestDir.h"
#include "game/Game.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/battle/panels/VOXWeekClear.h"
#include "game/screens/home/HomeController.h"
#include "game/screens/home/ModeSelectController.h"
#include "game/screens/SettingController.h"
#include "game/screens/popups/ExitGamePopup.h"
#include "game/screens/week/WeekSelect.h"
#include "game/screens/week/WeekSelectItem.h"
#include "game/state/AppConstants.h"
#include "game/state/LevelController.h"
#include "game/state/PlayerStats.h"
#include "game/state/SceneLoading.h"
#include "game/state/SceneNames.h"

namespace fs = std::filesystem;

namespace bb::test {
namespace {

constexpr int kSceneFrames = 60 * 15;
constexpr int kSongFrames = 60 * 240;
constexpr int kPanelFrames = 60 * 30;

class MenuFlow : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        AppConstants::ResetToDefaults();
        PlayerStats::ResetRunState();
        eng::DataFolder::SetPath(Dir());
        eng::Prefs::Use(&prefs_);
        eng::Resources::SetRoot(fs::path(BEATBOUT_BIN_DIR) / ".." / "content");
        eng::Screen::SetSize(1280, 720);
        ads_.SetWhenEmpty({true, eng::ScriptedShow::Watched});
        eng::AdNetworks::Use(&ads_, &ads_);
        world_ = std::make_unique<eng::World>();
        world_->targetFrameRate = 60;
        if (const char* shots = std::getenv("BEATBOUT_MENU_SHOTS")) {
            shots_ = shots;
            world_->GetSystem<eng::RenderSystem>().SetBackend(eng::SdlRenderBackend::Offscreen());
        } else {
            world_->GetSystem<eng::RenderSystem>().SetBackend(std::make_unique<eng::NullRenderBackend>());
        }
        eng::AudioSystem::Open(*world_, true);
        InitGame();
        app::RegisterScenes(*world_);
    }

    void TearDown() override {
        if (world_) world_->Shutdown();
        world_.reset();
        eng::AdNetworks::Use(nullptr, nullptr);
        eng::Input::ClearLaneKeyPoints();
        eng::Resources::Reset();
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        AppConstants::ResetToDefaults();
        PlayerStats::ResetRunState();
        StorageTestDir::TearDown();
    }

    bool TickUntil(const std::function<bool()>& done, int maxFrames, const std::function<void()>& beforeFrame = {}) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            if (beforeFrame) beforeFrame();
            world_->Tick();
        }
        return done();
    }

    void Click(eng::GameObject* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->activeInHierarchy()) << button->name() << " is hidden";
        const glm::vec2 centre = CentreOf(button);
        eng::Input::InjectPointer(true, centre);
        world_->Tick();
        eng::Input::InjectPointer(false, centre);
        world_->Tick();
    }

    void Press(eng::Key key) {
        eng::Input::InjectKey(key, true);
        world_->Tick();
        eng::Input::InjectKey(key, false);
        world_->Tick();
    }

    // Saves the last frame as <name>.png in the pictures folder, when one is set.
    void Picture(const std::string& name) {
        if (shots_.empty()) return;
        EXPECT_TRUE(world_->GetSystem<eng::RenderSystem>().SaveScreenshot((fs::path(shots_) / (name + ".png")).string()))
            << name;
    }

    static std::string Active() { return eng::SceneManager::ActiveSceneName(); }

    // The loading overlay has faded out: a player's taps reach the screen again.
    bool OverlayGone() {
        return TickUntil([] { return !SceneLoading::Instance()->bg->activeInHierarchy(); }, kSceneFrames);
    }

    // Home until its preload ends; a returning player's second launch.
    HomeController* OpenHome() {
        world_->LoadScene(app::kFirstScene);
        auto home = [] { return eng::FindObjectOfType<HomeController>(); };
        if (!TickUntil([&] { return home() && home()->isPreloadDone; }, kSceneFrames) || !OverlayGone()) return nullptr;
        return home();
    }

    ModeSelectController* WaitForModeSelect() {
        auto screen = [] { return eng::FindObjectOfType<ModeSelectController>(); };
        if (!TickUntil([&] { return Active() == SceneNames::SCENE_MODE_SELECT && screen(); }, kSceneFrames))
            return nullptr;
        if (!OverlayGone()) return nullptr;
        return screen();
    }

    std::unique_ptr<eng::World> world_;
    std::string shots_;

private:
    eng::PrefsStore prefs_;
    eng::ScriptedAdNetwork ads_;
};

TEST_F(MenuFlow, HomeToTheFirstStoryWeekClearWithPointerAndKeys) {
    PlayerStats::SetPlayGameCount(1);  // the second launch: the tap goes to the mode select
    HomeController* home = OpenHome();
    ASSERT_NE(home, nullptr) << "the home screen never finished its preload";
    ASSERT_EQ(home->nextScene, SceneNames::SCENE_MODE_SELECT);
    Press(SDLK_RETURN);
    ModeSelectController* screen = WaitForModeSelect();
    ASSERT_NE(screen, nullptr) << "Enter on home did not open the mode select, now on " << Active();

    Click(eng::GameObject::Find("BtnStory"));
    ASSERT_TRUE(screen->IsWeekSelectShown()) << "Story Mode did not open the week picker";
    WeekSelect& picker = *screen->weekSelect;
    LevelController& level = *LevelController::ins;
    ASSERT_EQ(picker.shownWeek, 0) << "a new player starts on the first week";
    ASSERT_TRUE(picker.currentWeekItem);
    ASSERT_TRUE(picker.currentWeekItem->character) << "the week's card has no singer";
    const int beats = picker.currentWeekItem->character->beats;
    TickUntil([] { return false; }, 120);
    EXPECT_GT(picker.currentWeekItem->character->beats, beats) << "the singer does not move on the beat";
    Picture("week-select");

    // The arrow keys step through the weeks: the next one is locked, back to the first.
    Press(SDLK_RIGHT);
    EXPECT_EQ(picker.shownWeek, 1);
    EXPECT_TRUE(picker.gLockWeek->activeInHierarchy());
    EXPECT_FALSE(picker.gStartGame->activeInHierarchy());
    Picture("week-locked");
    Press(SDLK_RETURN);  // a locked week does not start
    EXPECT_FALSE(screen->isStarting);
    Press(SDLK_LEFT);
    ASSERT_EQ(picker.shownWeek, 0);
    ASSERT_EQ(level.currentWeek, 0);

    Click(picker.gStartGame.get());
    ASSERT_TRUE(screen->isStarting);
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); }, kSceneFrames))
        << "Play did not bring up the first song, now on " << Active();
    GameController& battle = *GameController::THIS;
    ASSERT_EQ(level.GetCurrentSong(), level.GetWeekSong(0).front());
    ASSERT_EQ(level.gameMode, GameMode::StoryMode);

    GameUI& ui = *battle.gameUI;
    Bot bot(battle);
    const bool ended = TickUntil([&] { return IsShown(ui.gGameResult) || IsShown(ui.gGameOver); }, kSongFrames,
                                 [&] { bot.BeforeFrame(); });
    bot.LiftAll();
    ASSERT_TRUE(ended) << "the song did not end";
    ASSERT_TRUE(IsShown(ui.gGameResult)) << "the song ended in a loss";
    auto* result = ui.gGameResult->GetComponent<VOXGameResult>();
    ASSERT_TRUE(TickUntil([&] { return result->isShown; }, kPanelFrames));
    Picture("song-result");
    Click(result->btnNext.get());
    ASSERT_TRUE(TickUntil([&] { return IsShown(ui.gWeekClear); }, kPanelFrames)) << "Next did not clear the week";
    auto* week = ui.gWeekClear->GetComponent<VOXWeekClear>();
    ASSERT_TRUE(TickUntil([&] { return week->isShown; }, kPanelFrames));
    Picture("week-clear");
    EXPECT_TRUE(IsShown(week->gUnlockWeek)) << "the week clear does not announce the next week";
    eng::Transform* next = ui.gWeekClear->transform().Find("Box/BtnContinue");
    ASSERT_NE(next, nullptr);
    Click(next->gameObject());
    EXPECT_TRUE(TickUntil([] { return LevelController::GetCurrentWeekUnlock("", NoteDirection::UP_TO_DOWN) == 1; },
                          kSceneFrames))
        << "Continue did not open the next week";
}

TEST_F(MenuFlow, EscapeGoesBackOneScreenAtATime) {
    PlayerStats::SetPlayGameCount(1);
    HomeController* home = OpenHome();
    ASSERT_NE(home, nullptr);
    Click(home->btnEnter->gameObject());
    ModeSelectController* screen = WaitForModeSelect();
    ASSERT_NE(screen, nullptr);
    Press(SDLK_DOWN);  // the focus moves off the first button
    EXPECT_EQ(screen->focusIndex, 1);
    Press(SDLK_UP);
    Press(SDLK_SPACE);  // presses the focused Story Mode
    ASSERT_TRUE(screen->IsWeekSelectShown());
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(screen->IsWeekSelectShown()) << "Escape did not close the picker";
    EXPECT_EQ(Active(), SceneNames::SCENE_MODE_SELECT);
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(TickUntil([] { return Active() == SceneNames::SCENE_HOME; }, kSceneFrames))
        << "Escape on the mode select did not go home";
    ASSERT_TRUE(TickUntil(
        [] { return eng::FindObjectOfType<HomeController>() && eng::FindObjectOfType<HomeController>()->isPreloadDone; },
        kSceneFrames));
    Press(SDLK_ESCAPE);
    auto* question = eng::FindObjectOfType<ExitGamePopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(question->gShow->activeInHierarchy()) << "Escape on home did not ask to quit";
}

// The home screen with the keys alone: Down marks Settings, Enter opens them, Escape closes them
// (and only them), Escape then asks to quit; in the question Escape is No and Tab reaches No too.
TEST_F(MenuFlow, HomesSettingsAndQuitQuestionByTheKeys) {
    PlayerStats::SetPlayGameCount(1);
    HomeController* home = OpenHome();
    ASSERT_NE(home, nullptr);
    Press(SDLK_DOWN);
    auto marked = [](const char* button) {
        eng::GameObject* go = eng::GameObject::Find(button);
        eng::Transform* mark = go ? go->transform().Find("FocusMark") : nullptr;
        return mark && mark->gameObject()->activeInHierarchy();
    };
    EXPECT_TRUE(marked("BtnSettings"));
    EXPECT_FALSE(marked("BtnEnter"));
    Press(SDLK_RETURN);
    auto* settings = eng::FindObjectOfType<SettingController>();
    ASSERT_NE(settings, nullptr) << "Enter on the marked Settings did not open them";
    EXPECT_EQ(Active(), SceneNames::SCENE_HOME) << "Enter went on to the game";
    auto* question = eng::FindObjectOfType<ExitGamePopup>();
    ASSERT_NE(question, nullptr);

    Press(SDLK_ESCAPE);
    EXPECT_FALSE(settings->gameObject()->activeInHierarchy()) << "Escape did not close the settings";
    EXPECT_FALSE(question->gShow->activeInHierarchy()) << "the Escape that closed the settings also asked to quit";

    Press(SDLK_ESCAPE);
    ASSERT_TRUE(question->gShow->activeInHierarchy());
    Press(SDLK_ESCAPE);
    EXPECT_FALSE(question->gShow->activeInHierarchy()) << "Escape in the question is No";
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(question->gShow->activeInHierarchy()) << "the question does not come back";
    Press(SDLK_TAB);
    EXPECT_TRUE(marked("btnNo"));
    Press(SDLK_RETURN);
    EXPECT_FALSE(question->gShow->activeInHierarchy()) << "Enter on the marked No did not close the question";
    EXPECT_EQ(Active(), SceneNames::SCENE_HOME);

    Press(SDLK_UP);
    EXPECT_TRUE(marked("BtnEnter")) << "Up goes back to the way in";
    Press(SDLK_SPACE);
    EXPECT_NE(WaitForModeSelect(), nullptr) << "Space on the marked start did not enter, now on " << Active();
}

// The week picker by the keys: Enter is Play's and does nothing on a locked week; Tab marks the
// locked week's try button, a step to another week drops the mark, and Enter presses it marked.
TEST_F(MenuFlow, TabReachesTheLockedWeeksTryButton) {
    PlayerStats::SetPlayGameCount(1);
    ASSERT_NE(OpenHome(), nullptr);
    Press(SDLK_RETURN);
    ModeSelectController* screen = WaitForModeSelect();
    ASSERT_NE(screen, nullptr);
    Press(SDLK_RETURN);  // the first button, Story Mode, is focused
    ASSERT_TRUE(screen->IsWeekSelectShown());
    Press(SDLK_RIGHT);
    ASSERT_TRUE(screen->weekSelect->gLockWeek->activeInHierarchy()) << "week 1 starts locked";
    eng::GameObject* mark = screen->tryWeekMark.get();
    ASSERT_NE(mark, nullptr);
    Press(SDLK_RETURN);
    EXPECT_FALSE(screen->isStarting);
    EXPECT_FALSE(mark->activeInHierarchy());

    Press(SDLK_TAB);
    EXPECT_TRUE(mark->activeInHierarchy()) << "Tab did not mark the try button";
    Press(SDLK_LEFT);
    Press(SDLK_RIGHT);
    EXPECT_FALSE(mark->activeInHierarchy()) << "the mark stayed over a step to another week";
    Press(SDLK_TAB);
    Press(SDLK_RETURN);
    // Mode select keeps its own ads object: the try button's rewarded ad is watched, and the
    // locked week starts for this try.
    EXPECT_TRUE(screen->isStarting) << "Enter on the marked try button did not play the week's ad";
}

}  // namespace
}  // namespace bb::test
