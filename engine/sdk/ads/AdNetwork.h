#pragma once
// The two advertising SDKs as the game sees them.
//
// The primary network serves a bottom banner and four full-screen formats (interstitial,
// rewarded, rewarded interstitial, app-open). The second network has named placements (an
// interstitial-like video and a rewarded one) and reports to one listener; the game only asks
// whether it is initialised and never starts it itself.
//
// Both may call back on any thread and at any time, including inside the call that started
// the work. Callers hand every callback to the main thread (MainThreadDispatcher).
//
// Local implementations: ScriptedAdNetwork (outcomes from a script, for tests and headless
// runs) and PlaceholderAdNetwork (a full-screen test advertisement in the window). AdNetworks
// holds the pair in use.
#include <functional>
#include <memory>
#include <string>

namespace eng {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };

enum class AdErrorCode { NoFill, NotReady, NotInitialized, AlreadyShowing, Internal };

struct AdError {
    AdErrorCode code = AdErrorCode::Internal;
    std::string message;
    // "<code>: <message>", for log lines.
    std::string ToString() const;
};

// What a shown ad earned its publisher; the paid event.
struct AdValue {
    std::string currencyCode = "USD";
    long long valueMicros = 0;
};

enum class ScreenOrientation { Portrait, Landscape };

// ---------------------------------------------------------------- primary network

// One full-screen ad. Set the events before Load; they may fire on any thread.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    virtual AdFormat format() const = 0;
    virtual const std::string& unitId() const = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded ad; otherwise OnAdFailedToPresent fires.
    virtual void Show() = 0;
    // Drops the ad: no event fires after this.
    virtual void Destroy() = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(const AdError&)> OnAdFailedToLoad;
    std::function<void()> OnAdPresented;
    std::function<void(const AdError&)> OnAdFailedToPresent;
    std::function<void()> OnAdImpression;
    std::function<void()> OnUserEarnedReward;  // rewarded formats, before OnAdClosed
    std::function<void()> OnAdClosed;
    std::function<void(const AdValue&)> OnAdPaid;
};

enum class AdPosition { Bottom, Top };

// The banner: a full-width strip whose height fits the screen's orientation.
class BannerAd {
public:
    virtual ~BannerAd() = default;

    virtual const std::string& unitId() const = 0;
    virtual void Load() = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual bool IsVisible() const = 0;
    virtual void Destroy() = 0;
    // Pixel size on the screen; 0 until loaded.
    virtual float GetWidthInPixels() const = 0;
    virtual float GetHeightInPixels() const = 0;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
};

class IPrimaryAdNetwork {
public:
    virtual ~IPrimaryAdNetwork() = default;

    // onComplete fires once, on any thread.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void SetAppVolume(float volume) = 0;

    virtual std::shared_ptr<FullScreenAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<FullScreenAd> CreateRewarded(const std::string& unitId) = 0;
    // The two formats handed out only once loaded: the callback gets the ad or the error.
    using LoadCallback = std::function<void(std::shared_ptr<FullScreenAd> ad, const AdError* error)>;
    virtual void LoadRewardedInterstitial(const std::string& unitId, LoadCallback callback) = 0;
    virtual void LoadAppOpen(const std::string& unitId, ScreenOrientation orientation, LoadCallback callback) = 0;
    // Full width, adaptive height for the current orientation.
    virtual std::shared_ptr<BannerAd> CreateBanner(const std::string& unitId, AdPosition position) = 0;
};

// ---------------------------------------------------------------- second network

enum class ShowCompletionState { Skipped, Completed, Unknown };

// What the second network reports; every operation may run on any thread.
class ISecondNetworkListener {
public:
    virtual ~ISecondNetworkListener() = default;

    virtual void OnShowFailure(const std::string& placement, const AdError& error) = 0;
    virtual void OnShowStart(const std::string& placement) = 0;
    virtual void OnShowClick(const std::string& placement) = 0;
    virtual void OnShowComplete(const std::string& placement, ShowCompletionState state) = 0;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(const AdError& error) = 0;
    virtual void OnAdLoaded(const std::string& placement) = 0;
    virtual void OnAdFailedToLoad(const std::string& placement, const AdError& error) = 0;
};

class ISecondAdNetwork {
public:
    virtual ~ISecondAdNetwork() = default;

    virtual bool IsInitialized() const = 0;
    // Who hears the end of the network's own start-up (complete or failed). The network starts
    // itself from its settings; when it is already up, nothing more is reported.
    virtual void SetInitializationListener(std::weak_ptr<ISecondNetworkListener> listener) = 0;
    // The listener is held weakly: a listener that is gone hears nothing.
    virtual void Load(const std::string& placement, std::weak_ptr<ISecondNetworkListener> listener) = 0;
    virtual void Show(const std::string& placement, std::weak_ptr<ISecondNetworkListener> listener) = 0;
};

// ---------------------------------------------------------------- the pair in use

class AdNetworks {
public:
    // The built-in ScriptedAdNetwork unless Use gave others; with an empty script every ad
    // fails to load, so the game behaves as with no network.
    static IPrimaryAdNetwork& Primary();
    static ISecondAdNetwork& Second();
    // The networks must outlive their use; nullptr goes back to the built-in one.
    static void Use(IPrimaryAdNetwork* primary, ISecondAdNetwork* second);
};

}  // namespace eng
