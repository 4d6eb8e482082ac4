/*
 * Moves the ball through a round, one hop at a time. While the game plays, Update steers; once
 * StartMoving has run, it also sets the depth from the song clock, derives the hop from that depth
 * and shapes the ball from the resulting motion. A hop runs from fromPlatform to toPlatform, and
 * its end goes to Land or Miss, which both advance that pair and report to the controller. Reset
 * returns to the first platform, while Revive goes back to the last one reached and moves the song
 * with it.
 */
#include "game/modes/skystep/ball/Player.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/gtc/quaternion.hpp>

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/modes/skystep/flow/SkyStepGameController.h"
#include "game/modes/skystep/flow/SkyStepGameManager.h"
#include "game/modes/skystep/flow/SkyStepMusicController.h"
#include "game/modes/skystep/theme/MovingLoop.h"
#include "game/modes/skystep/theme/SkyStepConfig.h"
#include "game/modes/skystep/track/LevelGenerator.h"
#include "game/modes/skystep/track/Platform.h"
#include "game/music/chart/SkyStepLevelData.h"
#include "game/music/chart/SkyStepNoteData.h"
#include "game/screens/SettingController.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

namespace {

Platform* PlatformOf(eng::Transform* t) { return t ? t->gameObject()->GetComponent<Platform>() : nullptr; }

const eng::Touch* Pointer() {
    // The lane keys' stand-in fingers are not a pointer.
    for (const eng::Touch& touch : eng::Input::touches())
        if (touch.fingerId < eng::Input::kLaneKeyFingerId) return &touch;
    return nullptr;
}

}  // namespace

void Player::Awake() {
    if (jumpingPart) ballBody = jumpingPart->GetComponent<eng::Rigidbody>();
    if (!mainCamera) mainCamera = eng::Camera::main();
    isMoving = false;
}

float Player::SongTime() const { return gameController ? gameController->SongTime() : 0.f; }

// ---------------------------------------------------------------- the round

void Player::StartMoving() {
    // Counts as pressed from the start, so a finger already down steers without a new Began,
    // measured from the last stored pressPoint.
    isPressed = true;
    isMoving = true;
    sensitivity = SettingController::PlayerSensitivity();
}

void Player::StopMoving() {
    // Land, Miss and the controller can all ask for a stop; the guard keeps a later call from
    // launching the ball again.
    if (!isMoving) return;
    isMoving = false;
    // The ball flies on under physics.
    if (eng::Rigidbody* body = ballBody.get()) {
        body->SetKinematic(false);
        const glm::vec3 forward =
            jumpingPart ? jumpingPart->transform().rotation() * glm::vec3{0.f, 0.f, 1.f} : glm::vec3{0.f, 0.f, 1.f};
        body->SetVelocity(forward * SpeedMoving);
    }
    frameMotion = glm::vec3{0.f};
}

void Player::Reset() {
    isMoving = false;
    if (eng::Rigidbody* body = ballBody.get()) body->SetKinematic(true);
    frameMotion = glm::vec3{0.f};
    fromPlatform = toPlatform = toBackPlatform = nullptr;
    eng::Transform* first = levelGenerator ? levelGenerator->GetSpecificPlatform(0) : nullptr;
    const glm::vec3 p = transform().position();
    if (first) transform().setPosition({p.x, p.y, first->position().z});
    sideOffset = 0.f;
    if (jumpingPart) {
        jumpingPart->transform().setLocalPosition({first ? first->position().x : 0.f, 0.f, 0.f});
        jumpingPart->transform().setLocalRotation(glm::quat{1.f, 0.f, 0.f, 0.f});
        jumpingPart->transform().setLocalScale(glm::vec3{baseSize});
    }
    lastBallPosition = glm::vec3{0.f};
    landedCount = missedCount = 0;
}

// Puts the stopped ball back on fromPlatform; the controller uses this both for a pause and for a
// revival. With no fromPlatform yet, the position and the song are left alone.
void Player::Revive() {
    isMoving = false;
    if (eng::Rigidbody* body = ballBody.get()) body->SetKinematic(true);
    frameMotion = glm::vec3{0.f};
    Platform* from = PlatformOf(fromPlatform);
    if (!from) return;
    const glm::vec3 at = fromPlatform->position();
    const glm::vec3 p = transform().position();
    transform().setPosition({p.x, p.y, at.z});
    // UpdateJump writes sideOffset into the ball's local x, so without this the ball would jump
    // back to its old side on the next hop frame.
    sideOffset = at.x;
    if (jumpingPart) {
        jumpingPart->transform().setLocalPosition({at.x, 0.f, 0.f});
        jumpingPart->transform().setLocalScale(glm::vec3{baseSize});
        lastBallPosition = jumpingPart->transform().position();
    }
    // It stays put under the ball.
    if (auto* loop = fromPlatform->gameObject()->GetComponent<MovingLoop>()) loop->setEnabled(false);
    if (levelGenerator) levelGenerator->RebaseAt(*from);
    // The song returns to this platform's timePlay, to match the depth the ball was just put at.
    if (gameController)
        if (MusicController* music = gameController->musicController.get()) music->SetTimePlayMusic(from->timePlay);
}

