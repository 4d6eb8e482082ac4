#pragma once
// The pause panel's way to the settings: a "Settings" button in the pause box that opens the
// settings panel over the pause panel. The panel closes with its own button or Escape, back to
// the pause panel; playing on hides both.
namespace eng {
class GameObject;
}

namespace bb {

class GameUI;

// `pausePanel` is the whole pause panel, `pauseBox` the box of its buttons; the button sits at
// `y` in the box.
void AddPauseSettings(GameUI& ui, eng::GameObject* pausePanel, eng::GameObject* pauseBox, float y);

// Presses the pause button, then the settings button, as a player would; true once the settings
// show. False while the song cannot be paused (still loading, or over).
bool OpenPauseSettings(GameUI& ui);

}  // namespace bb
