/*
 * Offers a rewarded interstitial without a tap. OnEnable marks a start, Update hands it to Begin,
 * and Begin skips, shows the ad at once or counts down to it. A reward raises onAutoRun, while the
 * other endings go through Skip as long as the panel exists.
 */
#include "game/battle/panels/RewardFullAutoShow.h"

#include "game/battle/hud/labels/TimeCountDown.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/ui/AlphaLoading.h"

namespace bb {
namespace {

void EndOverlay() {
    for (AlphaLoading* overlay : eng::FindObjectsOfType<AlphaLoading>(true))
        overlay->EndLoading(RewardFullAutoShow::kOverlayFadeSeconds);
}

}  // namespace

// The count-down starts on the next frame: a panel enabled while it is built has no count-down
// set yet.
void RewardFullAutoShow::OnEnable() { isStartPending_ = true; }

void RewardFullAutoShow::Update() {
    if (!isStartPending_) return;
    isStartPending_ = false;
    Begin();
}

void RewardFullAutoShow::Begin() {
    AdsManager* ads = AdsManager::ins.get();
    // Checked before counting, so no count-down runs toward an ad that is not ready.
    if (!ads || !ads->IsRewardedInterstitialAdReady()) {
        Skip();
        return;
    }
    if (!txtCountDown) {
        // The request can end in Skip at once, which already hides the panel; the line after it
        // then changes nothing.
        ShowAdsReward();
        gameObject()->SetActive(false);
        return;
    }
    eng::Ref<RewardFullAutoShow> self(this);
    txtCountDown->StartRun(
        kCountDownSeconds,
        [self](bool) {
            RewardFullAutoShow* panel = self.get();
            if (!panel) return;
            panel->ShowAdsReward();
            panel->gameObject()->SetActive(false);
        },
        nullptr);
}

void RewardFullAutoShow::ShowAdsReward() {
    // Fetched again because a count-down may have passed since Begin looked.
    AdsManager* ads = AdsManager::ins.get();
    eng::Ref<RewardFullAutoShow> self(this);
    auto skip = [self] {
        if (RewardFullAutoShow* panel = self.get()) panel->Skip();
        EndOverlay();
    };
    if (!ads) {
        skip();
        return;
    }
    ads->ShowRewardedInterstitialAd(
        [self] {
            if (RewardFullAutoShow* panel = self.get()) panel->onAutoRun.Invoke();
            EndOverlay();
        },
        skip, skip);
}

void RewardFullAutoShow::Skip() {
    // Also cancels a start that Update has not yet picked up.
    isStartPending_ = false;
    if (TimeCountDown* count = txtCountDown.get()) count->Stop();
    gameObject()->SetActive(false);
    onSkip.Invoke();
}

}  // namespace bb
