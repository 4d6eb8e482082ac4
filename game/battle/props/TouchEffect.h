#pragma once
// The hit effect on a lane: a burst of particles in the lane's colour that the battle places
// at the perfect line on a PERFECT hit (and along a PERFECT hold), turns for the note's
// direction, plays for the lane and takes back after `time` seconds. A lane may also fire a
// stage trigger of its own.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/image/Color.h"

namespace eng {
class ParticleEmitter;
}

namespace bb {

class DoTrigger;
class ObjectTemplate;
class SceneObjectPool;

class TouchEffect : public eng::Component {
public:
    eng::Ref<eng::ParticleEmitter> particle;
    std::vector<eng::Color> colorLane;                // per lane; a lane without one keeps the colour
    std::vector<eng::Ref<DoTrigger>> listTrigger;     // per lane; fired by Play
    float time = 1.f;            // seconds the battle keeps it out of its pool
    std::string id = "default";  // the key of its pool
    int burstCount = 16;         // particles of each Play
    int lastLane = -1;
    int playCount = 0;

    void Play(int lane);
    // Rising notes burst the other way: the particles' object is mirrored vertically.
    void SetEffectDirection(bool isNoteDownToUp);
    // The particles take the lane's colour.
    void SetColorId(int lane);

    // Back to `home` after `seconds` of game time, unless `owner` (the pool's holder) is gone
    // by then. Counted here rather than in a routine: a hit costs no allocation.
    void ReleaseToPoolAfter(SceneObjectPool* home, eng::Component* owner, float seconds);

    // The lanes' colours of the plain note skin: left, down, up, right.
    static std::vector<eng::Color> DefaultLaneColours();
    // A template of effect objects bursting in these colours, pooled under `poolId`.
    static std::shared_ptr<ObjectTemplate> MakeTemplate(std::vector<eng::Color> lanes = DefaultLaneColours(),
                                                        std::string poolId = "default");
    // The battle's hit effect when neither the note nor the scene gives one.
    static const std::shared_ptr<ObjectTemplate>& DefaultTemplate();

protected:
    void Update() override;

private:
    SceneObjectPool* home_ = nullptr;
    eng::Ref<eng::Component> homeOwner_;
    float releaseIn_ = -1.f;  // below 0: not counting
};

}  // namespace bb
