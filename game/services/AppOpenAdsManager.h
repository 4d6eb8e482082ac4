#pragma once
// The app-open advertisement's manager. Only its clock of the last app-open ad is here so far:
// the song result panel stamps it, so that no app-open ad follows a result at once.
#include "game/state/Singleton.h"

namespace bb {

class AppOpenAdsManager : public Singleton<AppOpenAdsManager> {
public:
    // Real time since start-up when the last app-open ad closed (or a result panel opened).
    float lastTimeShowAppOpenAd = -1000000.f;
};

}  // namespace bb
