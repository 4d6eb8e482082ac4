#pragma once
// A stage picture that swells on every beat of the clock it is listed in and settles back.
#include <algorithm>

#include "engine/core/Core.h"
#include "game/music/playback/ITickable.h"

namespace bb {

class BeatPulse : public eng::Component, public ITickable {
public:
    float pulse = 0.1f;        // scale added on the beat, as a share of the rest scale
    float settleSeconds = 0.15f;
    glm::vec3 restScale{1.f};

    void Tick(int) override {
        punch_ = pulse;
        Apply();
    }
    void Update() override {
        if (punch_ <= 0.f) return;
        punch_ = settleSeconds > 0.f ? std::max(0.f, punch_ - pulse * eng::Time::deltaTime() / settleSeconds) : 0.f;
        Apply();
    }
    float punch() const { return punch_; }

private:
    void Apply() { transform().setLocalScale(restScale * glm::vec3(1.f + punch_, 1.f + punch_, 1.f)); }
    float punch_ = 0.f;
};

}  // namespace bb
