#pragma once
// On every beat the object swells from its base scale to `scale` over `time` and settles back
// over `time`. A new beat cuts the previous pulse short, so pulses never pile up.
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"
#include "game/music/playback/ITickable.h"

namespace bb {

class ImageScaleTick : public eng::Component, public ITickable {
public:
    glm::vec2 scale{1.1f, 1.1f};
    float time = 0.5f;
    glm::vec2 baseScale{1.f, 1.f};  // taken when the object starts and whenever it is enabled

    void Tick(int bpm) override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void TakeBaseScale();
    void SetScale(glm::vec2 s);
    eng::Sequence pulse_;
};

}  // namespace bb
