#pragma once
// The settings panel as built in code: a shade over the screen and a box with the twelve
// switches, the note delay and ball sensitivity steppers, the note direction and a close
// button. The battle opens it from its pause panel; a menu scene opens it with
// OpenSettingsPanel.
#include <memory>
#include <vector>

#include "engine/render/sprites/Sprite.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace bb {

class SettingController;

struct SettingsPanelParts {
    SettingController* controller = nullptr;  // on the panel's root object
    eng::Button* closeButton = nullptr;
};

// Builds the panel under `canvas`, hidden; opening it is showing its root.
SettingsPanelParts BuildSettingsPanel(eng::GameObject* canvas);

// Shows the scene's settings panel, with the stored values; a scene without one gets one on a
// canvas of its own (the menus' way in). Returns the panel's controller.
SettingController* OpenSettingsPanel();
void CloseSettingsPanel(SettingController* panel);

// The check box pictures: a knob sliding to the right over a track that turns green (on), or
// back to the left over a grey one (off); the last sprite is the settled state.
std::vector<std::shared_ptr<eng::Sprite>> SwitchSprites(bool on);

}  // namespace bb
