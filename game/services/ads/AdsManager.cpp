#include "game/services/ads/AdsManager.h"

#include <optional>
#include <utility>

#include "engine/sdk/analytics/Analytics.h"
#include "game/services/ads/AdsData.h"
#include "game/services/analytics/AnalyticsEventNames.h"
#include "game/services/ads/RewardedShowOutcomes.h"
#include "game/services/ads/SecondNetworkRelay.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/PlayerStats.h"

namespace bb {
namespace {

using Names = AnalyticsEventNames;

// Frame times are summed floats: an interval of exactly n seconds must pass on its frame.
constexpr float kTimeTolerance = 1e-3f;

void DesignEvent(std::string_view name) { eng::Analytics::Instance().DesignEvent(name); }

void AdShowEvent(eng::AdType type, std::string_view network, std::string_view placement) {
    eng::Analytics::Instance().AdEvent(eng::AdAction::Show, type, network, placement);
}

std::string PixelSize(float width, float height) {
    return std::to_string(static_cast<int>(width)) + "x" + std::to_string(static_cast<int>(height));
}

// Carries SDK callbacks, from whatever thread they arrive on, to the facade on the main thread
// in the next frame. Made on the main thread; copied into the SDK's hooks.
struct MainHop {
    eng::MainThreadPoster poster;
    eng::Ref<AdsManager> target;

