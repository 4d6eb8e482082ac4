#pragma once
// The ball: rolls forward along the track at the song's speed, follows the finger (or the
// left/right arrow keys) sideways, hops in an arc from the platform it left to the one it aims
// at, and when the arc ends tests whether it came down on that platform. The object this sits
// on carries the forward position; jumpingPart, its child, the sideways position, the hop, the
// turn and the squash.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Core.h"

namespace eng {
class Camera;
class ParticleEmitter;
class Rigidbody;
}  // namespace eng

namespace bb {

class LevelGenerator;
class SkyStepGameController;

class Player : public eng::Component {
public:
    static constexpr float kMaxSide = 5.f;
    static constexpr float kMaxHopHeight = 4.f;
    static constexpr float kLandingRadius = 0.5f;
    static constexpr float kPointerReach = 100.f;
    static constexpr float kFollowRate = 0.4f;  // share of the way to the finger's aim per frame
    static constexpr float kKeySteerSpeed = 14.f;  // units per second with an arrow key held

    SkyStepGameController* gameController = nullptr;
    LevelGenerator* levelGenerator = nullptr;
    float SpeedMoving = 10.f;
    float jumpHeigh = 5.f;
    std::uint32_t groundLayer = 0, platformLayer = 0, platformBackLayer = 0;
    eng::Ref<eng::GameObject> jumpingPart;
    eng::Ref<eng::ParticleEmitter> hitEffect;
    float baseSize = 1.f;
    float scaleMultiplyer = 1.f;
    float jumpDistance = 0.f;
    float jumpProgress = 0.f;
    float arcHeight = 0.f;
    float sensitivity = 2.7f;
    float sideOffset = 0.f;
    bool isPressed = false;
    bool isMoving = true;
    glm::vec3 frameMotion{0.f};
    glm::vec3 lastBallPosition{0.f};
    eng::Transform* fromPlatform = nullptr;
    eng::Transform* toPlatform = nullptr;
    eng::Transform* toBackPlatform = nullptr;
    eng::Ref<eng::Rigidbody> ballBody;
    eng::Ref<eng::Camera> mainCamera;
    glm::vec3 pressPoint{0.f};

    // Landings and misses since the round began: what a bot or a picture checks.
    int landedCount = 0;
    int missedCount = 0;
    float lastLandingDistance = 0.f;

    void StartMoving();
    void StopMoving();
    void Reset();
    void Revive();
    void ChangeSpeed();

    void FollowFinger();
    void MoveForward();
    void UpdateJump();
    void CheckLanding();
    void SquashAndStretch();
    // The hop's height for a progress and a platform distance: at most kMaxHopHeight.
    float HopHeight(float progress, float distance) const;
    // One steering step towards the finger's aim `target`, kept on the track.
    static float SteerStep(float side, float target);

protected:
    void Awake() override;
    void Update() override;

private:
    float SongTime() const;
    void Land(float distance);
    void Miss();
};

}  // namespace bb
