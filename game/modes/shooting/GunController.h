#pragma once
// The gun in play: its sight follows the first finger (or the mouse) sideways, the gun turns
// towards it, and a shot plays the particles, the sound and a short kick of sight and gun, once
// or looping while a hold is fired.
//
// The turn is kept as the gun model's rotation about the vertical axis, as a gun seen from
// behind would turn; the picture under the model is flat for the 2D camera, so it shows that
// turn as a lean towards the sight and the kick's pitch as a recoil.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace eng {
class AudioSource;
class Camera;
class ParticleEmitter;
}  // namespace eng

namespace bb {

class GunController : public eng::Component {
public:
    // The gun in play; set when it starts.
    static inline eng::Ref<GunController> ins;

    static constexpr float kMinTurn = -63.f;  // degrees about the vertical axis
    static constexpr float kMaxTurn = 23.f;
    static constexpr float kTurnSpan = 86.f;  // degrees over the whole sight range
    static constexpr float kSightKick = 1.6f;
    static constexpr float kKickTime = 0.05f;
    static constexpr float kPunchTime = 0.1f;
    static constexpr float kShotTime = kPunchTime + kKickTime;  // one shot: swell, hold, back
    static constexpr float kPunch = -5.f;                        // degrees of pitch
    static constexpr int kPunchSwings = 2;
    static constexpr float kRecoilPerDegree = 0.03f;  // world units the picture moves back per degree of kick
    static constexpr int kSparkCount = 14;

    eng::Ref<eng::GameObject> gunSightTrans;  // the sight
    eng::Ref<eng::GameObject> gunTrans;       // the gun model
    eng::Ref<eng::GameObject> gunPicture;     // the model's flat picture (a child of gunTrans)
    eng::Ref<eng::ParticleEmitter> gunShotEff;
    eng::Ref<eng::AudioSource> audioSource;
    std::string gunID;
    eng::Ref<eng::Camera> viewCamera;  // turns a lane key's screen point into the sight's x; null: the main camera

    // The sight's local x range; the mode sets it from the camera.
    void SetGunPosXConfig(float min, float max);
    float sightMin() const { return sightMinX; }
    float sightMax() const { return sightMaxX; }

    // The sight to (sightStartX + dx / screen width x range x 2), clamped, and the gun turned
    // to match.
    void Aim(float dx);
    // The sight straight to a local x (a lane key), clamped, the gun turned to match.
    void AimAt(float sightX);
    // This frame's input moves the sight: the first touch (or the mouse), a lane key straight to
    // its lane. Runs once a frame, whoever asks first: the mode asks before it shoots.
    void UpdateAim();

    // Virtual so the mode's tests can count the shots of a stand-in gun.
    virtual void PlayShotEff();
    virtual void PlayShotEffLoop();
    virtual void StopShotEffLoop();
    // A shot: the effects, then the kick, once or for ever.
    void Shoot(bool loop);
    bool IsShotLooping() const { return isLooping_; }
    int shotCount() const { return shotCount_; }  // shots begun, loops counted once

    float sightX() const;
    float turn() const;  // the gun's current turn, degrees

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void RestartShotLoop();
    void PlayEffects();
    void TurnTo(float degrees);
    void Pose();  // the gun model's rotation from turn and kick
    void ShowKick();  // the sight's scale and the kick at shotTime_
    void StepShot(float dt);

    float pressX = 0.f;
    float sightStartX = 0.f;
    float sightRestX = 0.f;
    // World units of the 2D view: the model stands at the bottom, under the tap line.
    glm::vec3 gunRestPosition{0.5f, -4.4f, -1.f};
    glm::vec3 gunRestRotation{-13.f, -20.f, 0.f};
    float sightMaxX = 3.f;
    float sightMinX = -3.f;

    float turn_ = -20.f;  // degrees about the vertical axis
    float kick_ = 0.f;    // degrees of pitch the shot's punch adds
    long long aimedFrame_ = -1;
    int activeFinger_ = -1;  // the finger the sight follows; -1 none
    bool isLooping_ = false;
    int shotCount_ = 0;
    float shotTime_ = -1.f;  // seconds into the shot playing; -1 none
};

}  // namespace bb