// The chart's offset is added before the multipliers, so they scale it too: an offset of 2 with a
// multiple of 1.5 and a boost of 1 contributes 3 to the speed. A missing chart or song leaves its
// neutral value.
void Player::ChangeSpeed() {
    float offset = 0.f;
    float multiple = 1.f;
    float boost = 1.f;
    if (gameController) {
        if (const MusicController* music = gameController->musicController.get(); music && music->levelData)
            offset = music->levelData->speedOffset;
    }
    if (const LevelController* level = LevelController::ins.get()) {
        boost = level->GetBoostSpeedRate();
        if (SongPtr song = level->GetCurrentSong()) multiple = song->GetSpeedMultiple(level->gameDifficultMode);
    }
    SpeedMoving = (SkyStepConfig::BASE_SPEED + offset) * multiple * boost;
}

// ---------------------------------------------------------------- the frame

void Player::Update() {
    if (!gameController) return;
    if (gameController->gameState == GameState::PAUSE) return;
    if (gameController->gameState == GameState::PLAYING) FollowFinger();
    if (!isMoving) return;
    // MoveForward must come before UpdateJump, which reads the new depth, and SquashAndStretch
    // last, since it measures how far the ball really moved.
    MoveForward();
    UpdateJump();
    SquashAndStretch();
}

float Player::SteerStep(float side, float target) {
    // From side 0 with target 2, successive calls give 0.8, then 1.28, closing 40 percent of the
    // gap each time; a target beyond the track stops at kMaxSide.
    return std::clamp(side + (target - side) * kFollowRate, -kMaxSide, kMaxSide);
}

void Player::FollowFinger() {
    // The arrow keys steer at a steady speed.
    const float dt = eng::Time::deltaTime();
    const float keys = (eng::Input::GetKey(SDLK_RIGHT) ? 1.f : 0.f) - (eng::Input::GetKey(SDLK_LEFT) ? 1.f : 0.f);
    if (keys != 0.f) sideOffset = std::clamp(sideOffset + keys * kKeySteerSpeed * dt, -kMaxSide, kMaxSide);

    const eng::Touch* touch = Pointer();
    eng::Camera* camera = mainCamera.get();
    if (!touch || !camera) return;
    const eng::Ray ray = camera->ScreenPointToRay({touch->position.x, touch->position.y, 0.f});
    eng::RaycastHit hit{};
    if (!eng::Physics::Raycast(ray, kPointerReach, groundLayer, &hit)) return;
    if (touch->phase == eng::TouchPhase::Began) {
        isPressed = true;
        pressPoint = hit.point;
    } else if (touch->phase == eng::TouchPhase::Ended || touch->phase == eng::TouchPhase::Canceled) {
        isPressed = false;
    }
    // The aim is the drag since the press times sensitivity: 1 unit to the right at 2.7 aims at
    // 2.7, and from 0 the first frame reaches 1.08.
    if (isPressed) sideOffset = SteerStep(sideOffset, (hit.point.x - pressPoint.x) * sensitivity);
}

void Player::MoveForward() {
    // From the song clock through the round's time-to-z mapping, so the ball meets each
    // platform at its note's time however the frames fall.
    const glm::vec3 p = transform().position();
    const float z = levelGenerator ? levelGenerator->BallZAt(SongTime())
                                   : p.z + SpeedMoving * eng::Time::deltaTime();
    transform().setPosition({p.x, p.y, z});
}

// The cosine is 0 at both ends and 1 halfway. With jumpHeigh 5, a distance of 6 peaks at 3, while
// a distance of 10 would reach 5 and is flattened to 4.
float Player::HopHeight(float progress, float distance) const {
    const float arc = std::fabs(std::cos((progress - 0.5f) * std::numbers::pi_v<float>));
    return std::clamp(arc * jumpHeigh * distance * 0.1f, 0.f, kMaxHopHeight);
}

void Player::UpdateJump() {
    if (!levelGenerator) return;
    // The first call only picks the starting platform; the hop begins on the next frame.
    if (!fromPlatform) {
        fromPlatform = levelGenerator->GetSpecificPlatform(0);
        return;
    }
    if (!toPlatform) toPlatform = levelGenerator->GetSpecificPlatform(1);
    if (!toBackPlatform) toBackPlatform = levelGenerator->GetSpecificPlatformBack(1);
    if (!toPlatform) return;
    const glm::vec3 from = fromPlatform->position();
    const glm::vec3 to = toPlatform->position();
    jumpDistance = glm::distance(from, to);
    // Progress is measured in depth alone, so steering does not change it: from z 10 to 18, a ball
    // at 14 is at 0.5, the top of the arc.
    const float span = to.z - from.z;
    // Two platforms at one depth: the hop is over as soon as it starts.
    const float progress = span != 0.f ? (transform().position().z - from.z) / span : 1.f;
    jumpProgress = std::clamp(progress, 0.f, 1.f);
    arcHeight = std::fabs(std::cos((jumpProgress - 0.5f) * std::numbers::pi_v<float>));
    const float height = HopHeight(jumpProgress, jumpDistance);
    if (jumpingPart) jumpingPart->transform().setLocalPosition({sideOffset, height, 0.f});
    if (jumpProgress >= 1.f) CheckLanding();
}

