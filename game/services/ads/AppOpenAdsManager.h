#pragma once
// The app-open advertisement's manager: one ad loaded through the primary network and shown
// over the home screen's loading and when the player comes back to the window, at most
// APP_OPEN_MAX_PER_RUN times a run, only while the loaded ad is younger than adExpiryHours and,
// when asked to check the gap, not within APP_OPEN_AD_GAP seconds of any full-screen ad.
//
// The network's callbacks may come on any thread: each is handed to the main thread.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/base/Event.h"
#include "engine/core/time/Routine.h"
#include "game/state/scene/Singleton.h"

namespace eng {
class FullScreenAd;
}

namespace bb {

class AppOpenAdsManager : public Singleton<AppOpenAdsManager> {
public:
    // Used when the ads configuration names no app-open unit.
    static constexpr const char* kAppOpenUnitId = "app-open";
    static constexpr int adExpiryHours = 4;
    static constexpr double kResumeDelaySeconds = 0.3;

    std::shared_ptr<eng::FullScreenAd> appOpenAd;  // loaded and not yet shown
    bool isShowingAd = false;
    std::chrono::system_clock::time_point loadTime;  // when appOpenAd loaded (UTC)
    // Real time since start-up when the last app-open ad closed (or a result panel opened).
    float lastTimeShowAppOpenAd = -1000000.f;
    int shownThisRun = 0;

    // Loads an ad; onLoaded runs on the main thread once one is ready (never on a failure).
    void AppOpen_LoadAds(std::function<void()> onLoaded);
    // An ad is held, is fresh, and (with checkGap) no full-screen ad was seen lately.
    bool AppOpen_IsAdAvailable(bool checkGap) const;
    bool IsAdAvailable() const { return AppOpen_IsAdAvailable(false); }
    // Shows the loaded ad, if any, within the run's allowance (and the gap when checkGap).
    // A held ad found too old is dropped and a new one asked for.
    void AppOpen_ShowAdIfAvailable(bool checkGap);
    bool IsAdGapElapsed(bool checkGap) const;
    // Age of the held ad in hours; 0 with none.
    double AdAgeHours() const;
    bool isLoading() const { return isLoading_; }

    // The window lost (true) or regained (false) the player's focus.
    void OnApplicationPause(bool paused);

    void OnAdClosed();
    void OnAdFailedToPresent(const std::string& message);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Routine ShowAdAfterResume();
    void HookEvents(eng::FullScreenAd& ad);

    std::shared_ptr<eng::FullScreenAd> showingAd_;  // kept until it closes
    bool isLoading_ = false;
    eng::ScopedSubscription pauseSubscription_;
};

}  // namespace bb
