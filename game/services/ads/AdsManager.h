#pragma once
// The one way the game shows advertisements: the bottom banner, interstitials between screens
// and songs, rewarded ads (and their fallbacks) and rewarded interstitials.
//
// Interstitials are paced by AppConstants (seconds since the last one, main and other
// requests apart; 5 s after a reward; a minimum of songs started). Every full-screen show hides
// the banner and is covered by the fading loading overlay; every end of one shows the banner
// again. Nothing blocks or throws: a missing ad ends in cb(false) or the fail outcome, and
// failures are reported as analytics design events.
//
// Every SDK callback is handed to the main thread and runs in the next frame, so the callbacks
// given here always run on the main thread, never inside the SDK's own thread.
//
// Callers reach it through `AdsManager::ins`; when it is null (no facade in the scene, as in
// tests of other screens) treat it as "no ad shown".
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/platform/MainThreadDispatcher.h"

namespace bb {

class AdsData;
class RewardedShowOutcomes;

class AdsManager : public eng::Component, public eng::ISecondNetworkListener {
public:
    using Callback = std::function<void()>;
    using ResultCallback = std::function<void(bool shown)>;

    // The kept instance: the first copy to wake; later copies destroy themselves.
    static inline eng::Ref<AdsManager> ins;

    AdsManager();
    ~AdsManager() override;

    // --- for every caller
    // Asks for an interstitial. cb hears at once whether one is being shown; cbClose runs when
    // a shown one closes, never when none was shown. isMain: asked from inside a song (result,
    // game-over, pause, replay); false for menus, scene changes and song starts.
    void ShowAdsAndLoading(bool isMain, ResultCallback cb = nullptr, Callback cbClose = nullptr);
    // A rewarded ad, else an interstitial standing in for one. Exactly one of the callbacks
    // runs, once (any may be empty); then the banner shows again and, with isHideLoading, the
    // loading overlay ends over 0.5 s.
    void ShowRewardedAd(Callback successCb, Callback failCb, Callback skipCb, bool isHideLoading = true);
    // The held rewarded interstitial behind the loading overlay. The callbacks run as given
    // (exactly one, once): the success callback ends the overlay itself; the banner is left alone.
    void ShowRewardedInterstitialAd(Callback successCb, Callback failCb, Callback skipCb);
    // True when a rewarded interstitial is held; otherwise asks for one and answers false.
    bool IsRewardedInterstitialAdReady();
    void showBannerView(bool checkGameScene);
    void hideBannerView(bool force);

    // Real time since start of the last interstitial, for main and other requests.
    float LastTimeShowAdsFullVideo() const { return lastTimeShowAdsFullVideo; }
    float LastTimeShowAdsFullVideo2() const { return lastTimeShowAdsFullVideo2; }
    // Real time since start of the last rewarded ad that succeeded or was skipped.
    float lastTimeShowAdsReward = 0.f;

    // The pacing gate of interstitials.
    bool CanShowInterstitial(bool isMain) const;

    // --- outcomes of the rewarded show under way (main thread)
    void Reward();
    void RewardSkip();
    void RewardError();

    // --- start-up and requests
    void Init();
    void requestPelta();
    void RequestInterstitial();
    void RequestRewardedAd();
    void RequestRewardedInterstitial();
    void RequestBanner();
    void LoadSecondNetworkAds();

    // --- SDK handlers, already on the main thread
    void OnInitComplete();
    void OnInterstitialClosed();
    void OnRewardSuccess();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoClosed();
    void OnRewardedInterstitialDismissed();
    void OnBannerLoaded();
    void OnSecondRewardCompletion(eng::ShowCompletionState state);

    // The second network's listener operations, on the main thread (a relay brings them here).
    void OnShowFailure(const std::string& placement, const eng::AdError& error) override;
    void OnShowStart(const std::string& placement) override;
    void OnShowClick(const std::string& placement) override;
    void OnShowComplete(const std::string& placement, eng::ShowCompletionState state) override;
    void OnInitializationComplete() override;
    void OnInitializationFailed(const eng::AdError& error) override;
    void OnAdLoaded(const std::string& placement) override;
    void OnAdFailedToLoad(const std::string& placement, const eng::AdError& error) override;

    // --- state
    std::shared_ptr<AdsData> adsData;
    std::shared_ptr<eng::BannerAd> bannerView;
    std::shared_ptr<eng::FullScreenAd> interstitialAd;
    std::shared_ptr<eng::FullScreenAd> rewardedAd;
    std::shared_ptr<eng::FullScreenAd> rewardedInterstitialAd;
    bool isShowBanner = false;
    bool isRewardEarned = false;
    bool isSecondVideoLoaded = false;
    bool isSecondRewardLoaded = false;
    // A rewarded show is waiting for its outcome.
    bool HasPendingRewardOutcome() const;
    // The banner's height over its width while it shows, else 0.
    float bannerHeightDivideWidth() const { return bannerRatio_; }

    // --- seam to the banner area, built elsewhere
    // Where the banner's height over width goes (the banner area lifts panels by it).
    static inline std::function<void(float ratio)> bannerRatioSink;

    // The network names and placement sent with ad events.
    static constexpr const char* kPrimaryNetworkName = "pelta";
    static constexpr const char* kSecondNetworkName = "velto";
    static constexpr const char* kSecondRewardEventPlacement = "VeltoReward";
    static constexpr float kOverlayFadeSeconds = 0.5f;
    static constexpr float kRewardToInterstitialGap = 5.f;
    static constexpr float kAppVolume = 0.5f;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void ShowInterstitial(bool isMain, ResultCallback onResult, Callback onClose);
    void OnInterstitialFailedToPresent();
    void StoreRewardOutcomes(Callback successCb, Callback failCb, Callback skipCb, bool isHideLoading);
    void StartLoading() const;
    void EndLoading() const;
    void SetBannerRatio(float ratio);
    static float Now();
    // Runs `handler` on this component on the main thread in the next frame, if it still lives.
    std::function<void()> ToMain(std::function<void(AdsManager&)> handler);

    float lastTimeShowAdsFullVideo = -1000000.f;
    float lastTimeShowAdsFullVideo2 = 0.f;
    std::shared_ptr<RewardedShowOutcomes> rewardOutcomes_;
    Callback adsFullScreenCloseCb;
    // The full-screen ad now showing stands in for a rewarded one: failing to show is a fail.
    bool fullScreenIsRewardFallback_ = false;
    float bannerRatio_ = 0.f;
    eng::MainThreadPoster poster_;
    std::shared_ptr<eng::ISecondNetworkListener> secondRelay_;
};

}  // namespace bb
