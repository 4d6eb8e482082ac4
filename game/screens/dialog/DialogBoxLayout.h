#pragma once
// The dialogue box both the tutorial and the story scenes show: its own canvas over the HUD, a
// panel at a height of the screen, a portrait on each side, the line of text between them and
// "tap or press Enter to continue" under it. The caller makes the portraits and adds its Dialog.
#include <functional>

#include "engine/core/Core.h"

namespace eng {
class Text;
}

namespace bb {

struct DialogBoxParts {
    eng::GameObject* panel = nullptr;
    eng::GameObject* opponent = nullptr;
    eng::GameObject* player = nullptr;
    eng::Text* text = nullptr;
};

class DialogBoxLayout {
public:
    using PortraitMaker = std::function<eng::GameObject*(eng::GameObject* panel, const char* name, bool playerSide)>;
    // `anchorY`: the panel's centre as a share of the screen's height; `height` in canvas units.
    static DialogBoxParts Build(eng::GameObject* root, float anchorY, float height, const PortraitMaker& portrait);
};

}  // namespace bb
