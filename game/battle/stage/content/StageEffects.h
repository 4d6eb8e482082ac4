#pragma once
// A stage file's own hit effect (`tapEffect`) and judgement text (`textScoreBonusEffect`), read
// into templates the battle makes its pooled objects from. Both start from the battle's built-in
// forms and change what the file gives; a bad value logs a line and keeps the built-in one.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/render/sprites/Sprite.h"

namespace bb {

class ObjectTemplate;

class StageEffects {
public:
    using PictureFinder = std::shared_ptr<eng::Sprite> (*)(const std::string& image, const std::string& where);

    // {"id", "time", "burst", "laneColors": [left, down, up, right], "image"}; null when `j` is
    // not an object.
    static std::shared_ptr<ObjectTemplate> ReadTapEffect(const nlohmann::json& j, const std::string& where,
                                                         PictureFinder picture);
    // {"form": "full" | "simple", "perfectColor", "goodColor", "coolColor", "badColor"}.
    static std::shared_ptr<ObjectTemplate> ReadJudgementText(const nlohmann::json& j, const std::string& where);
};

}  // namespace bb
