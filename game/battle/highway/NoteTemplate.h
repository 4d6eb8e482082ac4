#pragma once
// What a note object is made from: its sprites per lane (0..3 = left, down, up, right) for the
// player's and the opponent's notes, and its hit effect. Tap templates have no body or end cap.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/image/Color.h"
#include "engine/render/sprites/Sprite.h"

namespace bb {

using LaneSprites = std::array<std::shared_ptr<eng::Sprite>, 4>;

struct NoteTemplate {
    bool isLong = false;
    LaneSprites iconSpriteList, iconSpriteListOpponent;        // heads
    LaneSprites lineSpriteList, lineSpriteListOpponent;        // hold bodies
    LaneSprites lineEndSpriteList, lineEndSpriteListOpponent;  // hold end caps
    // Hit effect frames per lane; empty lists mean the battle's default effect.
    std::array<std::vector<std::shared_ptr<eng::Sprite>>, 4> touchEffTemplate;
    // The tint of the opponent's notes; none: the opponent singer's bar colour.
    std::optional<eng::Color> opponentColor;
};

}  // namespace bb
