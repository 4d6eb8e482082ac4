#pragma once
// A panel that counts down 3 seconds and then shows a rewarded interstitial by itself; when no
// such ad is ready it gives up at once (and the facade asks for one for next time).
#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace bb {

class TimeCountDown;

class RewardFullAutoShow : public eng::Component {
public:
    static constexpr int kCountDownSeconds = 3;
    static constexpr float kOverlayFadeSeconds = 0.5f;

    eng::Ref<TimeCountDown> txtCountDown;
    eng::Event<> onAutoRun;  // the ad rewarded the player
    eng::Event<> onSkip;     // the panel gave up

    void ShowAdsReward();
    // Hides the panel, stops the count-down without its callback and raises onSkip.
    void Skip();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Begin();
    bool isStartPending_ = false;
};

}  // namespace bb
