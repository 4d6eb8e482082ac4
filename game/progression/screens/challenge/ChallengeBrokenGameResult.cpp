/*
 * Shows the broken condition's text and turns the buttons into events for the battle, which does
 * the actual leaving or restarting.
 */
#include "game/progression/screens/challenge/ChallengeBrokenGameResult.h"

#include "engine/ui/text/Text.h"
#include "game/progression/screens/challenge/ChallengeGameResult.h"

namespace bb {

void ChallengeBrokenGameResult::Show(ChallengePtr shownNode, ChallengeAchievementPtr shownStage,
                                     const ChallengeMatchResult& result) {
    node = std::move(shownNode);
    stage = std::move(shownStage);
    if (txtContent && stage && result.Recorder) txtContent->setText(stage->LiveUpdate(*result.Recorder));
    // Hidden only when the stage is known to be got over under this node; with node or stage
    // missing the button stays on.
    if (btnUnlockWithAds) btnUnlockWithAds->SetActive(!(node && stage && stage->IsGetOver(node->id)));
    gameObject()->SetActive(true);
}

void ChallengeBrokenGameResult::OnUnlockByAdsButtonClicked() {
    ChallengeGameResult::GetOverByAds(node, stage, challengeController);
}

void ChallengeBrokenGameResult::OnClickBtnReplay() {
    // Home and Replay share this flag, so the first click wins and a Home click during the replay
    // wait is ignored.
    if (isLeaving_) return;
    isLeaving_ = true;
    StartRoutine(ReplayCor());
}

eng::Routine ChallengeBrokenGameResult::ReplayCor() {
    onLoadNextLevel.Invoke();
    co_await eng::WaitRealtime{1.0};  // the song is paused behind the panel
    onReplay.Invoke();
}

void ChallengeBrokenGameResult::OnClickBtnHome() {
    if (isLeaving_) return;
    isLeaving_ = true;
    onHomeClick.Invoke();
}

}  // namespace bb
