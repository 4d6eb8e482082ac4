/*
 * Runs the ball's round by driving pieces it holds as plain pointers, most of them checked for
 * null before use. InitGame and Replay both end in ResetGame, so a first round and a repeated one
 * begin from the same state. StartGame then plays the music and holds the ball back in a coroutine
 * until the chart's start has passed. Each landing comes in through AddScore, which adds to the
 * controller's score; the score field here is only zeroed.
 */
#include "game/modes/skystep/flow/SkyStepGameManager.h"

#include "game/modes/skystep/ball/Player.h"
#include "game/modes/skystep/flow/SkyStepGameController.h"
#include "game/modes/skystep/flow/SkyStepMusicController.h"
#include "game/modes/skystep/theme/GameTheme.h"
#include "game/modes/skystep/theme/RoundRingEffect.h"
#include "game/modes/skystep/theme/SkyStepConfig.h"
#include "game/modes/skystep/track/LevelGenerator.h"
#include "game/modes/skystep/track/Pool.h"

namespace bb {

void SkyStepGameManager::Awake() { ins = this; }

void SkyStepGameManager::OnDestroy() {
    // Clears only its own registration, so a manager destroyed after another has woken does not
    // wipe the newer one.
    if (ins.get() == this) ins = nullptr;
}

void SkyStepGameManager::InitGame() { ResetGame(); }
void SkyStepGameManager::Replay() { ResetGame(); }

void SkyStepGameManager::ResetGame() {
    score = star = perfectCount = 0;
    round = 1;
    isRevival = false;
    revivalTime = 0;
    // The music is reset before the track, so notes the track asks for during Init come from
    // rewound cursors and cleared marks.
    if (gameController)
        if (MusicController* music = gameController->musicController.get()) music->resetData();
    if (levelGenerator) levelGenerator->Init();
    if (player) player->Reset();
    if (gameTheme) gameTheme->RandomTheme();
}

void SkyStepGameManager::StartGame() { StartRoutine(StartGameCor()); }

eng::Routine SkyStepGameManager::StartGameCor() {
    MusicController* music = gameController ? gameController->musicController.get() : nullptr;
    if (!music) co_return;
    music->PlayMusic();
    const float startTime = music->levelData ? music->levelData->startTime : 0.f;
    // The wait spans frames in which the music may be destroyed. The predicate then turns true to
    // end the wait, and the check after it keeps the ball still.
    eng::Ref<MusicController> musicRef(music);
    auto passed = [musicRef, startTime] { return !musicRef || musicRef->GetCurrentTimePlay() > startTime; };
    eng::WaitUntil wait(passed);
    co_await wait;
    if (player && musicRef) player->StartMoving();
}

// The tightest threshold is tested first, so the first match is the best grade: 0.7 misses PERFECT
// (0.6) and gives GOOD, 1.0 gives COOL, 1.3 gives BAD.
TouchState SkyStepGameManager::GradeOf(float distance) {
    if (distance <= SkyStepConfig::PERFECT_DISTANCE) return TouchState::PERFECT;
    if (distance <= SkyStepConfig::GOOD_DISTANCE) return TouchState::GOOD;
    if (distance <= SkyStepConfig::COOL_DISTANCE) return TouchState::COOL;
    return TouchState::BAD;
}

int SkyStepGameManager::PointsOf(TouchState grade) {
    switch (grade) {
        case TouchState::PERFECT: return SkyStepConfig::PERFECT_POINTS;
        case TouchState::GOOD: return SkyStepConfig::GOOD_POINTS;
        case TouchState::COOL: return SkyStepConfig::COOL_POINTS;
        case TouchState::BAD: break;
    }
    return SkyStepConfig::BAD_POINTS;
}

void SkyStepGameManager::AddScore(float distance) {
    // The ring is decoration: with no pool, or none to be had from it, the landing is still scored
    // below.
    if (roundRingPool)
        if (eng::GameObject* ring = roundRingPool->GetItem()) {
            if (player && player->jumpingPart) {
                const glm::vec3 at = player->jumpingPart->transform().position();
                ring->transform().setPosition({at.x, at.y - 0.45f, at.z});
            }
            // The alpha of -1 asks GetColor for the theme's own alpha; without a theme the ring is
            // white.
            if (auto* effect = ring->GetComponent<RoundRingEffect>())
                effect->Init(roundRingPool, gameTheme ? GameTheme::GetColor(gameTheme->currentGameColor, -1.f)
                                                      : eng::Color{1.f, 1.f, 1.f, 1.f});
        }
    const TouchState grade = GradeOf(distance);
    if (!gameController) return;
    // A score of 10 and a landing at 0.7 give 10 + 3 = 13.
    gameController->updateScore(gameController->score + PointsOf(grade));
    gameController->PlayBoxTouchedEffectTextByState(grade);
}

}  // namespace bb
