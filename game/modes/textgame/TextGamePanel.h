#pragma once
// The letter game's panel in a battle scene: a canvas over the HUD holding the controller, its
// hidden panel (a shade, the count-down, a row of covered slots and two rows of letter buttons)
// and an AnimationTool that carries out what the content file says each end of a game does.
#include "engine/core/Core.h"

namespace bb {

class TextGameController;
struct TextGameData;

class TextGamePanel {
public:
    TextGamePanel() = delete;

    static constexpr int kSlots = 10;
    static constexpr int kSortingOrder = 20;  // over the HUD, under the loading overlays

    // Into the scene being built, with the built-in content.
    static TextGameController* Build();
    static TextGameController* Build(const TextGameData& data);
};

}  // namespace bb
