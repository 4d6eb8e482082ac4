// The keyboard focus of a panel: which button Enter presses and where the rim is, as buttons hide,
// turn uninteractable or go away; only the panel shown last answers, once a frame, and a
// screen's own focus waits while any panel shows.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "UiTestKit.h"
#include "engine/input/Input.h"
#include "engine/ui/input/KeyFocus.h"

namespace uitest {
namespace {

class KeyFocusTest : public UiTest {
protected:
    // A hidden panel of three buttons, a b c; b is the main one, c the back one.
    KeyFocus* Panel(const std::string& name) {
        GameObject* panel = Box(name, canvasObject, {300.f, 300.f}, {600.f, 600.f});
        panel->SetActive(false);
        auto* focus = panel->AddComponent<KeyFocus>();
        for (const char* b : {"a", "b", "c"}) {
            Button* button = ButtonBox(name + "." + b, panel, {100.f, 100.f}, {50.f, 50.f});
            const std::string label = name + "." + b;
            buttons[label] = button;
            button->onClick.Subscribe([this, label] { pressed.push_back(label); });
            if (std::string(b) == "b")
                focus->AddMain(button);
            else if (std::string(b) == "c")
                focus->AddBack(button);
            else
                focus->Add(button);
        }
        return focus;
    }
    Button* ButtonOf(const std::string& name) { return buttons.at(name); }
    void Press(SDL_Keycode key) {
        Input::InjectKey(key, true);
        world.Tick();
        Input::InjectKey(key, false);
        world.Tick();
    }
    // The buttons whose rim shows.
    std::vector<std::string> Marked(KeyFocus& focus) {
        std::vector<std::string> out;
        for (Button* b : focus.gameObject()->GetComponentsInChildren<Button>(true))
            if (focus.focusMark(b)->activeInHierarchy()) out.push_back(b->gameObject()->name());
        return out;
    }
    std::vector<std::string> pressed;
    std::map<std::string, Button*> buttons;
};

TEST_F(KeyFocusTest, HiddenAndUninteractableButtonsArePassedOverAndAGoneChoiceFallsBackToTheMain) {
    KeyFocus& p = *Panel("p");
    p.gameObject()->SetActive(true);
    world.Tick();
    EXPECT_EQ(Marked(p), std::vector<std::string>{"p.b"}) << "the main button is marked as it opens";

    ButtonOf("p.c")->setInteractable(false);
    Press(SDLK_TAB);
    EXPECT_EQ(Marked(p), std::vector<std::string>{"p.a"}) << "the uninteractable c is passed over";
    ButtonOf("p.a")->gameObject()->SetActive(false);
    world.Tick();
    EXPECT_EQ(Marked(p), std::vector<std::string>{"p.b"}) << "the chosen button went: back to the main one";
    Press(SDLK_ESCAPE);
    EXPECT_TRUE(pressed.empty()) << "Escape pressed an uninteractable back button";
    Press(SDLK_RETURN);
    EXPECT_EQ(pressed, std::vector<std::string>{"p.b"});

    ButtonOf("p.b")->gameObject()->SetActive(false);
    world.Tick();
    EXPECT_EQ(p.focused(), nullptr) << "no main button shown, none chosen";
    EXPECT_TRUE(Marked(p).empty());
}

TEST_F(KeyFocusTest, OnlyThePanelShownLastAnswersAndOnlyOnceAFrame) {
    // Made first, so it updates first in a frame: the one under it sees the frame after it.
    KeyFocus& over = *Panel("over");
    KeyFocus& under = *Panel("under");
    under.gameObject()->SetActive(true);
    world.Tick();
    // The box over it closes on its back button.
    ButtonOf("over.c")->onClick.Subscribe([&over] { over.gameObject()->SetActive(false); });
    over.gameObject()->SetActive(true);
    world.Tick();
    EXPECT_EQ(KeyFocus::Top(), &over);
    Press(SDLK_RETURN);
    EXPECT_EQ(pressed, std::vector<std::string>{"over.b"});
    Press(SDLK_ESCAPE);
    EXPECT_EQ(pressed, (std::vector<std::string>{"over.b", "over.c"})) << "the panel under also took the Escape";
    EXPECT_EQ(KeyFocus::Top(), &under);
    Press(SDLK_ESCAPE);
    EXPECT_EQ(pressed.back(), "under.c");
}

TEST_F(KeyFocusTest, AScreensFocusWaitsWhileAPanelShows) {
    GameObject* screen = Box("screen", canvasObject, {300.f, 300.f}, {600.f, 600.f});
    auto* keys = screen->AddComponent<KeyFocus>();
    keys->UseAsScreenKeys();
    Button* start = ButtonBox("start", screen, {100.f, 100.f}, {50.f, 50.f});
    start->onClick.Subscribe([this] { pressed.push_back("start"); });
    keys->AddMain(start);
    world.Tick();
    EXPECT_FALSE(KeyFocus::KeysTaken()) << "a screen's focus takes no keys from the screen";
    KeyFocus& panel = *Panel("p");
    panel.gameObject()->SetActive(true);
    world.Tick();
    Press(SDLK_RETURN);
    EXPECT_EQ(pressed, std::vector<std::string>{"p.b"});
    Press(SDLK_ESCAPE);  // the panel's back, which does not close it: hide it by hand
    panel.gameObject()->SetActive(false);
    world.Tick();
    Press(SDLK_ESCAPE);
    EXPECT_EQ(pressed.size(), 2u) << "a screen's focus leaves Escape to the screen";
    Press(SDLK_SPACE);
    EXPECT_EQ(pressed.back(), "start");
}

}  // namespace
}  // namespace uitest
