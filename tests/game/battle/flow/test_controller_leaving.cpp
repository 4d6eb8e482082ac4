// The ways out of a song: home, replay and the next song, where each goes and which of them
// keeps the score.
#include "game/battle/BattleTestSupport.h"

#include "game/state/scene/GameStatic.h"
#include "game/state/scene/SceneNames.h"

namespace bb::test {
namespace {

class LeavingTest : public BattleTest {
protected:
    // Stand-ins for the menus the battle goes back to.
    void RegisterMenus(std::initializer_list<std::string> names) {
        // The loader runs later, when the list of names may be gone, so it captures its own copy
        // of the name. The marker object gives the scene some content.
        for (const std::string& name : names)
            eng::SceneManager::Register(name, [name] { eng::GameObject::Create(name + "-marker"); });
    }

    // Plays battle-basic to its end with every note hit.
    void FinishWithScore() {
        // The music has to run before the scripted touches start, as they are timed against it.
        StartSong("battle-basic");
        RunToMusicStart();
        Play(ExactSteps(kBasicPlayerNotes), false, [this] { return SongOver(); });
        ASSERT_EQ(battle->gameState, GameState::PRE_GAME_OVER);
        // A score of zero could not be told apart from one that was not stored, so the exit tests
        // need a real one.
        ASSERT_GT(battle->score, 0);
    }

    // Gives 0 for a song with no stored score, which the home and replay rows rely on.
    static int StoredBest(const std::string& songId) { return GameStatic::getHighScore(songId); }
};

// For an event the scene to reach has the name of the event itself, so the last row repeats
// "event-week".
struct HomeCase {
    const char* name;
    GameMode mode;
    const char* eventId;
    const char* scene;
};

class HomeTest : public LeavingTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(HomeTest, HomeGoesToTheScreenOfTheMode) {
    // All three screens exist in every row, so a wrong choice would load and show up in the
    // comparison of names.
    RegisterMenus({SceneNames::SCENE_HOME, SceneNames::SCENE_LEVEL_SELECT, "event-week"});
    StartSong("battle-basic");
    RunToMusicStart();
    // Mode and event are changed after the song has started, so GoToHome must read them at the
    // moment of leaving.
    level->gameMode = GetParam().mode;
    level->eventId = GetParam().eventId;
    battle->PauseGame();
    battle->GoToHome();
    // The active scene has no name until a menu is loaded; the wait ends at the first name, right
    // or wrong.
    ASSERT_TRUE(TickUntil([] { return eng::SceneManager::ActiveSceneName() != ""; }, 300));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HomeTest,
    ::testing::Values(HomeCase{"Story", GameMode::StoryMode, "", SceneNames::SCENE_HOME},
                      HomeCase{"FreePlay", GameMode::FreePlay, "", SceneNames::SCENE_LEVEL_SELECT},
                      HomeCase{"Event", GameMode::EventMode, "event-week", "event-week"}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct ExitCase {
    const char* name;
    // Takes the controller as an argument, because the rows are created before any battle exists.
    std::function<void(GameController&)> leave;
    bool storesScore;
};

class ExitScoreTest : public LeavingTest, public ::testing::WithParamInterface<ExitCase> {};

// The best score of a song is kept when the player goes on with Next; home and replay keep
// nothing.
TEST_P(ExitScoreTest, OnlyNextKeepsTheScore) {
    RegisterMenus({SceneNames::SCENE_HOME, SceneNames::SCENE_LEVEL_SELECT});
    FinishWithScore();
    // Copied now, since the controller may be destroyed with its scene before the comparison.
    const int score = battle->score;
    GetParam().leave(*battle);
    battle = nullptr;  // the scene may go from here on
    // Leaves time for a delayed change of scene or a late store, so a 0 for home and replay is not
    // just a check made too early.
    Tick(200);
    EXPECT_EQ(StoredBest("battle-basic"), GetParam().storesScore ? score : 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitScoreTest,
                         ::testing::Values(ExitCase{"Home", [](GameController& b) { b.GoToHome(); }, false},
                                           ExitCase{"Replay", [](GameController& b) { b.ReplayLevel(); }, false},
                                           ExitCase{"Next", [](GameController& b) { b.OnBtnNextClick(); }, true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(LeavingTest, ReplayPlaysTheSongAgainInAFreshScene) {
    FinishWithScore();
    battle->ReplayLevel();
    // The finished controller keeps its state after the call, so the wait below cannot be
    // satisfied by the old song.
    EXPECT_EQ(battle->gameState, GameState::PRE_GAME_OVER);
    battle = nullptr;
    // THIS is read again in every frame and tested for null, because the controller is replaced
    // while the scenes change.
    ASSERT_TRUE(TickUntil([] { return GameController::THIS && GameController::THIS->isPlaying(); }, 2000));
    EXPECT_EQ(eng::SceneManager::ActiveSceneName(), BattleScene::kSceneName);
    EXPECT_EQ(GameController::THIS->songID, "battle-basic");
    EXPECT_EQ(GameController::THIS->score, 0);
    // A replay stays at the same place in the song list, whereas Next moves on to index 1.
    EXPECT_EQ(level->currentSongId, 0);
}

TEST_F(LeavingTest, NextStartsTheNextSongOfTheList) {
    FinishWithScore();
    battle->OnBtnNextClick();
    battle = nullptr;
    // Waiting for the song's id as well as for play makes sure that it is the new controller that
    // answers. The limit of 2000 frames is about 33 s.
    ASSERT_TRUE(TickUntil(
        [] { return GameController::THIS && GameController::THIS->songID == "battle-dense" &&
                    GameController::THIS->isPlaying(); },
        2000));
    EXPECT_EQ(level->currentSongId, 1);
    EXPECT_EQ(GameController::THIS->score, 0);
}

}  // namespace
}  // namespace bb::test
