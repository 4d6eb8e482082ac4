/*
 * Moves the gun's sight from touch, lane key or mouse input and plays the kick of each shot.
 * Aiming runs from UpdateAim through AimAt and TurnTo to Pose; a shot starts in Shoot and is
 * advanced by StepShot in LateUpdate, which ends in Pose too. Pose is the one place where the
 * aim's turn_ and the shot's kick_ meet, so either can change without disturbing the other. After
 * both, LateUpdate sets the flat picture against the model's final rotation.
 */
#include "game/modes/shooting/GunController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "game/battle/judge/BattleInput.h"
#include "game/screens/SettingController.h"

namespace bb {

namespace {

constexpr float kPi = 3.14159265358979f;

// Both ranges are half open: the first id belongs to lane 0, and the id kLaneCount above it is
// already outside.
bool IsLaneKeyFinger(int id) {
    return (id >= eng::Input::kLaneKeyFingerId && id < eng::Input::kLaneKeyFingerId + eng::Input::kLaneCount) ||
           (id >= eng::Input::kLaneArrowFingerId && id < eng::Input::kLaneArrowFingerId + eng::Input::kLaneCount);
}

}  // namespace

void GunController::Start() {
    ins = this;
    if (gunSightTrans) {
        eng::Transform& sight = gunSightTrans->transform();
        const glm::vec3 p = sight.localPosition();
        sight.setLocalPosition({sightRestX, p.y, p.z});
    }
    if (gunTrans) gunTrans->transform().setLocalPosition(gunRestPosition);
    turn_ = gunRestRotation.y;
    kick_ = 0.f;
    Pose();
}

void GunController::OnDestroy() {
    // Clears the shared reference only while it still points here, so a gun that has started since
    // keeps its place.
    if (ins.get() == this) ins = nullptr;
}

// Takes the limits in either order; AimAt's std::clamp needs the lower one first.
void GunController::SetGunPosXConfig(float min, float max) {
    sightMinX = std::min(min, max);
    sightMaxX = std::max(min, max);
}

float GunController::sightX() const { return gunSightTrans ? gunSightTrans->transform().localPosition().x : 0.f; }
float GunController::turn() const { return turn_; }

// ---------------------------------------------------------------- aiming

void GunController::Aim(float dx) {
    const float width = static_cast<float>(std::max(1, eng::Screen::width()));
    // The offset counts from where the drag began, not from the last frame. With the range -3 to
    // 3, a drag over a quarter of the screen moves the sight 0.25 x 6 x 2 = 3 units, so half the
    // width crosses the whole range.
    AimAt(sightStartX + dx / width * (sightMaxX - sightMinX) * 2.f);
}

void GunController::AimAt(float x) {
    if (!gunSightTrans) return;
    eng::Transform& sight = gunSightTrans->transform();
    const float clamped = std::clamp(x, sightMinX, sightMaxX);
    sight.setLocalPosition({clamped, sight.localPosition().y, 0.f});
    const float span = sightMaxX - sightMinX;
    // With the range -3 to 3, x = 3 gives -20 + 43 = 23 degrees and x = -3 gives -63, exactly the
    // turn limits. A range not centred on zero can go past them, and TurnTo clamps it. An empty
    // range keeps -20 rather than dividing by zero.
    TurnTo(span > 0.f ? -20.f + clamped * kTurnSpan / span : -20.f);
}

void GunController::TurnTo(float degrees) {
    turn_ = std::clamp(degrees, kMinTurn, kMaxTurn);
    Pose();
}

void GunController::Pose() {
    if (!gunTrans) return;
    gunTrans->transform().setLocalEulerAngles({gunRestRotation.x + kick_, turn_, gunRestRotation.z});
}

void GunController::UpdateAim() {
    // The first call in a frame does the work and later ones return, so the mode can ask before it
    // shoots and Update then adds nothing.
    const long long frame = eng::Time::frameCount();
    if (aimedFrame_ == frame) return;
    aimedFrame_ = frame;
    if (!BattleInput::hasTouchScreen) {
        const float x = eng::Input::mousePosition().x;
        // The press only records where the drag starts; the sight first moves on a later frame
        // with the button still down.
        if (eng::Input::GetMouseButtonDown(0)) {
            pressX = x;
            sightStartX = sightX();
        } else if (eng::Input::GetMouseButton(0)) {
            Aim(x - pressX);
        }
        return;
    }
    const std::vector<eng::Touch>& touches = eng::Input::touches();
    if (touches.empty()) {
        activeFinger_ = -1;
        return;
    }
    const eng::Touch& touch = touches.front();
    if (touch.phase == eng::TouchPhase::Ended || touch.phase == eng::TouchPhase::Canceled) {
        activeFinger_ = -1;
        return;
    }
    if (IsLaneKeyFinger(touch.fingerId)) {
        // A lane key is a finger on its lane: the sight goes straight there.
        eng::Camera* camera = viewCamera ? viewCamera.get() : eng::Camera::main();
        if (camera) {
            const glm::vec3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 10.f});
            // The sight's range is local to the gun, so the gun's own x is taken off the world
            // point.
            AimAt(world.x - transform().position().x);
        }
        activeFinger_ = touch.fingerId;
        return;
    }
    // A new first finger (the old one lifted) starts a drag of its own where it is.
    if (touch.phase == eng::TouchPhase::Began || touch.fingerId != activeFinger_) {
        pressX = touch.position.x;
        sightStartX = sightX();
        activeFinger_ = touch.fingerId;
        return;
    }
    Aim(touch.position.x - pressX);
}

