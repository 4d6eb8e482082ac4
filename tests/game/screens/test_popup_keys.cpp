// The popups with the keyboard alone: Enter presses the marked button (the main one until Tab or
// an arrow moves the mark), Escape the way back; a hidden popup, the rating prompt waiting out
// of sight included, leaves the keys to the screen.
#include <SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/input/Input.h"
#include "engine/sdk/platform/StoreReview.h"
#include "engine/ui/input/KeyFocus.h"
#include "game/screens/popups/ExitGamePopup.h"
#include "game/screens/popups/PopupPanels.h"
#include "game/screens/popups/RatePopup.h"
#include "game/screens/popups/SomethingWentWrong.h"

namespace bb::test {
namespace {

class PopupKeys : public KitWorldTest {
protected:
    void Press(SDL_Keycode key) {
        eng::Input::InjectKey(key, true);
        Run(1);
        eng::Input::InjectKey(key, false);
        Run(1);
    }
    void Press(const std::vector<SDL_Keycode>& keys) {
        for (SDL_Keycode key : keys) Press(key);
    }
};

struct QuitCase {
    const char* name;
    std::vector<SDL_Keycode> keys;  // after the Escape that asks
    bool asked;                     // the question still shows
    bool quits;
};

class QuitQuestionKeys : public PopupKeys, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(QuitQuestionKeys, TheKeysAnswerTheQuestion) {
    const QuitCase& c = GetParam();
    ExitGamePopup* popup = PopupPanels::CreateExitGamePopup(canvas);
    Run(2);
    Press(SDLK_ESCAPE);
    ASSERT_TRUE(popup->gShow->activeSelf());
    EXPECT_FALSE(world.quitRequested()) << "the Escape that asked also answered";
    Press(c.keys);
    EXPECT_EQ(popup->gShow->activeSelf(), c.asked);
    EXPECT_EQ(world.quitRequested(), c.quits);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, QuitQuestionKeys,
    ::testing::Values(QuitCase{"EnterIsYes", {SDLK_RETURN}, true, true},
                      QuitCase{"EscapeIsNo", {SDLK_ESCAPE}, false, false},
                      QuitCase{"TabThenEnterIsNo", {SDLK_TAB, SDLK_RETURN}, false, false},
                      QuitCase{"TheMarkWrapsBackToYes", {SDLK_RIGHT, SDLK_RIGHT, SDLK_SPACE}, true, true},
                      QuitCase{"EscapeThenEscapeAsksAgain", {SDLK_ESCAPE, SDLK_ESCAPE}, true, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PopupKeys, EnterOrEscapeClosesTheWarning) {
    SomethingWentWrong* panel = PopupPanels::CreateSomethingWentWrong(canvas);
    for (SDL_Keycode key : {SDLK_RETURN, SDLK_ESCAPE}) {
        panel->ShowWarning("No song here yet");
        Run(1);
        EXPECT_TRUE(eng::KeyFocus::KeysTaken()) << "the screen under the warning reads the keys";
        Press(key);
        EXPECT_FALSE(panel->gameObject()->activeSelf()) << SDL_GetKeyName(key);
        Run(1);
        EXPECT_FALSE(eng::KeyFocus::KeysTaken()) << "the closed warning keeps the keys";
    }
}

TEST_F(PopupKeys, TheRatingPromptAnswersOnlyWhileShown) {
    RatePopup* popup = PopupPanels::CreateRatePopup(canvas);
    Run(1);
    EXPECT_FALSE(eng::KeyFocus::KeysTaken()) << "the prompt out of sight takes the keys";
    popup->ShowLikeQuestion();
    popup->showPopup();
    Run(1);
    Press(SDLK_RETURN);  // Yes: it likes the game, the store question follows
    RunFor(0.22);
    ASSERT_TRUE(popup->isShow());
    EXPECT_EQ(popup->status->text(), RatePopup::like);
    Press(SDLK_ESCAPE);  // not now
    RunFor(0.5);
    EXPECT_FALSE(popup->isShow());
    EXPECT_TRUE(eng::StoreReview::Local().openedPages().empty());
    EXPECT_FALSE(eng::KeyFocus::KeysTaken());
}

}  // namespace
}  // namespace bb::test
