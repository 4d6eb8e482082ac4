/*
 * Keeps a loaded full-screen ad in appOpenAd, moves it to showingAd_ for the time it is on screen,
 * and requests the next one once it closes or fails to present. A show begins with a call to
 * AppOpen_ShowAdIfAvailable, made directly or by the routine that runs after the application
 * resumes. Network callbacks change nothing themselves: they post to the main thread, where the
 * manager is looked up again through a Ref, so its fields need no lock.
 */
#include "game/services/ads/AppOpenAdsManager.h"

#include <algorithm>
#include <ctime>

#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/platform/MainThreadDispatcher.h"
#include "game/Game.h"
#include "game/services/ads/AdsData.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/common/AppConstants.h"

namespace bb {
namespace {

std::string LocalClock(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The configured id wins; with no AdsData instance, or an empty id in it, the built-in constant is
// used.
std::string UnitId() {
    if (AdsData::ins && !AdsData::ins->pelta_app_open_ad_id.empty()) return AdsData::ins->pelta_app_open_ad_id;
    return AppOpenAdsManager::kAppOpenUnitId;
}

}  // namespace

void AppOpenAdsManager::Awake() {
    Singleton<AppOpenAdsManager>::Awake();
    eng::Ref<AppOpenAdsManager> self(this);
    pauseSubscription_ = ApplicationPaused().SubscribeScoped([self](bool paused) {
        if (AppOpenAdsManager* manager = self.get()) manager->OnApplicationPause(paused);
    });
}

void AppOpenAdsManager::OnDestroy() {
    // Unsubscribes before the base class tears down, so no pause event can start a routine on a
    // manager that is going away.
    pauseSubscription_.Reset();
    Singleton<AppOpenAdsManager>::OnDestroy();
}

void AppOpenAdsManager::AppOpen_LoadAds(std::function<void()> onLoaded) {
    isLoading_ = true;
    eng::MainThreadPoster poster = eng::MainThreadDispatcher::Current().poster();
    eng::Ref<AppOpenAdsManager> self(this);
    eng::AdNetworks::Primary().LoadAppOpen(
        UnitId(), eng::ScreenOrientation::Portrait,
        [poster, self, onLoaded](std::shared_ptr<eng::FullScreenAd> ad, const eng::AdError* error) {
            // The message is copied now because the posted handler runs later, when the error
            // pointer may no longer be valid.
            const std::string reason = error ? error->message : std::string("no ad");
            poster.Post([self, ad, reason, onLoaded] {
                AppOpenAdsManager* manager = self.get();
                if (!manager) return;
                // Cleared on failure as well as success; left set, it would stop the expiry branch
                // of AppOpen_ShowAdIfAvailable from requesting another ad.
                manager->isLoading_ = false;
                if (!ad) {
                    eng::Log::Info("Failed to load the ad. (reason: " + reason + ")");
                    return;
                }
                manager->appOpenAd = ad;
                manager->loadTime = std::chrono::system_clock::now();
                eng::Log::Info("Load app open ad at " + LocalClock(manager->loadTime));
                if (onLoaded) onLoaded();
            });
        });
}

double AppOpenAdsManager::AdAgeHours() const {
    if (!appOpenAd) return 0.0;
    // The ratio makes the count come out in fractional hours, so 90 minutes gives 1.5.
    const std::chrono::duration<double, std::ratio<3600>> age = std::chrono::system_clock::now() - loadTime;
    return age.count();
}

bool AppOpenAdsManager::IsAdGapElapsed(bool checkGap) const {
    if (!checkGap) return true;
    const float now = eng::Time::realtimeSinceStartup();
    // Without the facade its times are those of a run that showed nothing: the start.
    float full = 0.f, full2 = 0.f, reward = 0.f;
    if (const AdsManager* ads = AdsManager::ins.get()) {
        full = ads->LastTimeShowAdsFullVideo();
        full2 = ads->LastTimeShowAdsFullVideo2();
        reward = ads->lastTimeShowAdsReward;
    }
    // The smallest elapsed time belongs to the latest ad, so one comparison covers all four. With
    // now at 100 and last times of 0, 70, 20 and 40, the elapsed times are 100, 30, 80 and 60, and
    // 30 is tested against the gap.
    const float youngest = std::min({now - full, now - full2, now - lastTimeShowAppOpenAd, now - reward});
    return youngest >= static_cast<float>(AppConstants::APP_OPEN_AD_GAP);
}

bool AppOpenAdsManager::AppOpen_IsAdAvailable(bool checkGap) const {
    return appOpenAd && AdAgeHours() < adExpiryHours && IsAdGapElapsed(checkGap);
}

void AppOpenAdsManager::AppOpen_ShowAdIfAvailable(bool checkGap) {
    if (appOpenAd && AdAgeHours() >= adExpiryHours) {
        // An old ad may no longer be served: make room for a fresh one.
        eng::Log::Info("AppOpenAdsManager :: the held app-open ad expired, loading another");
        appOpenAd->Destroy();
        appOpenAd = nullptr;
        // A request already in flight will fill appOpenAd, so a second is not sent. With no
        // callback passed, the new ad waits for a later show call.
        if (!isLoading_) AppOpen_LoadAds(nullptr);
        return;
    }
    // isShowingAd turns true only when the presented event reaches the main thread. showingAd_ is
    // set before Show(), so testing it too blocks a second show in between.
    if (!AppOpen_IsAdAvailable(checkGap) || isShowingAd || showingAd_) return;
    if (shownThisRun >= AppConstants::APP_OPEN_MAX_PER_RUN) return;
    // The move empties appOpenAd, so the next load can be stored without replacing the ad on
    // screen. Handlers are attached before Show() so that no event is missed, and the count rises
    // even if presenting then fails.
    showingAd_ = std::move(appOpenAd);
    HookEvents(*showingAd_);
    ++shownThisRun;
    showingAd_->Show();
}

void AppOpenAdsManager::HookEvents(eng::FullScreenAd& ad) {
    eng::MainThreadPoster poster = eng::MainThreadDispatcher::Current().poster();
    eng::Ref<AppOpenAdsManager> self(this);
    // Wraps a handler so that it runs on the main thread, and only if the manager still exists.
    // Poster and Ref are captured by value because the ad's callbacks outlive this method.
    auto toMain = [poster, self](std::function<void(AppOpenAdsManager&)> handler) {
        poster.Post([self, handler = std::move(handler)] {
            if (AppOpenAdsManager* manager = self.get()) handler(*manager);
        });
    };
    ad.OnAdClosed = [toMain] { toMain([](AppOpenAdsManager& m) { m.OnAdClosed(); }); };
    ad.OnAdFailedToPresent = [toMain](const eng::AdError& error) {
        toMain([message = error.message](AppOpenAdsManager& m) { m.OnAdFailedToPresent(message); });
    };
    ad.OnAdPresented = [toMain] {
        toMain([](AppOpenAdsManager& m) {
            eng::Log::Info("Displayed app open ad");
            m.isShowingAd = true;
        });
    };
    ad.OnAdImpression = [toMain] { toMain([](AppOpenAdsManager&) { eng::Log::Info("Recorded ad impression"); }); };
    ad.OnAdPaid = [toMain](const eng::AdValue& value) {
        toMain([value](AppOpenAdsManager&) {
            eng::Log::Info("Received paid event. (currency: " + value.currencyCode +
                           ", value: " + std::to_string(value.valueMicros) + ")");
        });
    };
}

void AppOpenAdsManager::OnAdClosed() {
    eng::Log::Info("Closed app open ad");
    showingAd_ = nullptr;
    isShowingAd = false;
    // The gap runs from the close, not from the start of the show, so a long ad does not use up
    // its own gap.
    lastTimeShowAppOpenAd = eng::Time::realtimeSinceStartup();
    AppOpen_LoadAds(nullptr);
}

void AppOpenAdsManager::OnAdFailedToPresent(const std::string& message) {
    eng::Log::Info("Failed to present the ad (reason: " + message + ")");
    // Releasing the ad lets the next show call pass the showingAd_ test. lastTimeShowAppOpenAd
    // stays as it was, so a failed show does not restart the gap.
    showingAd_ = nullptr;
    isShowingAd = false;
    AppOpen_LoadAds(nullptr);
}

void AppOpenAdsManager::OnApplicationPause(bool paused) {
    if (!paused) StartRoutine(ShowAdAfterResume());
}

eng::Routine AppOpenAdsManager::ShowAdAfterResume() {
    // The routine suspends here, so expiry, gap and allowance are judged after the delay, not at
    // the moment of resuming.
    co_await eng::WaitSeconds{kResumeDelaySeconds};
    AppOpen_ShowAdIfAvailable(true);
}

}  // namespace bb
