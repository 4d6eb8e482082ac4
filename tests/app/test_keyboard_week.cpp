// A player with only a keyboard, from the program's first launch: Enter on the home screen
// enters the tutorial song, whose dialogue boxes Enter advances and whose notes the lane keys
// play; Enter presses each panel's main button (the result's Next, the week clear's Continue)
// through the tutorial's week and the whole of week 1 to its week-clear panel. No pointer,
// no touch.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/StoryBot.h"
#include "engine/ui/input/KeyFocus.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/battle/panels/VOXWeekClear.h"
#include "game/screens/home/HomeController.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/scene/SceneNames.h"
#include "support/ProgramWorld.h"

namespace {

using bb::test::Bot;
using bb::test::GameController;
using bb::test::IsShown;

constexpr int kSceneFrames = 60 * 15;
constexpr int kSongFrames = 60 * 240;
constexpr int kPanelFrames = 60 * 30;

class KeyboardWeek : public bb::test::ProgramWorld {
protected:
    // The battle in play, from its music's start to the result panel, by the lane keys and
    // Enter on the dialogue; then Enter on the marked Next once the result is written.
    void PlayAndGoOn() {
        GameController& battle = *GameController::THIS;
        ASSERT_TRUE(TickUntil([&] { return battle.IsMusicStarted(); }, kSceneFrames)) << "the music never started";
        bb::GameUI& ui = *battle.gameUI;
        Bot bot(battle, Bot::Hands::Keys);
        const bool ended =
            TickUntil([&] { return IsShown(ui.gGameResult) || IsShown(ui.gGameOver) || IsShown(ui.gReplayScreen); },
                      kSongFrames, [&] { bot.BeforeFrame(); });
        bot.LiftAll();
        ASSERT_TRUE(ended) << battle.songID << " did not end (" << bot.presses << " presses, "
                           << bot.dialogueTaps << " Enters on the dialogue)";
        ASSERT_TRUE(IsShown(ui.gGameResult)) << battle.songID << " ended in a loss panel";
        EXPECT_EQ(battle.missCount, 0) << battle.songID;
        auto* result = ui.gGameResult->GetComponent<bb::VOXGameResult>();
        ASSERT_TRUE(TickUntil([&] { return result->isShown; }, kPanelFrames));
        auto* keys = ui.gGameResult->GetComponent<eng::KeyFocus>();
        ASSERT_NE(keys, nullptr);
        ASSERT_NE(keys->focused(), nullptr);
        ASSERT_EQ(keys->focused()->gameObject(), result->btnNext.get()) << "Enter would not press Next";
        PressKey(SDLK_RETURN);
    }

    // Enter on the week-clear panel's Continue, once its text is written.
    void ContinueFromWeekClear() {
        bb::GameUI& ui = *GameController::THIS->gameUI;
        ASSERT_TRUE(TickUntil([&] { return IsShown(ui.gWeekClear); }, kPanelFrames)) << "no week-clear panel";
        auto* week = ui.gWeekClear->GetComponent<bb::VOXWeekClear>();
        ASSERT_TRUE(TickUntil([&] { return week->isShown; }, kPanelFrames));
        PressKey(SDLK_RETURN);
    }

    bool WaitForNextBattle(const eng::Ref<GameController>& old) {
        return TickUntil([&old] { return GameController::THIS && !old; }, kSceneFrames * 5);
    }
};

// A keyboard-only player: lane keys for the notes, Enter for every dialogue box and panel.
TEST_F(KeyboardWeek, FromTheFirstLaunchThroughTheTutorialAndWeekOne) {
    world_->LoadScene(app::kFirstScene);
    auto home = [] { return eng::FindObjectOfType<bb::HomeController>(); };
    ASSERT_TRUE(TickUntil([&] { return home() && home()->isPreloadDone; }, kSceneFrames));
    ASSERT_TRUE(TickUntil([] { return !bb::SceneLoading::Instance()->bg->activeInHierarchy(); }, kSceneFrames));
    ASSERT_EQ(home()->nextScene, bb::SceneNames::SCENE_GAME) << "the first launch enters the tutorial";
    PressKey(SDLK_RETURN);

    ASSERT_TRUE(TickUntil([] { return GameController::THIS && bb::LevelController::ins; }, kSceneFrames))
        << "Enter on home brought up no battle";
    bb::LevelController& level = *bb::LevelController::ins;
    ASSERT_EQ(GameController::THIS->songID, bb::Song::TutorialId);
    PlayAndGoOn();
    if (HasFatalFailure()) return;
    eng::Ref<GameController> old = GameController::THIS;
    ContinueFromWeekClear();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(WaitForNextBattle(old)) << "Continue did not start week 1";

    const std::vector<bb::SongPtr> songs = level.GetWeekSong(1);
    ASSERT_FALSE(songs.empty());
    for (std::size_t i = 0; i < songs.size(); ++i) {
        ASSERT_EQ(GameController::THIS->songID, songs[i]->id) << "song " << i << " of week 1";
        old = GameController::THIS;
        PlayAndGoOn();
        if (HasFatalFailure()) return;
        if (i + 1 < songs.size()) {
            ASSERT_TRUE(WaitForNextBattle(old)) << "Next did not start song " << i + 1;
        }
    }
    ContinueFromWeekClear();
    if (HasFatalFailure()) return;
    EXPECT_TRUE(TickUntil([] { return bb::LevelController::GetCurrentWeekUnlock("", bb::NoteDirection::UP_TO_DOWN) >= 2; },
                          kSceneFrames))
        << "week 1's clear did not open week 2";
}

}  // namespace
