/*
 * Looks up the sound and ads services at each call and keeps no state, so a service that comes up
 * later is used from then on.
 */
#include "game/battle/flow/FlowServices.h"

#include "engine/core/Core.h"
#include "game/music/sound/AudioManager2.h"
#include "game/services/ads/AdsManager.h"

namespace bb::flow {

namespace {

AudioManager2* Sound() { return eng::FindObjectOfType<AudioManager2>(true); }

}  // namespace

void StopMenuMusic() {
    if (AudioManager2* sound = Sound()) sound->StopBGM();
}

// A null clip leaves the current music as it is.
void PlayMenuMusic(const std::shared_ptr<eng::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager2* sound = Sound()) sound->PlayBGMusic(clip, false);
}

void ShowBanner() {
    if (AdsManager* ads = AdsManager::ins.get()) ads->showBannerView(true);
}

void HideBanner() {
    if (AdsManager* ads = AdsManager::ins.get()) ads->hideBannerView(false);
}

// `next` must hold a callable, as it is run unchecked. It is handed over twice: the first callback
// runs it only when no ad was shown.
void AfterMainInterstitial(std::function<void()> next) {
    AdsManager* ads = AdsManager::ins.get();
    if (!ads) {
        next();
        return;
    }
    ads->ShowAdsAndLoading(
        true, [next](bool shown) {
            if (!shown) next();
        },
        next);
}

}  // namespace bb::flow
