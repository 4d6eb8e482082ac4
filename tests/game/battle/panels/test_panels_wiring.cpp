// The built scene's wiring: the HUD's pause button, the result panel's buttons and the app
// going to the background reach the battle the scene was built with, once per press however
// often the scene is wired, and nothing reaches a battle that is gone.
#include "game/battle/PanelsTestSupport.h"

#include "game/Game.h"
#include "game/battle/flow/BattleWiring.h"
#include "game/state/scene/SceneNames.h"

namespace bb::test {
namespace {

class WiringTest : public PanelsTest {
protected:
    // Wired once by the scene and again here: the second wiring must add nothing.
    void WireAgain() { WireBattlePieces(*battle, *Ui().gameObject()); }
};

TEST_F(WiringTest, ThePauseButtonReachesItsBattleUntilTheBattleIsGone) {
    StartSong("battle-dense", GameMode::FreePlay);
    RunToMusicStart();
    WireAgain();
    Click(Ui().buttonPause->gameObject());
    EXPECT_EQ(battle->gameState, GameState::PAUSE);
    EXPECT_TRUE(Shown(Ui().gPausePanel));
    Click(Ui().buttonPausePlay->gameObject());
    EXPECT_EQ(battle->gameState, GameState::PREPARING) << "the resume counts down again";
    EXPECT_FALSE(Shown(Ui().gPausePanel));

    GameUI* hud = battle->gameUI.get();
    ASSERT_TRUE(MapData::battleHooks.hasBattle && MapData::battleHooks.hasBattle());
    eng::Object::Destroy(battle->gameObject());
    Tick();
    EXPECT_FALSE(MapData::battleHooks.hasBattle()) << "the stage's hooks let go of the battle";
    ASSERT_NE(hud, nullptr);
    Click(hud->buttonPause->gameObject());
    EXPECT_FALSE(Shown(hud->gPausePanel)) << "no battle, no pause";
    PressKey(SDLK_ESCAPE);
    EXPECT_FALSE(Shown(hud->gPausePanel));
}

TEST_F(WiringTest, TheAppGoingToTheBackgroundPausesTheSongAndComingBackResumesIt) {
    StartSong("battle-dense", GameMode::FreePlay);
    RunToMusicStart();
    OnApplicationPause(true);
    EXPECT_EQ(battle->gameState, GameState::PAUSE);
    OnApplicationPause(false);
    EXPECT_EQ(battle->gameState, GameState::PREPARING);
    ASSERT_TRUE(TickUntil([this] { return battle->isPlaying(); }, 400));

    eng::Object::Destroy(battle->gameObject());
    Tick();
    EXPECT_FALSE(ApplicationPaused().HasListeners()) << "the battle's links went with it";
    OnApplicationPause(true);
}

// battle-nobpm in free play, battle-edges and battle-basic after it, all unlocked.
struct ResultButtonCase {
    const char* name;
    eng::Ref<eng::GameObject> VOXGameResult::*button;
    const char* goesTo;  // the song of the next battle, or "home"
};

class ResultWiringTest : public WiringTest, public ::testing::WithParamInterface<ResultButtonCase> {};

TEST_P(ResultWiringTest, EachResultButtonAsksItsBattleOnce) {
    const ResultButtonCase& c = GetParam();
    for (const char* menu : {SceneNames::SCENE_HOME, SceneNames::SCENE_LEVEL_SELECT})
        eng::SceneManager::Register(menu, [] {});
    StartCatalogue({{"battle-nobpm"}, {"battle-edges"}, {"battle-basic"}}, "battle-nobpm", GameMode::FreePlay);
    for (const char* id : {"battle-nobpm", "battle-edges", "battle-basic"}) GameStatic::setSongStatus(id, 1);
    RunToMusicStart();
    WireAgain();
    battle->EndSong();
    Tick(2);
    ASSERT_TRUE(Shown(Result().*c.button));
    eng::Ref<GameController> before(battle);

    Click(Result().*c.button);
    const std::string goesTo = c.goesTo;
    if (goesTo == "home") {
        ASSERT_TRUE(TickUntil([] { return eng::SceneManager::ActiveSceneName() == SceneNames::SCENE_LEVEL_SELECT; },
                              600));
        return;
    }
    EXPECT_EQ(level->GetCurrentSong()->id, goesTo) << "one step through the list, not two";
    ASSERT_TRUE(WaitForNextBattle(before));
    EXPECT_EQ(battle->songID, goesTo);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ResultWiringTest,
                         ::testing::Values(ResultButtonCase{"Next", &VOXGameResult::btnNext, "battle-edges"},
                                           ResultButtonCase{"Replay", &VOXGameResult::btnReplay, "battle-nobpm"},
                                           ResultButtonCase{"Home", &VOXGameResult::btnHome, "home"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
