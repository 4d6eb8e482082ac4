#pragma once
// The home screen ("Home"), the first of a run: applies the settings, counts the launch, asks
// for the app-open ad, preloads the current story week and the next scene behind the loading
// overlay, and waits for the player's tap (or Enter, Space) to enter; Up and Down reach the
// settings button. Escape asks to quit.
#include <string>

#include "engine/core/Core.h"
#include "game/state/scene/SceneController.h"

namespace eng {
class Button;
class KeyFocus;
}

namespace bb {

class HomeController : public SceneController {
public:
    static constexpr const char* kEnterSound = "clickText";

    bool isPreloadDone = false;
    bool isAppOpenAdLoaded = false;
    // The scene the tap enters: mode select, or the game on the very first launch.
    std::string nextScene = SCENE_MODE_SELECT;
    eng::Ref<eng::Button> btnEnter;
    // The keys over the screen's buttons, answering once the preload is done.
    eng::Ref<eng::KeyFocus> keys;

    void EnterGame();
    void OnAppOpenAdLoaded();

protected:
    void Start() override;
    void Update() override;

private:
    eng::Routine PreloadAll();
};

}  // namespace bb
