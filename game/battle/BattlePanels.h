#pragma once
// The panels that end a song, built on the HUD's canvas: result, week clear, the two revival
// offers and game over, each hidden until the battle shows it.
namespace eng {
class GameObject;
}

namespace bb {

class GameUI;

void BuildBattlePanels(GameUI& ui, eng::GameObject* canvas);

}  // namespace bb
