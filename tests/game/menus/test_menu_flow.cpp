// The program's own scenes played as a player would, with the pointer and the keys: home, mode
// select, story mode, the week picker (arrows on the keys), Play, the first song of the week
// played through by a bot, its result's Next and the week-clear panel. Then Escape back from the
// picker and the mode select to home, and the quit question there. With BEATBOUT_MENU_SHOTS set
// to a folder, the frames are drawn by the software renderer and the week picker's and the
// end-of-song panels' pictures are saved there.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "app/StoryBot.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/battle/panels/VOXWeekClear.h"
#include "game/screens/home/HomeController.h"
#include "game/screens/home/ModeSelectController.h"
#include "game/screens/SettingController.h"
#include "game/screens/popups/ExitGamePopup.h"
#include "game/screens/week/WeekSelect.h"
#include "game/screens/week/WeekSelectItem.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"
#include "support/ProgramWorld.h"

namespace fs = std::filesystem;

namespace bb::test {
namespace {

constexpr int kSceneFrames = 60 * 15;
constexpr int kSongFrames = 60 * 240;
constexpr int kPanelFrames = 60 * 30;

class MenuFlow : public ProgramWorld {
protected:
    MenuFlow() {
        if (const char* shots = std::getenv("BEATBOUT_MENU_SHOTS")) {
            shots_ = shots;
            pictures_ = true;
        }
    }

    // Saves the last frame as <name>.png in the pictures folder, when one is set.
    void Picture(const std::string& name) {
        if (shots_.empty()) return;
        EXPECT_TRUE(world_->GetSystem<eng::RenderSystem>().SaveScreenshot((fs::path(shots_) / (name + ".png")).string()))
            << name;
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
        if (!TickUntil([&] { return ActiveScene() == SceneNames::SCENE_MODE_SELECT && screen(); }, kSceneFrames))
            return nullptr;
        if (!OverlayGone()) return nullptr;
        return screen();
    }

