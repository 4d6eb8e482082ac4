#pragma once
// A shake many objects share: every ECCameraShake jolts its object (the camera, or itself)
// around its resting place while the shared duration runs, by the shared amount, which wears
// off with time. A projectile or an explosion starts a short one with ECCameraShakeCaller;
// ECCameraShakeProjectile plays the camera's own shake animation instead.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace eng {
class Animator;
}

namespace bb {

class ECCameraShake : public eng::Component {
public:
    // Shared by every instance.
    static inline float shakeDuration = 0.f;
    static inline float shakeAmount = 0.7f;

    eng::Ref<eng::GameObject> camTransform;  // what is shaken; its own object when not given
    float decreaseFactor = 1.f;

    const glm::vec3& restingPosition() const { return originalPos_; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    eng::Transform& Target() const;
    // True for the first instance to update in this frame: the shared values wear off once a
    // frame, however many objects shake.
    static bool TakeFrame();

    glm::vec3 originalPos_{0.f};
    bool shaking_ = false;
    static inline std::uint64_t sharedWorld_ = 0;
    static inline long long sharedFrame_ = -1;
};

// Starts a short shared shake when it starts.
class ECCameraShakeCaller : public eng::Component {
public:
    float ProjectileShakeDuration = 0.08f;
    float ProjectileShakeAmount = 0.1f;

protected:
    void Start() override;
};

class ECCameraShakeProjectile : public eng::Component {
public:
    eng::Ref<eng::Animator> CamerShakeAnimator;

    // Sets the animator's "CameraShakeTrigger".
    void ShakeCamera();
};

}  // namespace bb
