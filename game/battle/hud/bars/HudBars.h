#pragma once
// The battle's health bar and song-time bar, built in code. The scene builds the plain ones; a
// stage file may ask for its own look (`healthBarCustom`, `timeBarCustom`), which the battle
// puts in the plain bar's place when the stage loads.
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Core.h"
#include "engine/render/image/Color.h"
#include "engine/render/sprites/Sprite.h"

namespace bb {

class HealthBar;

struct HealthBarLook {
    eng::Color player{0.36f, 0.84f, 0.34f, 1.f};
    eng::Color opponent{0.91f, 0.27f, 0.27f, 1.f};
    eng::Color frame{0.f, 0.f, 0.f, 0.75f};
    glm::vec2 size{560.f, 26.f};  // canvas units of the fill; the frame is 12 larger
    std::shared_ptr<eng::Sprite> frameImage;  // drawn over the frame colour when given
};

struct TimeBarLook {
    eng::Color back{0.f, 0.f, 0.f, 0.45f};
    eng::Color fill{1.f, 1.f, 1.f, 0.35f};
    eng::Color text{1.f, 1.f, 1.f, 1.f};
    glm::vec2 size{420.f, 34.f};
    std::shared_ptr<eng::Sprite> backImage;
};

class HudBars {
public:
    // The health bar: the player's colour under the opponent's fill from the left, the icons
    // riding on a slider at the border between them, and the health as a number (hidden).
    static HealthBar* BuildHealthBar(eng::GameObject* parent, const HealthBarLook& look = {});
    // The duel's bar: the same, as a TwoDuelerHealthBar, with each player's share written at
    // its end of the bar.
    static HealthBar* BuildSharedHealthBar(eng::GameObject* parent, const HealthBarLook& look = {});
    // The time bar: elapsed as a fill, the time left written over it. Returns its root.
    static eng::GameObject* BuildTimeBar(eng::GameObject* parent, const TimeBarLook& look = {});

    // A stage file's look: {"playerColor", "opponentColor", "frameColor", "size", "image"} for
    // the health bar, {"backColor", "fillColor", "textColor", "size", "image"} for the time bar.
    // A bad value logs a line naming `where` and keeps the plain bar's; an entry that is not an
    // object gives nullopt. `picture` finds an image by resource path.
    using PictureFinder = std::shared_ptr<eng::Sprite> (*)(const std::string& image, const std::string& where);
    static std::optional<HealthBarLook> ReadHealthBarLook(const nlohmann::json& j, const std::string& where,
                                                          PictureFinder picture);
    static std::optional<TimeBarLook> ReadTimeBarLook(const nlohmann::json& j, const std::string& where,
                                                      PictureFinder picture);
};

}  // namespace bb
