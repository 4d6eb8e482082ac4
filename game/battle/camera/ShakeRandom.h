#pragma once
// A prop that shakes now and then: after a wait drawn once in [minTime, maxTime], it rocks
// about its resting rotation for `timeShake` seconds (10 swings dying away), and does so again
// after the same wait, 1000 times over.
#include <array>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"

namespace bb {

class ShakeRandom : public eng::Component {
public:
    static constexpr int kVibrato = 10;
    static constexpr float kRandomness = 90.f;  // degrees a swing may stray from straight back and forth
    static constexpr int kRepeats = 1000;

    float minTime = 3.f;
    float maxTime = 6.f;
    float timeShake = 1.f;
    glm::vec3 strengthRotate{0.f, 0.f, 70.f};  // degrees
    float wait = 0.f;                           // drawn when it starts

    const eng::Sequence& sequence() const { return sequence_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ShowShake(float progress);

    eng::Sequence sequence_;
    glm::quat rest_{1.f, 0.f, 0.f, 0.f};
    std::array<glm::vec3, kVibrato + 1> swings_{};
    float lastProgress_ = 2.f;
};

}  // namespace bb
