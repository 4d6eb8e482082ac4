/*
 * Holds at most one loaded app-open ad and one that is being shown. AppOpen_LoadAds fills the
 * first, and AppOpen_ShowAdIfAvailable moves it to the second, so every showing needs a new load.
 * Changes made by the network's callbacks are posted to the main thread.
 */
#include "game/services/AppOpenAdsManager.h"

#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/MainThreadDispatcher.h"
#include "game/state/AppConstants.h"

namespace bb {

void AppOpenAdsManager::AppOpen_LoadAds(std::function<void()> onLoaded) {
    eng::MainThreadPoster poster = eng::MainThreadDispatcher::Current().poster();
    eng::Ref<AppOpenAdsManager> self(this);
    eng::AdNetworks::Primary().LoadAppOpen(
        kAppOpenUnitId, eng::ScreenOrientation::Portrait,
        [poster, self, onLoaded](std::shared_ptr<eng::FullScreenAd> ad, const eng::AdError* error) {
            if (error || !ad) {
                eng::Log::Info("AppOpenAdsManager :: no app-open ad" + (error ? " :: " + error->ToString() : ""));
                return;
            }
            poster.Post([self, ad, onLoaded] {
                AppOpenAdsManager* manager = self.get();
                if (!manager) return;
                // Stored before onLoaded runs, so that onLoaded can show the ad straight away.
                manager->appOpenAd_ = ad;
                if (onLoaded) onLoaded();
            });
        });
}

bool AppOpenAdsManager::IsAdAvailable() const { return appOpenAd_ && appOpenAd_->IsLoaded(); }

void AppOpenAdsManager::AppOpen_ShowAdIfAvailable(bool checkGap) {
    if (!IsAdAvailable() || shownThisRun >= AppConstants::APP_OPEN_MAX_PER_RUN) return;
    const float now = eng::Time::realtimeSinceStartup();
    // The starting time lies far in the past, so the first ad of a run is not held back by the
    // gap.
    if (checkGap && now - lastTimeShowAppOpenAd < static_cast<float>(AppConstants::APP_OPEN_AD_GAP)) return;
    ++shownThisRun;
    showingAd_ = std::move(appOpenAd_);
    eng::MainThreadPoster poster = eng::MainThreadDispatcher::Current().poster();
    eng::Ref<AppOpenAdsManager> self(this);
    showingAd_->OnAdClosed = [poster, self] {
        poster.Post([self] {
            if (AppOpenAdsManager* manager = self.get()) {
                // The gap is counted from the closing of the ad, not from its opening.
                manager->lastTimeShowAppOpenAd = eng::Time::realtimeSinceStartup();
                manager->showingAd_ = nullptr;
            }
        });
    };
    showingAd_->Show();
}

}  // namespace bb