    void operator()(std::function<void(AdsManager&)> handler) const {
        poster.Post([target = target, handler = std::move(handler)] {
            if (AdsManager* ads = target.get()) handler(*ads);
        });
    }
};

}  // namespace

AdsManager::AdsManager() = default;
AdsManager::~AdsManager() = default;

// ---------------------------------------------------------------- lifecycle

void AdsManager::Awake() {
    if (ins && ins.get() != this) {
        eng::Object::Destroy(gameObject());
        return;
    }
    ins = this;
    eng::DontDestroyOnLoad(gameObject());
    poster_ = eng::MainThreadDispatcher::Current().poster();
    secondRelay_ = std::make_shared<SecondNetworkRelay>(poster_, eng::Ref<AdsManager>(this));
}

void AdsManager::Start() {
    if (ins.get() != this) return;
    adsData = AdsData::Load();
    Init();
}

void AdsManager::OnDestroy() {
    // Nothing the networks still hold may reach a facade that is gone (the hooks check).
    for (auto* ad : {&interstitialAd, &rewardedAd, &rewardedInterstitialAd}) {
        if (*ad) (*ad)->Destroy();
        ad->reset();
    }
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
    secondRelay_.reset();
}

float AdsManager::Now() { return eng::Time::realtimeSinceStartup(); }

std::function<void()> AdsManager::ToMain(std::function<void(AdsManager&)> handler) {
    MainHop hop{poster_, eng::Ref<AdsManager>(this)};
    return [hop, handler = std::move(handler)] { hop(handler); };
}

void AdsManager::Init() {
    if (!adsData) adsData = AdsData::Load();
    eng::IPrimaryAdNetwork& primary = eng::AdNetworks::Primary();
    primary.Initialize(ToMain([](AdsManager& ads) { ads.OnInitComplete(); }));
    primary.SetAppVolume(kAppVolume);

    // The second network starts itself; we only hear about it, or find it already up.
    eng::ISecondAdNetwork& second = eng::AdNetworks::Second();
    second.SetInitializationListener(secondRelay_);
    if (second.IsInitialized()) LoadSecondNetworkAds();
}

void AdsManager::OnInitComplete() {
    // No banner exists yet: this records the wish and creates one.
    showBannerView(false);
    requestPelta();
}

void AdsManager::requestPelta() {
    RequestInterstitial();
    RequestRewardedAd();
    RequestRewardedInterstitial();
}

// ---------------------------------------------------------------- requests

void AdsManager::RequestInterstitial() {
    if (!adsData) adsData = AdsData::Load();
    std::shared_ptr<eng::FullScreenAd> ad = eng::AdNetworks::Primary().CreateInterstitial(adsData->pelta_full_video_id);
    if (!ad) return;
    const MainHop hop{poster_, eng::Ref<AdsManager>(this)};
    const std::weak_ptr<eng::FullScreenAd> weak = ad;
    ad->OnAdClosed = [hop] { hop([](AdsManager& ads) { ads.OnInterstitialClosed(); }); };
    ad->OnAdFailedToPresent = [hop](const eng::AdError& error) {
        hop([error](AdsManager& ads) {
            eng::Log::Warning("Fail to show Interstitial ads " + error.ToString());
            ads.OnInterstitialFailedToPresent();
        });
    };
    ad->OnAdFailedToLoad = [hop, weak](const eng::AdError& error) {
        hop([weak, error](AdsManager& ads) {
            eng::Log::Warning("Fail to load Interstitial ads " + error.ToString());
            if (auto failed = weak.lock()) {
                failed->Destroy();
                if (ads.interstitialAd == failed) ads.interstitialAd.reset();
            }
            DesignEvent(Names::ADS_FAILED_LOAD_INTERSTITIAL);
        });
    };
    interstitialAd = ad;
    ad->Load();
}

void AdsManager::RequestRewardedAd() {
    if (!adsData) adsData = AdsData::Load();
    std::shared_ptr<eng::FullScreenAd> ad = eng::AdNetworks::Primary().CreateRewarded(adsData->pelta_reward_video_id);
    if (!ad) return;
    const MainHop hop{poster_, eng::Ref<AdsManager>(this)};
    const std::weak_ptr<eng::FullScreenAd> weak = ad;
    ad->OnAdFailedToLoad = [hop, weak](const eng::AdError& error) {
        hop([weak, error](AdsManager& ads) {
            eng::Log::Warning("Fail to load rewardBasedVideo ads " + error.ToString());
            if (auto failed = weak.lock()) {
                failed->Destroy();
                if (ads.rewardedAd == failed) ads.rewardedAd.reset();
            }
            DesignEvent(Names::ADS_FAILED_LOAD_REWARDED_VIDEO);
        });
    };
    ad->OnUserEarnedReward = [hop] { hop([](AdsManager& ads) { ads.HandleRewardBasedVideoRewarded(); }); };
    ad->OnAdClosed = [hop] { hop([](AdsManager& ads) { ads.HandleRewardBasedVideoClosed(); }); };
    // Without this the show would wait for an outcome that never comes.
    ad->OnAdFailedToPresent = [hop, weak](const eng::AdError& error) {
        hop([weak, error](AdsManager& ads) {
            eng::Log::Warning("Fail to show rewardBasedVideo ads " + error.ToString());
            if (auto failed = weak.lock()) {
                failed->Destroy();
                if (ads.rewardedAd == failed) ads.rewardedAd.reset();
            }
            ads.RewardError();
            if (!ads.rewardedAd) ads.RequestRewardedAd();
        });
    };
    rewardedAd = ad;
    ad->Load();
}

void AdsManager::RequestRewardedInterstitial() {
    if (!adsData) adsData = AdsData::Load();
    const MainHop hop{poster_, eng::Ref<AdsManager>(this)};
    eng::AdNetworks::Primary().LoadRewardedInterstitial(
        adsData->pelta_reward_full_id, [hop](std::shared_ptr<eng::FullScreenAd> ad, const eng::AdError* failure) {
            std::optional<eng::AdError> error;
            if (failure) error = *failure;
            hop([hop, ad = std::move(ad), error](AdsManager& ads) {
                if (error || !ad) {
                    eng::Log::Warning("Fail to load rewardedInterstitialAd ads " +
                                      (error ? error->ToString() : std::string("no ad")));
                    DesignEvent(Names::ADS_FAILED_LOAD_REWARDED_INTERSTITIAL);
                    return;
                }
                eng::Log::Info("Rewarded interstitial ad loaded");
                const std::weak_ptr<eng::FullScreenAd> weak = ad;
                ad->OnAdFailedToPresent = [hop, weak](const eng::AdError&) {
                    hop([weak](AdsManager& a) {
                        if (auto failed = weak.lock(); failed && a.rewardedInterstitialAd == failed)
                            a.rewardedInterstitialAd.reset();
                        a.RewardError();
                        eng::Log::Warning("Rewarded interstitial ad has failed to present.");
                    });
                };
                ad->OnAdPresented = [hop, weak] {
                    hop([weak](AdsManager& a) {
                        if (auto shown = weak.lock(); shown && a.rewardedInterstitialAd == shown)
                            a.rewardedInterstitialAd.reset();
                        eng::Log::Info("Rewarded interstitial ad has presented.");
                    });
                };
                ad->OnAdClosed = [hop] { hop([](AdsManager& a) { a.OnRewardedInterstitialDismissed(); }); };
                ad->OnAdPaid = [hop](const eng::AdValue&) {
                    hop([](AdsManager&) { eng::Log::Info("Rewarded interstitial ad has received a paid event."); });
                };
                ads.rewardedInterstitialAd = ad;
            });
        });
}

void AdsManager::RequestBanner() {
    if (bannerView) return;
    if (!adsData) adsData = AdsData::Load();
    std::shared_ptr<eng::BannerAd> banner =
        eng::AdNetworks::Primary().CreateBanner(adsData->pelta_banner_id, eng::AdPosition::Bottom);
    if (!banner) return;
    const MainHop hop{poster_, eng::Ref<AdsManager>(this)};
    const std::weak_ptr<eng::BannerAd> weak = banner;
    banner->OnBannerAdLoaded = [hop, weak] {
        hop([weak](AdsManager& ads) {
            // A banner dropped since it began loading is not ours to show.
            if (auto loaded = weak.lock(); loaded && ads.bannerView == loaded) ads.OnBannerLoaded();
        });
    };
    banner->OnBannerAdLoadFailed = [hop, weak](const eng::AdError& error) {
        hop([weak, error](AdsManager& ads) {
            eng::Log::Warning("Fail to load banner " + error.ToString());
            if (auto failed = weak.lock()) {
                failed->Destroy();
                if (ads.bannerView == failed) ads.bannerView.reset();
            }
            DesignEvent(Names::ADS_FAILED_LOAD_BANNER);
        });
    };
    bannerView = banner;
    banner->Load();
}

void AdsManager::LoadSecondNetworkAds() {
    if (!adsData) adsData = AdsData::Load();
    eng::ISecondAdNetwork& second = eng::AdNetworks::Second();
    second.Load(adsData->velto_full_video_id, secondRelay_);
    second.Load(adsData->velto_full_reward_id, secondRelay_);
}

// ---------------------------------------------------------------- interstitials

bool AdsManager::CanShowInterstitial(bool isMain) const {
    const float now = Now();
    const float last = isMain ? lastTimeShowAdsFullVideo : lastTimeShowAdsFullVideo2;
    const int interval = isMain ? AppConstants::INTERSTITIAL_INTERVAL : AppConstants::INTERSTITIAL_INTERVAL_NOT_MAIN;
    return now - last + kTimeTolerance >= static_cast<float>(interval) &&
           now - lastTimeShowAdsReward + kTimeTolerance >= kRewardToInterstitialGap &&
           PlayerStats::GetPlaySongCount() >= AppConstants::SONGS_BEFORE_INTERSTITIAL;
}

void AdsManager::ShowAdsAndLoading(bool isMain, ResultCallback cb, Callback cbClose) {
    ShowInterstitial(
        isMain,
        [this, isMain, cb = std::move(cb)](bool shown) {
            if (shown) {
                StartLoading();
                hideBannerView(true);
                if (!isMain) eng::Analytics::Instance().DesignEvent(Names::ADS_SHOW_NOT_MAIN, 1.f);
            }
            if (cb) cb(shown);
        },
        [this, cbClose = std::move(cbClose)] {
            showBannerView(false);
            if (cbClose) cbClose();
        });
}

void AdsManager::ShowInterstitial(bool isMain, ResultCallback onResult, Callback onClose) {
    if (!CanShowInterstitial(isMain)) {
        onResult(false);
        return;
    }
    if (!adsData) adsData = AdsData::Load();
    adsFullScreenCloseCb = std::move(onClose);
    fullScreenIsRewardFallback_ = false;
    eng::ISecondAdNetwork& second = eng::AdNetworks::Second();
    if (interstitialAd && interstitialAd->IsLoaded()) {
        eng::Log::Info("pelta ready, show ads now ");
        std::shared_ptr<eng::FullScreenAd> shown = interstitialAd;
        shown->Show();
        RequestInterstitial();  // the next one loads while this one shows
        onResult(true);
        AdShowEvent(eng::AdType::Interstitial, kPrimaryNetworkName, adsData->pelta_full_video_id);
    } else if (second.IsInitialized() && isSecondVideoLoaded) {
        eng::Log::Info("pelta not ready, show velto now ");
        second.Show(adsData->velto_full_video_id, secondRelay_);
        onResult(true);
        AdShowEvent(eng::AdType::Interstitial, kSecondNetworkName, adsData->VELTO_ADS_ID);
    } else {
        eng::Log::Info("pelta not ready, velto neither ");
        onResult(false);
        adsFullScreenCloseCb = nullptr;
        DesignEvent(Names::ADS_FAILED_SHOW_INTERSTITIAL);
        OnInterstitialClosed();  // a failed attempt restarts the intervals too
    }
    if (!interstitialAd) RequestInterstitial();
}

void AdsManager::OnInterstitialClosed() {
    EndLoading();
    lastTimeShowAdsFullVideo = Now();
    lastTimeShowAdsFullVideo2 = Now();
    fullScreenIsRewardFallback_ = false;
    Callback close = std::move(adsFullScreenCloseCb);
    adsFullScreenCloseCb = nullptr;
    if (close) close();
}

void AdsManager::OnInterstitialFailedToPresent() {
    // Standing in for a rewarded ad, an interstitial that never showed earns nothing.
    if (fullScreenIsRewardFallback_) {
        adsFullScreenCloseCb = nullptr;
        RewardError();
    }
    OnInterstitialClosed();
}

// ---------------------------------------------------------------- rewarded

bool AdsManager::HasPendingRewardOutcome() const { return rewardOutcomes_ && rewardOutcomes_->pending(); }

void AdsManager::StoreRewardOutcomes(Callback successCb, Callback failCb, Callback skipCb, bool isHideLoading) {
    auto finish = [this, isHideLoading](const Callback& callerCb, bool restartsRewardGap) {
        if (callerCb) callerCb();
        showBannerView(false);
        if (isHideLoading) EndLoading();
        if (restartsRewardGap) lastTimeShowAdsReward = Now();
    };
    rewardOutcomes_ = std::make_shared<RewardedShowOutcomes>(
        [finish, cb = std::move(successCb)] { finish(cb, true); },
        [finish, cb = std::move(failCb)] { finish(cb, false); },
        [finish, cb = std::move(skipCb)] { finish(cb, false); });
}

void AdsManager::ShowRewardedAd(Callback successCb, Callback failCb, Callback skipCb, bool isHideLoading) {
    hideBannerView(true);
    StoreRewardOutcomes(std::move(successCb), std::move(failCb), std::move(skipCb), isHideLoading);
    isRewardEarned = false;
    if (!adsData) adsData = AdsData::Load();
    eng::ISecondAdNetwork& second = eng::AdNetworks::Second();

    // Closing an interstitial that stands in for a rewarded ad counts as the reward.
    auto closeIsReward = [this] {
        fullScreenIsRewardFallback_ = true;
        adsFullScreenCloseCb = [outcomes = rewardOutcomes_] { outcomes->Success(); };
    };

    if (rewardedAd && rewardedAd->IsLoaded()) {
        std::shared_ptr<eng::FullScreenAd> shown = rewardedAd;
        shown->Show();
        StartLoading();
    } else if (second.IsInitialized() && isSecondRewardLoaded) {
        second.Show(adsData->velto_full_reward_id, secondRelay_);
        StartLoading();
    } else if (interstitialAd && interstitialAd->IsLoaded()) {
        eng::Log::Info("pelta ready, show fake reward ads now ");
        closeIsReward();
        std::shared_ptr<eng::FullScreenAd> shown = interstitialAd;
        shown->Show();
        StartLoading();
        RequestInterstitial();
        AdShowEvent(eng::AdType::Interstitial, kPrimaryNetworkName, adsData->pelta_full_video_id);
    } else if (second.IsInitialized() && isSecondVideoLoaded) {
        eng::Log::Info("pelta not ready, show velto now ");
        closeIsReward();
        second.Show(adsData->velto_full_video_id, secondRelay_);
        StartLoading();
        AdShowEvent(eng::AdType::Interstitial, kSecondNetworkName, adsData->VELTO_ADS_ID);
    } else {
        std::shared_ptr<RewardedShowOutcomes> outcomes = rewardOutcomes_;
        outcomes->Fail();
        DesignEvent(Names::ADS_FAILED_SHOW_REWARDED_VIDEO);
        eng::Log::Info("No RewardedVideo available");
    }
    if (!rewardedAd) RequestRewardedAd();
}

void AdsManager::Reward() {
    isRewardEarned = true;
    if (HasPendingRewardOutcome()) OnRewardSuccess();
}

void AdsManager::OnRewardSuccess() {
    std::shared_ptr<RewardedShowOutcomes> outcomes = rewardOutcomes_;
    if (!outcomes || !outcomes->Success()) return;
    lastTimeShowAdsFullVideo = Now();
    lastTimeShowAdsFullVideo2 = Now();
}

void AdsManager::RewardSkip() {
    std::shared_ptr<RewardedShowOutcomes> outcomes = rewardOutcomes_;
    if (!outcomes || !outcomes->Skip()) return;
    EndLoading();
    lastTimeShowAdsReward = Now();
}

void AdsManager::RewardError() {
    std::shared_ptr<RewardedShowOutcomes> outcomes = rewardOutcomes_;
    if (!outcomes || !outcomes->Fail()) return;
    EndLoading();
}

void AdsManager::HandleRewardBasedVideoRewarded() {
    isRewardEarned = true;
    Reward();
}

void AdsManager::HandleRewardBasedVideoClosed() {
    RequestRewardedAd();
    eng::Log::Info("Done reward video. Try load again");
    if (!isRewardEarned) RewardSkip();
}

void AdsManager::ShowRewardedInterstitialAd(Callback successCb, Callback failCb, Callback skipCb) {
    rewardOutcomes_ = std::make_shared<RewardedShowOutcomes>(std::move(successCb), std::move(failCb), std::move(skipCb));
    isRewardEarned = false;
    if (rewardedInterstitialAd) {
        StartLoading();
        std::shared_ptr<eng::FullScreenAd> shown = rewardedInterstitialAd;
        const MainHop hop{poster_, eng::Ref<AdsManager>(this)};
        shown->OnUserEarnedReward = [hop] {
            hop([](AdsManager& ads) {
                ads.isRewardEarned = true;
                ads.Reward();
            });
        };
        shown->Show();
        return;
    }
    std::shared_ptr<RewardedShowOutcomes> outcomes = rewardOutcomes_;
    outcomes->Fail();
    RequestRewardedInterstitial();
    DesignEvent(Names::ADS_FAILED_SHOW_REWARDED_INTERSTITIAL);
    eng::Log::Info("No reward full video available");
}

bool AdsManager::IsRewardedInterstitialAdReady() {
    if (rewardedInterstitialAd) return true;
    RequestRewardedInterstitial();
    return false;
}

void AdsManager::OnRewardedInterstitialDismissed() {
    eng::Log::Info("Rewarded interstitial ad has dismissed presentation.");
    RequestRewardedInterstitial();
    eng::Log::Info("Done reward video. Try load again");
    if (!isRewardEarned) RewardSkip();
}

// ---------------------------------------------------------------- second network

void AdsManager::OnSecondRewardCompletion(eng::ShowCompletionState state) {
    switch (state) {
        case eng::ShowCompletionState::Skipped:
            eng::Log::Info("The ad was skipped before reaching the end.");
            RewardSkip();
            break;
        case eng::ShowCompletionState::Completed:
            eng::Log::Info("The ad was successfully shown.");
            Reward();
            AdShowEvent(eng::AdType::RewardedVideo, kSecondNetworkName, kSecondRewardEventPlacement);
            break;
        case eng::ShowCompletionState::Unknown:
            RewardError();
            break;
    }
}

void AdsManager::OnShowFailure(const std::string& placement, const eng::AdError& error) {
    if (!adsData) return;
    eng::Log::Warning("velto show failed :: " + placement + " :: " + error.ToString());
    eng::ISecondAdNetwork& second = eng::AdNetworks::Second();
    if (placement == adsData->velto_full_reward_id) {
        RewardError();
        isSecondRewardLoaded = false;
        second.Load(placement, secondRelay_);
    } else if (placement == adsData->velto_full_video_id) {
        OnInterstitialFailedToPresent();
        isSecondVideoLoaded = false;
        second.Load(placement, secondRelay_);
    }
}

void AdsManager::OnShowStart(const std::string& placement) {
    if (!adsData) return;
    if (placement == adsData->velto_full_reward_id)
        isSecondRewardLoaded = false;
    else if (placement == adsData->velto_full_video_id)
        isSecondVideoLoaded = false;
    else
        return;
    eng::AdNetworks::Second().Load(placement, secondRelay_);
}

void AdsManager::OnShowClick(const std::string& /*placement*/) {}

void AdsManager::OnShowComplete(const std::string& placement, eng::ShowCompletionState state) {
    if (!adsData) return;
    if (placement == adsData->velto_full_reward_id)
        OnSecondRewardCompletion(state);
    else if (placement == adsData->velto_full_video_id)
        OnInterstitialClosed();
}

void AdsManager::OnInitializationComplete() {
    eng::Log::Info("OnInitializationComplete");
    LoadSecondNetworkAds();
}

void AdsManager::OnInitializationFailed(const eng::AdError& error) {
    eng::Log::Warning("OnInitializationFailed :: message :: " + error.message);
}

void AdsManager::OnAdLoaded(const std::string& placement) {
    if (!adsData) return;
    eng::Log::Info("velto loaded :: " + placement);
    if (placement == adsData->velto_full_reward_id) isSecondRewardLoaded = true;
    if (placement == adsData->velto_full_video_id) isSecondVideoLoaded = true;
}

void AdsManager::OnAdFailedToLoad(const std::string& placement, const eng::AdError& error) {
    if (!adsData) return;
    eng::Log::Warning("velto failed to load :: " + placement + " :: " + error.message);
    if (placement == adsData->velto_full_reward_id) isSecondRewardLoaded = false;
    if (placement == adsData->velto_full_video_id) isSecondVideoLoaded = false;
}

// ---------------------------------------------------------------- banner

void AdsManager::OnBannerLoaded() {
    if (!bannerView) return;
    if (isShowBanner)
        showBannerView(true);
    else
        hideBannerView(false);
}

void AdsManager::showBannerView(bool checkGameScene) {
    if (checkGameScene && LevelController::ins &&
        eng::SceneManager::ActiveSceneName() == LevelController::GetSceneGameName() &&
        (AppConstants::BANNER_IN_GAME < 1 ||
         PlayerStats::GetPlaySongCount() < AppConstants::SONGS_BEFORE_BANNER_IN_GAME)) {
        eng::Log::Info("Skip show banner ads in game because of config");
        return;
    }
    eng::Log::Info("showBannerView");
    isShowBanner = true;
    if (bannerView) {
        bannerView->Show();
        const float width = bannerView->GetWidthInPixels();
        const float height = bannerView->GetHeightInPixels();
        eng::Log::Info("Banner size " + PixelSize(width, height));
        if (width > 0.f) SetBannerRatio(height / width);
    } else {
        DesignEvent(Names::ADS_FAILED_SHOW_BANNER);
        RequestBanner();
    }
}

void AdsManager::hideBannerView(bool force) {
    // A banner the game scene would be allowed to show stays when the game scene asks it away
    // without force; showing there needs both switches, so keeping it does too.
    if (!force && AppConstants::BANNER_IN_GAME > 0 &&
        PlayerStats::GetPlaySongCount() >= AppConstants::SONGS_BEFORE_BANNER_IN_GAME)
        return;
    eng::Log::Info("Hide banner view");
    if (bannerView) {
        bannerView->Hide();
        SetBannerRatio(0.f);
    }
    isShowBanner = false;
}

void AdsManager::SetBannerRatio(float ratio) {
    bannerRatio_ = ratio;
    if (bannerRatioSink) bannerRatioSink(ratio);
}

// ---------------------------------------------------------------- loading overlay

void AdsManager::StartLoading() const {
    if (AlphaLoading* overlay = AlphaLoading::Instance()) overlay->StartLoading(kOverlayFadeSeconds);
}

void AdsManager::EndLoading() const {
    // Ends whatever overlay is up; none up means nothing to end (no overlay is made for it).
    for (AlphaLoading* overlay : eng::FindObjectsOfType<AlphaLoading>(true)) overlay->EndLoading(kOverlayFadeSeconds);
}

}  // namespace bb
