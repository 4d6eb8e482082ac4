/*
 * Runs a revival offer in one of two forms, chosen by whether txtCountDown is set. With it,
 * OnEnable marks a start, Update begins the count-down, and its end requests the ad and hides the
 * panel. Without it, OnEnable picks between the free and the paid button. The outcome leaves
 * through onRevival or onGiveUp, and the static rules are shared with GameUI::ShowReplayScreen.
 */
#include "game/battle/panels/ReplayGame.h"

#include "game/battle/hud/labels/TimeCountDown.h"
#include "game/music/sound/AudioManager2.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/common/AppConstants.h"
#include "game/state/storage/PlayerStats.h"

namespace bb {
namespace {

void StopMenuMusic() {
    if (AudioManager2* sound = eng::FindObjectOfType<AudioManager2>(true)) sound->StopBGM();
}

// Ends the fading overlay when one is up; none up means nothing to end.
void EndOverlay() {
    for (AlphaLoading* overlay : eng::FindObjectsOfType<AlphaLoading>(true)) overlay->EndLoading(0.5f);
}

}  // namespace

// GameUI::ShowReplayScreen sets the flag after opening the panel, so OnEnable still gets the same
// answer as the HUD did. The count's limit is inclusive.
bool ReplayGame::IsLaunchFreeRevival() {
    return !PlayerStats::isFreeRevivalShown &&
           PlayerStats::GetPlayGameCount() <= AppConstants::LAUNCHES_WITH_FREE_REVIVAL;
}

// The limit is inclusive: if it were 20 seconds, 20.0 would be early and 20.1 would not.
bool ReplayGame::IsEarlyInSong(float songTime) {
    return songTime <= static_cast<float>(AppConstants::FREE_REVIVAL_SECONDS);
}

void ReplayGame::OnEnable() {
    isAdPending_ = false;
    if (txtCountDown) {
        isCountDownPending_ = true;
        return;
    }
    const bool free = IsLaunchFreeRevival() || IsEarlyInSong(battleView ? battleView->SongTime() : 0.f);
    if (btnFreeRevival) btnFreeRevival->SetActive(free);
    if (btnRevival) btnRevival->SetActive(!free);
}

void ReplayGame::Update() {
    if (!isCountDownPending_ || !txtCountDown) return;
    // Cleared before the run starts, so later frames do not start it again.
    isCountDownPending_ = false;
    eng::Ref<ReplayGame> self(this);
    txtCountDown->StartRun(
        kCountDownSeconds,
        [self](bool) {
            ReplayGame* panel = self.get();
            if (!panel) return;
            panel->ShowAdsRewardToRevival();
            panel->gameObject()->SetActive(false);
        },
        nullptr);
}

void ReplayGame::FreeRevival() {
    if (!battleView || !battleView->HasBattle()) return;
    // Health depends on the song time alone. A launch offer taken late in the song is free too,
    // but gives false and so full health.
    const bool isHalfHealth = IsEarlyInSong(battleView->SongTime());
    gameObject()->SetActive(false);
    onRevival.Invoke(isHalfHealth);
    StopMenuMusic();
}

void ReplayGame::Skip() {
    // Stopped first, so a count-down still running cannot go on to request the ad after the player
    // gave up.
    if (txtCountDown) txtCountDown->Stop();
    gameObject()->SetActive(false);
    onGiveUp.Invoke();
}

void ReplayGame::RewardedRevival() {
    isAdPending_ = false;
    gameObject()->SetActive(false);
    onRevival.Invoke(false);
    StopMenuMusic();
}

void ReplayGame::ShowAdsRewardToRevival() {
    if (isAdPending_) return;
    isAdPending_ = true;
    eng::Ref<ReplayGame> self(this);
    // One ending for a missing ad service and for both unrewarded callbacks. The panel may be
    // hidden or gone by then, so it is looked up again, while the overlay is ended in either case.
    auto giveUp = [self] {
        if (ReplayGame* panel = self.get()) {
            panel->isAdPending_ = false;
            panel->onGiveUp.Invoke();
        }
        EndOverlay();
    };
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        giveUp();
        return;
    }
    ads->ShowRewardedInterstitialAd(
        [self] {
            if (ReplayGame* panel = self.get()) {
                panel->isAdPending_ = false;
                panel->onRevival.Invoke(false);
            }
            EndOverlay();
            StopMenuMusic();
        },
        giveUp, giveUp);
}

}  // namespace bb
