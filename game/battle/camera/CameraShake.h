#pragma once
// The stage's camera shake: while `shakeDuration` runs down, the camera wanders around its
// resting place, less and less as the time left shrinks; when it runs out the camera is put
// back exactly where it rested. One instance (Singleton): `CameraShake::Instance()->Shake(d)`.
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "game/state/scene/Singleton.h"

namespace bb {

// A point drawn evenly inside the sphere of radius 1, from the default random source.
glm::vec3 RandomInsideUnitSphere();

class CameraShake : public Singleton<CameraShake> {
public:
    eng::Ref<eng::GameObject> camTransform;  // what is moved; the main camera when not given
    float shakeDuration = 0.f;               // seconds left
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.f;

    void Shake(float duration);
    // Where the camera rests between shakes (its local position).
    const glm::vec3& restingPosition() const { return originalPos_; }

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    bool FindCamera();

    glm::vec3 originalPos_{0.f};
    bool shaking_ = false;
};

}  // namespace bb
