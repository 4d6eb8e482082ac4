#pragma once
// The pause panel's way to the settings: a "Settings" button in the pause box that opens the
// settings panel over the pause panel. The panel closes with its own button or Escape, back to
// the pause panel; playing on hides both.
namespace bb {

class GameUI;

// Into the box ("Box") of `ui`'s pause panel, the button at `y`; after BuildBattlePanels, which
// sets the panels' keys afresh.
void AddPauseSettings(GameUI& ui, float y);

// Presses the pause button, then the settings button, as a player would; true once the settings
// show. False while the song cannot be paused (still loading, or over).
bool OpenPauseSettings(GameUI& ui);

}  // namespace bb
