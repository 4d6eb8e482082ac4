#pragma once
// Both advertising networks played from a script, for tests and headless runs.
//
// Every load takes the next entry of its queue (one queue per primary format, one per second
// network placement): the entry says whether the load succeeds and what its show does. An
// empty queue answers with the "when empty" entry, by default a load that fails with no fill.
// A show either finishes inside the call (watched to the end, closed early, an undetermined
// end, failed to show) or stays open until FinishOpenAd, as a player would leave it on screen.
//
// Callbacks run inside the call that causes them, or, with Delivery::Worker, on a thread of
// their own that the call waits for: the order stays fixed while the thread differs, as with
// an SDK's own threads.
#include <memory>
#include <string>

#include "engine/sdk/ads/AdNetwork.h"

namespace eng {

enum class ScriptedShow {
    Watched,       // to the end: rewarded formats earn their reward, then it closes
    ClosedEarly,   // closed before the end: no reward
    Undetermined,  // the second network's third end state; the primary network closes early
    FailedToShow,
    Held,          // stays on screen until FinishOpenAd
};

struct ScriptedAd {
    bool loads = true;
    ScriptedShow show = ScriptedShow::Watched;
};

class ScriptedAdNetwork : public IPrimaryAdNetwork, public ISecondAdNetwork {
public:
    ScriptedAdNetwork();
    ~ScriptedAdNetwork() override;
    ScriptedAdNetwork(const ScriptedAdNetwork&) = delete;
    ScriptedAdNetwork& operator=(const ScriptedAdNetwork&) = delete;

    // --- the script
    void Script(AdFormat format, ScriptedAd ad, int times = 1);
    void ScriptSecond(const std::string& placement, ScriptedAd ad, int times = 1);
    void SetWhenEmpty(ScriptedAd ad);
    // Empties every queue; the "when empty" entry stays.
    void ClearScript();

    enum class Delivery { Caller, Worker };
    void SetDelivery(Delivery delivery);

    // The primary network's start-up completes inside Initialize unless held; then
    // CompleteInitialize finishes it.
    void SetHoldInitialize(bool hold);
    void CompleteInitialize();

    // The second network starting itself: success makes it initialised; either way the
    // initialisation listener hears of it.
    void StartSecond(bool succeeds);
    // The second network's placement that earns a reward (for the on-screen front end).
    void SetSecondRewardedPlacement(const std::string& placement);

    // --- the ad on screen
    bool HasOpenAd() const;
    // Ends the open ad: watched to the end (a rewarded one earns its reward) or closed early.
    // False when none is open.
    bool FinishOpenAd(bool watchedToEnd);

    // --- what the game asked for
    int loadCount(AdFormat format) const;
    int showCount(AdFormat format) const;
    int secondLoadCount(const std::string& placement) const;
    int secondShowCount(const std::string& placement) const;
    bool primaryInitialized() const;
    float appVolume() const;
    int bannersCreated() const;
    bool bannerVisible() const;

    // --- IPrimaryAdNetwork
    void Initialize(std::function<void()> onComplete) override;
    void SetAppVolume(float volume) override;
    std::shared_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId) override;
    std::shared_ptr<FullScreenAd> CreateRewarded(const std::string& unitId) override;
    void LoadRewardedInterstitial(const std::string& unitId, LoadCallback callback) override;
    void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, LoadCallback callback) override;
    std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId, AdPosition position) override;

    // --- ISecondAdNetwork
    bool IsInitialized() const override;
    void SetInitializationListener(std::weak_ptr<ISecondNetworkListener> listener) override;
    void Load(const std::string& placement, std::weak_ptr<ISecondNetworkListener> listener) override;
    void Show(const std::string& placement, std::weak_ptr<ISecondNetworkListener> listener) override;

    struct Core;  // shared with the ads it hands out, which may outlive the network

protected:
    // For a front end that draws the ads (main thread, inside the call that opened the ad).
    struct OpenAdInfo {
        AdFormat format = AdFormat::Interstitial;
        std::string placement;  // the unit id, or the second network's placement
        bool rewarded = false;
        bool second = false;
    };
    virtual void OnAdOpened(const OpenAdInfo& /*info*/) {}
    virtual void OnAdFinished() {}
    virtual void OnBannerChanged(bool /*visible*/, float /*width*/, float /*height*/) {}

private:
    friend class ScriptedFullScreenAd;
    friend class ScriptedBannerAd;

    std::shared_ptr<Core> core_;
};

}  // namespace eng
