// The end-of-song and pause panels with the keyboard alone: the arrows or Tab move a marked
// focus over the shown buttons (hidden ones are passed over, the walk wraps), Enter presses the
// focused one, the main one until the player moves, and Escape the back one. The key that opens
// a panel is not one of its own.
#include <SDL.h>

#include "game/battle/HudTestSupport.h"
#include "game/battle/PanelsTestSupport.h"
#include "engine/ui/input/KeyFocus.h"
#include "game/screens/SettingController.h"

namespace bb::test {
namespace {

// The buttons of `panel` whose focus rim shows, as "<parent>/<button>".
std::vector<std::string> Marked(eng::GameObject* panel) {
    std::vector<std::string> marked;
    for (eng::Button* button : panel->GetComponentsInChildren<eng::Button>(true)) {
        eng::Transform* mark = button->transform().Find("FocusMark");
        if (mark && mark->gameObject()->activeInHierarchy())
            marked.push_back(button->transform().parent()->gameObject()->name() + "/" + button->gameObject()->name());
    }
    return marked;
}

void Keys(const std::function<void()>& tick, const std::vector<SDL_Keycode>& keys) {
    for (SDL_Keycode key : keys) {
        const bool back = key == SDLK_BACKSPACE;  // stands for Shift+Tab in the tables
        if (back) eng::Input::InjectKey(SDLK_LSHIFT, true);
        eng::Input::InjectKey(back ? SDLK_TAB : key, true);
        tick();
        eng::Input::InjectKey(back ? SDLK_TAB : key, false);
        if (back) eng::Input::InjectKey(SDLK_LSHIFT, false);
        tick();
    }
}

constexpr SDL_Keycode kShiftTab = SDLK_BACKSPACE;

struct ResultFocusCase {
    const char* name;
    std::vector<SDL_Keycode> moves;
    const char* marked;  // the button the rim is round after the moves
    const char* goesTo;  // what Enter then does: "next", "replay" or "home"
};

class ResultFocusTest : public PanelsTest, public ::testing::WithParamInterface<ResultFocusCase> {};

TEST_P(ResultFocusTest, TheMarkedButtonIsTheOneEnterPresses) {
    const ResultFocusCase& c = GetParam();
    for (const char* menu : {SceneNames::SCENE_HOME, SceneNames::SCENE_LEVEL_SELECT})
        eng::SceneManager::Register(menu, [] {});
    StartCatalogue({{"battle-nobpm"}, {"battle-edges"}}, "battle-nobpm", GameMode::FreePlay);
    GameStatic::setSongStatus("battle-nobpm", 1);
    GameStatic::setSongStatus("battle-edges", 1);
    RunToMusicStart();
    battle->EndSong();
    Tick(2);
    eng::GameObject* panel = Ui().gGameResult.get();
    ASSERT_TRUE(Shown(Result().btnHome) && Shown(Result().btnReplay) && Shown(Result().btnNext));
    EXPECT_EQ(Marked(panel), std::vector<std::string>{"Box/BtnNext"}) << "the main button is marked as the panel opens";

    Keys([this] { Tick(); }, c.moves);
    EXPECT_EQ(Marked(panel), std::vector<std::string>{c.marked});

    eng::Ref<GameController> before(battle);
    PressKey(SDLK_RETURN);
    const std::string goesTo = c.goesTo;
    if (goesTo == "home") {
        EXPECT_TRUE(TickUntil([] { return eng::SceneManager::ActiveSceneName() == SceneNames::SCENE_LEVEL_SELECT; },
                              600));
    } else {
        ASSERT_TRUE(WaitForNextBattle(before));
        EXPECT_EQ(battle->songID, goesTo == "next" ? "battle-edges" : "battle-nobpm");
    }
}

// Shown: Home and Replay above, Next below; the hidden unlock buttons are passed over.
const ResultFocusCase kResultFocus[] = {
    {"NoMoveIsTheMainButton", {}, "Box/BtnNext", "next"},
    {"TabGoesToReplay", {SDLK_TAB}, "Box/BtnReplay", "replay"},
    {"TwoTabsGoHome", {SDLK_TAB, SDLK_TAB}, "Box/BtnHome", "home"},
    {"TheWalkWraps", {SDLK_TAB, SDLK_TAB, SDLK_TAB}, "Box/BtnNext", "next"},
    {"ShiftTabGoesBack", {kShiftTab}, "Box/BtnHome", "home"},
    {"ArrowsWalkBothWays", {SDLK_DOWN, SDLK_RIGHT, SDLK_UP}, "Box/BtnReplay", "replay"},
    {"LeftFromTheMainButton", {SDLK_LEFT}, "Box/BtnHome", "home"},
};

INSTANTIATE_TEST_SUITE_P(Moves, ResultFocusTest, ::testing::ValuesIn(kResultFocus),
                         [](const auto& tp) { return std::string(tp.param.name); });

class PauseFocusTest : public HudBattleTest {
protected:
    eng::GameObject* Pause() { return Hud().gPausePanel.get(); }
    eng::GameObject* Settings() {
        eng::Transform* found = Pause()->transform().Find("SettingsPanel");
        return found ? found->gameObject() : nullptr;
    }
    void Press(std::vector<SDL_Keycode> keys) { Keys([this] { Tick(); }, keys); }
};

TEST_F(PauseFocusTest, TheKeysReachThePausePanelsSettingsAndPlayOn) {
    StartSong("battle-dense");
    RunToMusicStart();
    Tick(20);
    Press({SDLK_ESCAPE});
    ASSERT_EQ(battle->gameState, GameState::PAUSE);
    EXPECT_TRUE(PausePanelShown()) << "the Escape that paused is not the panel's way home";
    EXPECT_EQ(Marked(Pause()), std::vector<std::string>{"Box/ButtonPlay"});

    Press({SDLK_DOWN});
    EXPECT_EQ(Marked(Pause()), std::vector<std::string>{"Box/ButtonHome"});
    Press({SDLK_DOWN, SDLK_RETURN});
    ASSERT_TRUE(Settings()->activeInHierarchy()) << "Enter on the marked Settings did not open them";
    EXPECT_EQ(Marked(Settings()), std::vector<std::string>{}) << "the settings mark nothing before a move";

    // The first row's switch, pressed from the keys alone.
    const bool sfx = SettingController::isSfxOn();
    Press({SDLK_DOWN});
    EXPECT_EQ(Marked(Settings()), std::vector<std::string>{"SettingSFX/CheckBox"});
    Press({SDLK_RETURN});
    EXPECT_NE(SettingController::isSfxOn(), sfx);
    EXPECT_TRUE(Settings()->activeInHierarchy());

    Press({SDLK_ESCAPE});
    EXPECT_FALSE(Settings()->activeInHierarchy());
    EXPECT_TRUE(PausePanelShown()) << "the Escape that closed the settings went on to the pause panel";
    EXPECT_EQ(battle->gameState, GameState::PAUSE);
    EXPECT_EQ(Marked(Pause()), std::vector<std::string>{"Box/ButtonSettings"}) << "the focus stays where it was";
    Press({SDLK_UP, SDLK_UP, SDLK_RETURN});
    EXPECT_TRUE(TickUntil([this] { return battle->isPlaying(); }, 400)) << "Enter on Play did not play on";
}

}  // namespace
}  // namespace bb::test
