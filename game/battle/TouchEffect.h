#pragma once
// The hit effect on a lane: a pooled object the battle places at the perfect line on a PERFECT
// hit (and along a PERFECT hold), turns for the note's direction, plays for the lane and takes
// back after `time` seconds. Until the effects are drawn properly it shows the skin's splash
// frame of the lane.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
}

namespace bb {

class ObjectTemplate;

class TouchEffect : public eng::Component {
public:
    std::string id = "default";  // the key of its pool
    float time = 1.f;            // seconds the battle keeps it out of its pool
    std::array<std::shared_ptr<eng::Sprite>, 4> laneSprites;  // per lane; empty lanes show nothing
    eng::Ref<eng::SpriteRenderer> renderer;
    int lastLane = -1;
    int playCount = 0;

    void Play(int lane);
    // Rising notes burst downwards.
    void SetEffectDirection(bool isNoteDownToUp);

    // A template of effect objects showing these frames (one per lane), pooled under `poolId`.
    static std::shared_ptr<ObjectTemplate> MakeTemplate(std::array<std::shared_ptr<eng::Sprite>, 4> sprites,
                                                        std::string poolId = "default");
};

}  // namespace bb