void Player::CheckLanding() {
    if (!jumpingPart || !toPlatform) return;
    const glm::vec3 ball = jumpingPart->transform().position();
    // A touch on any platformLayer collider counts as a landing. The distance to a point 0.3 above
    // toPlatform's origin does not decide the hit, only how good it was.
    if (eng::Physics::CheckSphere(ball, kLandingRadius, platformLayer))
        Land(glm::distance(ball, toPlatform->position() + glm::vec3{0.f, 0.3f, 0.f}));
    else
        Miss();
}

void Player::Land(float distance) {
    Platform* landed = PlatformOf(toPlatform);
    lastLandingDistance = distance;
    ++landedCount;
    if (eng::ParticleEmitter* effect = hitEffect.get()) {
        effect->transform().setPosition(toPlatform->position());
        effect->Play();
    }
    SkyStepNoteData* note = landed ? landed->noteData : nullptr;
    if (landed) landed->Hit(distance < SkyStepConfig::PERFECT_DISTANCE);
    if (note && gameController) {
        // A long note split over platforms is sung in parts: the first piece starts it, the last
        // one ends it, and the pieces between make no call.
        if (!SkyStepLevelData::SungAsLongNote(note->length))
            gameController->PlayCharacterSing(landed->noteID, true);
        else if (!note->isContinuation)
            gameController->PlayCharacterSingLongStart(landed->noteID, true);
        else if (note->isLastPiece)
            gameController->PlayCharacterSingLongEnd(landed->noteID, true);
    }
    // The platform just reached becomes the start of the next hop; GetNextPlatform supplies its
    // end, and null there ends the run.
    fromPlatform = toPlatform;
    toPlatform = levelGenerator ? levelGenerator->GetNextPlatform() : nullptr;
    toBackPlatform = levelGenerator ? levelGenerator->GetSpecificPlatformBack(1) : nullptr;
    if (SkyStepGameManager* manager = SkyStepGameManager::ins.get()) manager->AddScore(distance);
    if (gameController) {
        if (HealthBar* bar = gameController->healthBar.get()) bar->Increase(1);
        gameController->TruePressButton(false);
        gameController->countBoxPass(true);
        gameController->OnBoxTriggerPrefectLine(note);
    }
    if (!toPlatform) StopMoving();  // no track left to hop on
}

void Player::Miss() {
    ++missedCount;
    // The strip's effect must play before toBackPlatform advances, or it would show on the next
    // strip.
    if (Platform* strip = PlatformOf(toBackPlatform)) strip->PlayFailEff();
    Platform* missed = PlatformOf(toPlatform);
    SkyStepNoteData* note = missed ? missed->noteData : nullptr;
    if (gameController) gameController->OnBoxTriggerPrefectLine(note);
    // A miss does not stop the ball: it hops on from the missed platform as if it had landed.
    fromPlatform = toPlatform;
    toPlatform = levelGenerator ? levelGenerator->GetNextPlatform() : nullptr;
    toBackPlatform = levelGenerator ? levelGenerator->GetSpecificPlatformBack(1) : nullptr;
    if (gameController) {
        const Platform* strip = PlatformOf(toBackPlatform);
        gameController->MissPressButton(strip ? strip->noteID : 0, false);
        // The lane of the note that was missed; a platform without a note has none to play.
        if (note && missed) gameController->PlayCharacterMiss(missed->noteID, true);
        gameController->countBoxPass(true);
    }
    if (!toPlatform) StopMoving();
}

void Player::SquashAndStretch() {
    if (!jumpingPart) return;
    eng::Transform& ball = jumpingPart->transform();
    const glm::vec3 position = ball.position();
    frameMotion = position - lastBallPosition;
    lastBallPosition = position;
    const float m = glm::length(frameMotion);
    // The look direction must have unit length, so a ball that did not move keeps its last turn
    // instead of dividing by zero.
    if (m > 0.f) ball.setRotation(glm::quatLookAtLH(frameMotion / m, glm::vec3{0.f, 1.f, 0.f}));
    // With baseSize and scaleMultiplyer at 1, a motion of 0.3 gives a width of 0.7 and a length of
    // 1.3; the clamps bound both on a long frame.
    const float thin = std::clamp(baseSize - m * scaleMultiplyer, 0.4f, 2.f);
    const float length = std::clamp(baseSize + m * scaleMultiplyer, 0.4f, 3.f);
    ball.setLocalScale({thin, thin, length});
}

}  // namespace bb
