#pragma once
// The panels that end a song, built on the HUD's canvas: result, week clear, the two revival
// offers and game over, each over a dimmed backdrop and hidden until the battle shows it. Their
// buttons are wired to the panels' handlers, and the HUD's desktop keys press the same buttons.
namespace eng {
class GameObject;
}

namespace bb {

class GameUI;

// Builds the panels under `canvas` and hands them to `ui`; panels `ui` already held are
// replaced (and removed).
void BuildBattlePanels(GameUI& ui, eng::GameObject* canvas);

}  // namespace bb
