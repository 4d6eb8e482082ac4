/*
 * Fills the result panel after a challenge song and offers the advertisement way past a lost
 * stage. Show judges the stage once against the finished play, and that verdict drives the title
 * and the choice of buttons. The unlock click hands the kept node and stage to GetOverByAds, which
 * needs no panel and reopens the road map after the reward.
 */
#include "game/progression/screens/challenge/ChallengeGameResult.h"

#include "engine/ui/text/Text.h"
#include "game/progression/MatchRecordView.h"
#include "game/progression/screens/challenge/ChallengeController.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/analytics/AnalyticsHub.h"
#include "game/state/ui/ToastManager.h"

namespace bb {
namespace {

void SetShown(const eng::Ref<eng::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void NoAds() {
    eng::Log::Info(VOXGameResult::kNoAdsLog);
    if (ToastManager* toasts = ToastManager::Instance()) toasts->showToast(VOXGameResult::kNoAdsText);
}

}  // namespace

void ChallengeGameResult::Show(ChallengePtr shownNode, ChallengeAchievementPtr shownStage,
                               const GameFinishedActivity& activity) {
    node = std::move(shownNode);
    stage = std::move(shownStage);
    // Without a stage the play counts as lost, and txtResult keeps its old text.
    const bool win = stage && stage->Match(&activity);
    if (txtGameResult) txtGameResult->setText(win ? kWinText : kLoseText);
    if (txtResult && stage) txtResult->setText(stage->EndUpdate(MatchRecordView(activity.GetRecorder())));
    const bool gotOver = node && stage && stage->IsGetOver(node->id);
    SetShown(btnHome, true);
    SetShown(btnNext, win);
    SetShown(btnReplay, !win);
    // Only a lost stage can be bought: a pass by play is never turned into one by an ad.
    SetShown(btnUnlockAndNext, !win && !gotOver);
    // BuildResultPanel makes no such button, so SetShown skips the empty reference.
    SetShown(btnUnlockAndReplay, false);
    gameObject()->SetActive(true);
}

eng::Routine ChallengeGameResult::ShowResultCor() {
    co_await eng::WaitFrame{};
    isShown = true;
}

void ChallengeGameResult::OnClickBtnUnlockAndNext() {
    eng::Log::Info(kGetOverLog);
    GetOverByAds(node, stage, challengeController);
}

void ChallengeGameResult::GetOverByAds(ChallengePtr node, ChallengeAchievementPtr stage,
                                       eng::Ref<ChallengeController> roadMap) {
    AdsManager* ads = AdsManager::ins.get();
    if (!ads || !node || !stage) {
        NoAds();
        return;
    }
    ads->ShowRewardedAd(
        [node, stage, roadMap] {
            // The stage is marked before the map's Show, which rebuilds from what can be played at
            // that moment; in the other order the map would still draw the old state.
            stage->SetGetOverByAds(node->id);
            if (ChallengeController* map = roadMap.get()) map->Show();
            AnalyticsHub::Instance().ChallengeEvents().OnWatchAdsToGetOver(node->id, stage->id);
        },
        NoAds, nullptr, true);
}

}  // namespace bb
