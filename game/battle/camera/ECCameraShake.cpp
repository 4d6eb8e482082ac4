/*
 * Places the target at its rest plus a random offset in every update of a running shake, and lets
 * the first instance to update in a frame wear down the values they all share. The rest is read on
 * enable and on start, and given back once the shared duration or amount has run out. A caller's
 * start overwrites both shared values, so it replaces a shake in progress instead of adding to it.
 */
#include "game/battle/camera/ECCameraShake.h"

#include "engine/render/animation/Animator.h"
#include "game/battle/camera/CameraShake.h"

namespace bb {

eng::Transform& ECCameraShake::Target() const { return camTransform ? camTransform->transform() : transform(); }

bool ECCameraShake::TakeFrame() {
    // The world's id is compared too, because these statics outlive a world and its frame number
    // may match the last one stored.
    const std::uint64_t world = eng::World::Current().id();
    const long long frame = eng::Time::frameCount();
    if (world == sharedWorld_ && frame == sharedFrame_) return false;
    sharedWorld_ = world;
    sharedFrame_ = frame;
    return true;
}

void ECCameraShake::OnEnable() {
    // In mid-shake the local position is a jolt, which must not be taken for the rest.
    if (!shaking_) originalPos_ = Target().localPosition();
}

// A target given after the component was added rests where it is now.
void ECCameraShake::Start() {
    if (!shaking_) originalPos_ = Target().localPosition();
}

void ECCameraShake::Update() {
    eng::Transform& t = Target();
    // Taken outside the duration check, as the amount wears off even while no shake runs.
    const bool wearsOff = TakeFrame();
    const float step = eng::Time::deltaTime() * decreaseFactor;
    if (shakeDuration > 0.f) {
        shaking_ = true;
        t.setLocalPosition(originalPos_ + RandomInsideUnitSphere() * shakeAmount);
        if (wearsOff) shakeDuration -= step;
    }
    // A spent amount ends the shake even with duration left.
    if (shakeAmount <= 0.f) {
        shakeAmount = 0.f;
        shakeDuration = 0.f;
    } else if (wearsOff) {
        shakeAmount -= step;
    }
    // The shake is over: back at rest at once, not at the last jolt.
    if (shaking_ && shakeDuration <= 0.f) {
        t.setLocalPosition(originalPos_);
        shaking_ = false;
    }
}

void ECCameraShakeCaller::Start() {
    ECCameraShake::shakeDuration = ProjectileShakeDuration;
    ECCameraShake::shakeAmount = ProjectileShakeAmount;
}

void ECCameraShakeProjectile::ShakeCamera() {
    if (eng::Animator* animator = CamerShakeAnimator.get()) animator->SetTrigger("CameraShakeTrigger");
}

}  // namespace bb
