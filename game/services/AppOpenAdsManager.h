#pragma once
// The app-open advertisement's manager: one ad loaded through the primary network and shown
// over the home screen's loading, at most APP_OPEN_MAX_PER_RUN times a run and, when asked to
// check the gap, not within APP_OPEN_AD_GAP seconds of the last one (or of a song result).
#include <functional>
#include <memory>

#include "game/state/Singleton.h"

namespace eng {
class FullScreenAd;
}

namespace bb {

class AppOpenAdsManager : public Singleton<AppOpenAdsManager> {
public:
    static constexpr const char* kAppOpenUnitId = "app-open";

    // Real time since start-up when the last app-open ad closed (or a result panel opened).
    float lastTimeShowAppOpenAd = -1000000.f;
    int shownThisRun = 0;

    // Loads an ad; onLoaded runs on the main thread once one is ready (never on a failure).
    void AppOpen_LoadAds(std::function<void()> onLoaded);
    bool IsAdAvailable() const;
    // Shows the loaded ad, if any, within the run's allowance (and the gap when checkGap).
    void AppOpen_ShowAdIfAvailable(bool checkGap);

private:
    std::shared_ptr<eng::FullScreenAd> appOpenAd_;
    std::shared_ptr<eng::FullScreenAd> showingAd_;  // kept until it closes
};

}  // namespace bb
