#include "game/battle/camera/CameraShake.h"

#include "engine/core/base/Random.h"
#include "engine/render/camera/Camera.h"

namespace bb {

glm::vec3 RandomInsideUnitSphere() {
    eng::Random& random = eng::Random::Default();
    for (;;) {
        const glm::vec3 p{random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)};
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

bool CameraShake::FindCamera() {
    if (camTransform) return true;
    eng::Log::Warning("[CameraShake] camTransform no assigned! Will be taken the MainCamera's transform.");
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return false;
    eng::GameObject* object = camera->gameObject();
    camTransform = object;
    originalPos_ = object->transform().localPosition();
    return true;
}

void CameraShake::OnEnable() {
    if (camTransform && !shaking_) originalPos_ = camTransform->transform().localPosition();
}

// Fields are given after the component is added, so the camera is looked for once they are.
void CameraShake::Start() {
    if (camTransform) {
        if (!shaking_) originalPos_ = camTransform->transform().localPosition();
        return;
    }
    FindCamera();
}

void CameraShake::Shake(float duration) {
    // Rest is where the camera is when a shake begins: whatever moved it since is kept.
    if (!shaking_ && camTransform) originalPos_ = camTransform->transform().localPosition();
    shakeDuration = duration;
}

void CameraShake::Update() {
    if (shakeDuration <= 0.f) {
        shakeDuration = 0.f;
        if (shaking_ && camTransform) camTransform->transform().setLocalPosition(originalPos_);
        shaking_ = false;
        return;
    }
    if (!camTransform && !FindCamera()) return;
    eng::Transform& t = camTransform->transform();
    shaking_ = true;
    const glm::vec3 target = originalPos_ + RandomInsideUnitSphere() * shakeAmount * shakeDuration;
    t.setLocalPosition(glm::mix(t.localPosition(), target, 0.3f));
    shakeDuration -= eng::Time::deltaTime() * decreaseFactor;
    if (shakeDuration <= 0.f) {
        // The last frame of a shake leaves the camera exactly at rest, not near it.
        shakeDuration = 0.f;
        t.setLocalPosition(originalPos_);
        shaking_ = false;
    }
}

}  // namespace bb