    std::string shots_;
};

TEST_F(MenuFlow, HomeToTheFirstStoryWeekClearWithPointerAndKeys) {
    PlayerStats::SetPlayGameCount(1);  // the second launch: the tap goes to the mode select
    HomeController* home = OpenHome();
    ASSERT_NE(home, nullptr) << "the home screen never finished its preload";
    ASSERT_EQ(home->nextScene, SceneNames::SCENE_MODE_SELECT);
    PressKey(SDLK_RETURN);
    ModeSelectController* screen = WaitForModeSelect();
    ASSERT_NE(screen, nullptr) << "Enter on home did not open the mode select, now on " << ActiveScene();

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
    PressKey(SDLK_RIGHT);
    EXPECT_EQ(picker.shownWeek, 1);
    EXPECT_TRUE(picker.gLockWeek->activeInHierarchy());
    EXPECT_FALSE(picker.gStartGame->activeInHierarchy());
    Picture("week-locked");
    PressKey(SDLK_RETURN);  // a locked week does not start
    EXPECT_FALSE(screen->isStarting);
    PressKey(SDLK_LEFT);
    ASSERT_EQ(picker.shownWeek, 0);
    ASSERT_EQ(level.currentWeek, 0);

    Click(picker.gStartGame.get());
    ASSERT_TRUE(screen->isStarting);
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && GameController::THIS->IsMusicStarted(); }, kSceneFrames))
        << "Play did not bring up the first song, now on " << ActiveScene();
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
    PressKey(SDLK_DOWN);  // the focus moves off the first button
    EXPECT_EQ(screen->focusIndex, 1);
    PressKey(SDLK_UP);
    PressKey(SDLK_SPACE);  // presses the focused Story Mode
    ASSERT_TRUE(screen->IsWeekSelectShown());
    PressKey(SDLK_ESCAPE);
    EXPECT_FALSE(screen->IsWeekSelectShown()) << "Escape did not close the picker";
    EXPECT_EQ(ActiveScene(), SceneNames::SCENE_MODE_SELECT);
    PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(TickUntil([] { return ActiveScene() == SceneNames::SCENE_HOME; }, kSceneFrames))
        << "Escape on the mode select did not go home";
    ASSERT_TRUE(TickUntil(
        [] { return eng::FindObjectOfType<HomeController>() && eng::FindObjectOfType<HomeController>()->isPreloadDone; },
        kSceneFrames));
    PressKey(SDLK_ESCAPE);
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
    PressKey(SDLK_DOWN);
    auto marked = [](const char* button) {
        eng::GameObject* go = eng::GameObject::Find(button);
        eng::Transform* mark = go ? go->transform().Find("FocusMark") : nullptr;
        return mark && mark->gameObject()->activeInHierarchy();
    };
    EXPECT_TRUE(marked("BtnSettings"));
    EXPECT_FALSE(marked("BtnEnter"));
    PressKey(SDLK_RETURN);
    auto* settings = eng::FindObjectOfType<SettingController>();
    ASSERT_NE(settings, nullptr) << "Enter on the marked Settings did not open them";
    EXPECT_EQ(ActiveScene(), SceneNames::SCENE_HOME) << "Enter went on to the game";
    auto* question = eng::FindObjectOfType<ExitGamePopup>();
    ASSERT_NE(question, nullptr);

    PressKey(SDLK_ESCAPE);
    EXPECT_FALSE(settings->gameObject()->activeInHierarchy()) << "Escape did not close the settings";
    EXPECT_FALSE(question->gShow->activeInHierarchy()) << "the Escape that closed the settings also asked to quit";

    PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(question->gShow->activeInHierarchy());
    PressKey(SDLK_ESCAPE);
    EXPECT_FALSE(question->gShow->activeInHierarchy()) << "Escape in the question is No";
    PressKey(SDLK_ESCAPE);
    ASSERT_TRUE(question->gShow->activeInHierarchy()) << "the question does not come back";
    PressKey(SDLK_TAB);
    EXPECT_TRUE(marked("btnNo"));
    PressKey(SDLK_RETURN);
    EXPECT_FALSE(question->gShow->activeInHierarchy()) << "Enter on the marked No did not close the question";
    EXPECT_EQ(ActiveScene(), SceneNames::SCENE_HOME);

    PressKey(SDLK_UP);
    EXPECT_TRUE(marked("BtnEnter")) << "Up goes back to the way in";
    PressKey(SDLK_SPACE);
    EXPECT_NE(WaitForModeSelect(), nullptr) << "Space on the marked start did not enter, now on " << ActiveScene();
}

// The week picker by the keys: Enter is Play's and does nothing on a locked week; Tab marks the
// locked week's try button, a step to another week drops the mark, and Enter presses it marked.
TEST_F(MenuFlow, TabReachesTheLockedWeeksTryButton) {
    PlayerStats::SetPlayGameCount(1);
    ASSERT_NE(OpenHome(), nullptr);
    PressKey(SDLK_RETURN);
    ModeSelectController* screen = WaitForModeSelect();
    ASSERT_NE(screen, nullptr);
    PressKey(SDLK_RETURN);  // the first button, Story Mode, is focused
    ASSERT_TRUE(screen->IsWeekSelectShown());
    PressKey(SDLK_RIGHT);
    ASSERT_TRUE(screen->weekSelect->gLockWeek->activeInHierarchy()) << "week 1 starts locked";
    eng::GameObject* mark = screen->tryWeekMark.get();
    ASSERT_NE(mark, nullptr);
    PressKey(SDLK_RETURN);
    EXPECT_FALSE(screen->isStarting);
    EXPECT_FALSE(mark->activeInHierarchy());

    PressKey(SDLK_TAB);
    EXPECT_TRUE(mark->activeInHierarchy()) << "Tab did not mark the try button";
    PressKey(SDLK_LEFT);
    PressKey(SDLK_RIGHT);
    EXPECT_FALSE(mark->activeInHierarchy()) << "the mark stayed over a step to another week";
    PressKey(SDLK_TAB);
    PressKey(SDLK_RETURN);
    // Mode select keeps its own ads object: the try button's rewarded ad is watched, and the
    // locked week starts for this try.
    EXPECT_TRUE(screen->isStarting) << "Enter on the marked try button did not play the week's ad";
}

}  // namespace
}  // namespace bb::test
