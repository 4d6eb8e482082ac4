#pragma once
// A small holder of a menu's pieces: closing the menu plays its "Close" animation and brings
// the game interface back.
#include "engine/core/Core.h"
#include "game/state/scene/Singleton.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng

namespace bb {

class UIManager : public Singleton<UIManager> {
public:
    eng::Ref<eng::GameObject> HUDPanel;
    eng::Ref<eng::GameObject> gameUI;
    eng::Ref<eng::Animator> menuAnim;
    eng::Ref<eng::Text> bestScoreText;

    void CloseMenu();
    // Kept for the screens that call it; the HUD shows itself.
    void ShowHUD(bool show);
};

}  // namespace bb
