/*
 * Runs the game-over panel from the first button press to the start of the next scene, by raising
 * events that the battle answers. Replay and Home both go through BeginLeave, which plays the end
 * sound and, a second later, raises onReplay or onHomeClick; a locked song's replay first passes
 * through an advertisement. After a replay, ShowBoostItemAutoUse may put a boost offer in between,
 * and ContinueToReplay then raises onStartReplay. UseStageAnimator has to be called before the
 * panel is enabled, since OnEnable is where the panel's own art is hidden.
 */
#include "game/battle/panels/GameOverController.h"

#include "engine/render/animation/Animator.h"
#include "engine/ui/text/Text.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/music/sound/AudioManager2.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {
namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

AudioManager2* Sound() { return eng::FindObjectOfType<AudioManager2>(true); }

}  // namespace

void GameOverController::UseStageAnimator(eng::Animator* stageAnimator) {
    if (!stageAnimator) return;
    animator = stageAnimator;
    hasStageAnimation_ = true;
    stageAnimator->gameObject()->SetActive(true);
}

void GameOverController::OnEnable() {
    if (!hasStageAnimation_) return;
    for (auto& object : listGameOverObject) SetShown(object, false);
}

void GameOverController::Start() {
    LevelController* level = LevelController::ins.get();
    SongPtr song = level ? level->GetCurrentSong() : nullptr;
    // Without a level or a song, locked stays false and the plain Replay shows.
    const bool locked = level && song && VOXGameResult::IsFreePlayKind(level->gameMode) &&
                        !VOXGameResult::IsSongUnlocked(*song);
    SetShown(btnReplay, !locked);
    SetShown(btnUnlockAndReplay, locked);
    if (locked && txtNumAdsRemain) txtNumAdsRemain->setText(VOXGameResult::AdsLeftText(*song));
}

void GameOverController::OnBtnReplayClick() {
    if (isLeaving_ || isWatchingAd_ || isReplayPress) return;
    BeginLeave(true);
}

void GameOverController::OnBtnHomeClick() {
    if (isLeaving_ || isWatchingAd_) return;
    BeginLeave(false);
}

void GameOverController::BeginLeave(bool replay) {
    isLeaving_ = true;
    if (replay) isReplayPress = true;
    if (AudioManager2* sound = Sound()) {
        sound->StopBGM();
        sound->PlaySFX(kEndSound);
    }
    if (animator) animator->SetTrigger(kConfirmTrigger);
    // Raised before the one-second wait, so the next scene can be prepared while the confirm
    // animation plays. Home raises no such event.
    if (replay) onLoadNextLevel.Invoke();
    StartRoutine(LeaveCor(replay));
}

eng::Routine GameOverController::LeaveCor(bool replay) {
    co_await eng::WaitRealtime{1.0};
    if (replay)
        ReplayLevel();
    else
        onHomeClick.Invoke();
}

void GameOverController::ReplayLevel() { onReplay.Invoke(); }

void GameOverController::OnClickBtnUnlockAndReplay() {
    if (isLeaving_ || isWatchingAd_) return;
    LevelController* level = LevelController::ins.get();
    SongPtr song = level ? level->GetCurrentSong() : nullptr;
    if (!song) return;
    // Set before the advertisement starts, so Replay, Home and a second unlock tap are ignored
    // meanwhile; both outcomes clear it, and a failed one leaves the buttons usable again.
    isWatchingAd_ = true;
    eng::Ref<GameOverController> self(this);
    VOXGameResult::WatchAdForSong(
        song,
        [self] {
            GameOverController* panel = self.get();
            if (!panel) return;
            panel->isWatchingAd_ = false;
            panel->BeginLeave(true);
        },
        [self] {
            if (GameOverController* panel = self.get()) panel->isWatchingAd_ = false;
        });
}

void GameOverController::ShowBoostItemAutoUse(int kind) {
    // Kinds other than 0 and 3, such as -1, give no name and so no holder, but are still recorded
    // here.
    autoUseBoostKind = kind;
    const char* name = kind == kBoostHealth ? kItemBoostUseAuto
                       : kind == kBoostGhostTap ? kItemGhostTappingBoostUseAuto
                                                : nullptr;
    eng::Transform* holder = name ? transform().Find(name) : nullptr;
    // An empty holder has no boost button to offer: the replay goes on at once.
    if (!holder || holder->childCount() == 0) {
        ContinueToReplay();
        return;
    }
    for (auto* button : {&btnReplay, &btnUnlockAndReplay, &btnHome}) SetShown(*button, false);
    // One panel at a time in the box: the offer has a title and a line of its own.
    for (auto& object : listGameOverObject) SetShown(object, false);
    holder->gameObject()->SetActive(true);
    SetShown(gBoostOffer, true);
}

void GameOverController::ContinueToReplay() {
    // Play and the path without a holder both end here, and a second call must not start the scene
    // again.
    if (isContinued_) return;
    isContinued_ = true;
    onStartReplay.Invoke();
}

}  // namespace bb