void GunController::Update() { UpdateAim(); }

void GunController::LateUpdate() {
    // Steps the shot first, so the picture below is placed from this frame's turn and kick.
    StepShot(eng::Time::deltaTime());
    // The flat picture: the turn as a lean towards the sight, the kick as a recoil.
    if (!gunTrans || !gunPicture) return;
    const glm::quat model = gunTrans->transform().localRotation();
    // Negative because a positive angle about z turns anticlockwise: from -20 to 23 degrees gives
    // a lean of -43, to the right. The inverse of the model's rotation cancels the parent's tilt,
    // leaving only this lean.
    const float lean = -(turn_ - gunRestRotation.y) * kPi / 180.f;
    const glm::quat flat = glm::inverse(model) * glm::angleAxis(lean, glm::vec3{0.f, 0.f, 1.f});
    eng::Transform& picture = gunPicture->transform();
    picture.setLocalRotation(flat);
    picture.setLocalPosition(glm::inverse(model) * glm::vec3{0.f, kick_ * kRecoilPerDegree, 0.f});
}

// ---------------------------------------------------------------- shots

void GunController::PlayShotEff() { Shoot(false); }
void GunController::PlayShotEffLoop() { Shoot(true); }

// Ends a single shot as well as a loop, and puts scale and pitch back at once instead of letting
// the kick play out.
void GunController::StopShotEffLoop() {
    isLooping_ = false;
    shotTime_ = -1.f;
    if (gunSightTrans) gunSightTrans->transform().setLocalScale({1.f, 1.f, 1.f});
    kick_ = 0.f;
    Pose();
}

void GunController::PlayEffects() {
    if (gunShotEff) gunShotEff->Emit(kSparkCount);
    // The sound needs a source, a clip and the player's setting; the sparks do not depend on them.
    // Stopping first makes a quick second shot start its sound from the beginning.
    if (audioSource && audioSource->clip() && SettingController::IsGunSFXOn()) {
        audioSource->Stop();
        audioSource->Play();
    }
}

void GunController::RestartShotLoop() { PlayEffects(); }

void GunController::Shoot(bool loop) {
    PlayEffects();
    // Must come before the fields below are set, since it resets isLooping_ and shotTime_.
    StopShotEffLoop();
    ++shotCount_;
    isLooping_ = loop;
    shotTime_ = 0.f;
    ShowKick();
}

void GunController::ShowKick() {
    // The sight swells to its kick, holds while the gun's punch swings, and comes back; the
    // punch's pitch swings out and back twice, dying away. Played here rather than by tweens so
    // a shot on every note of a run makes nothing new.
    const float t = shotTime_;
    // At 0.025 s the scale is 1.3, from 0.05 to 0.1 s it is 1.6, and at 0.125 s it is 1.3 again.
    // Any time outside the shot, such as -1, leaves it at 1.
    float scale = 1.f;
    if (t >= 0.f && t < kKickTime)
        scale = 1.f + (kSightKick - 1.f) * t / kKickTime;
    else if (t >= kKickTime && t < kPunchTime)
        scale = kSightKick;
    else if (t >= kPunchTime && t < kShotTime)
        scale = kSightKick - (kSightKick - 1.f) * (t - kPunchTime) / kKickTime;
    if (gunSightTrans) gunSightTrans->transform().setLocalScale({scale, scale, 1.f});
    // Outside the punch progress is 1, which makes the last factor, and so the kick, zero. At
    // 0.0125 s progress is 0.125, the sine is 1 and the kick is -5 x 0.875 = -4.375 degrees.
    const float progress = t >= 0.f && t < kPunchTime ? t / kPunchTime : 1.f;
    kick_ = kPunch * std::sin(progress * kPi * 2.f * static_cast<float>(kPunchSwings)) * (1.f - progress);
    Pose();
}

void GunController::StepShot(float dt) {
    if (shotTime_ < 0.f) return;
    shotTime_ += dt;
    if (shotTime_ >= kShotTime) {
        if (isLooping_) {
            // Keeps the overrun so the loop holds its rhythm: 0.16 s becomes 0.01 s. A long frame
            // of 0.5 s becomes 0.05 s and replays the effects once, not three times.
            shotTime_ = std::fmod(shotTime_, kShotTime);
            RestartShotLoop();
        } else {
            shotTime_ = -1.f;
        }
    }
    // Also runs on the step that ends a shot, when shotTime_ is -1, which brings sight and gun
    // back to rest.
    ShowKick();
}

}  // namespace bb
