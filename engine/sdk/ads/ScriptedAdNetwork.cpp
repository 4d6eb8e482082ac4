/*
 * Plays both advertising networks from a script, without any real ads. Each load takes the next
 * entry of its format's or placement's queue, and that entry decides whether the load succeeds and
 * how the later show ends. The network, its ads and its banners share one Core, locked by one
 * mutex. Methods change state under the lock, then release it and hand their callbacks to Deliver.
 * A Held show stays open until FinishOpenAd sends its closing events. Subclasses hear of openings,
 * endings and banner changes through the hooks.
 */
#include "engine/sdk/ads/ScriptedAdNetwork.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/scene/Screen.h"

namespace eng {

using Events = std::vector<std::function<void()>>;

// The state shared by the network and what it hands out. The network owns it and ads keep weak
// pointers, so an ad that outlives the network finds no core and does nothing. The mutex guards
// the fields below.
struct ScriptedAdNetwork::Core {
    mutable std::mutex mutex;
    ScriptedAdNetwork* owner = nullptr;  // null once the network is gone

    std::map<AdFormat, std::deque<ScriptedAd>> queues;
    std::map<std::string, std::deque<ScriptedAd>> secondQueues;
    // Used when a queue has run out; by default such a load fails.
    ScriptedAd whenEmpty{false, ScriptedShow::Watched};
    Delivery delivery = Delivery::Caller;

    bool holdInitialize = false;
    bool primaryInitialized = false;
    // The caller's callback while initialisation is held back.
    std::function<void()> pendingInitialize;
    float volume = 1.f;

    bool secondInitialized = false;
    std::weak_ptr<ISecondNetworkListener> initListener;
    std::string secondRewardedPlacement = "rewardedVideo";
    // Placements loaded and not yet shown, each with the script entry that its show will follow.
    std::map<std::string, ScriptedAd> secondLoaded;

    // One slot for both networks: while a held ad is open, a show on either side fails as already
    // showing. openPrimary is set for a primary ad and stays null for a second-network one.
    bool open = false;
    // A strong pointer, so a held ad lives until it is finished even if the game lets go of it.
    std::shared_ptr<class ScriptedFullScreenAd> openPrimary;
    std::string openSecond;
    std::weak_ptr<ISecondNetworkListener> openSecondListener;

    // Loads and shows are counted as attempts, failed ones included.
    std::map<AdFormat, int> loads, shows;
    std::map<std::string, int> secondLoads, secondShows;
    int bannersCreated = 0;
    std::weak_ptr<class ScriptedBannerAd> lastBanner;

    // The caller must hold the mutex. Takes the oldest entry, or whenEmpty, which is not used up.
    ScriptedAd Next(AdFormat format) {
        auto& q = queues[format];
        if (q.empty()) return whenEmpty;
        ScriptedAd ad = q.front();
        q.pop_front();
        return ad;
    }
    ScriptedAd NextSecond(const std::string& placement) {
        auto& q = secondQueues[placement];
        if (q.empty()) return whenEmpty;
        ScriptedAd ad = q.front();
        q.pop_front();
        return ad;
    }

    // Runs the events in order, here or on a thread of their own that we wait for.
    void Deliver(Events events) {
        if (events.empty()) return;
        Delivery how;
        {
            // Only the mode is read under the lock. The events run without it, because a handler
            // may call straight back into Load or Show, and locking this mutex twice on one thread
            // would hang.
            std::lock_guard lock(mutex);
            how = delivery;
        }
        auto run = [&events] {
            for (auto& e : events) e();
        };
        if (how == Delivery::Worker) {
            std::thread worker(run);
            // Waiting means the events are over when Deliver returns in both modes, and lets the
            // worker use the local list by reference.
            worker.join();
        } else {
            run();
        }
    }

    // Null once the network is gone, so callers test it before calling a hook.
    ScriptedAdNetwork* Owner() {
        std::lock_guard lock(mutex);
        return owner;
    }
};

namespace {

AdError NoFill() { return {AdErrorCode::NoFill, "No fill"}; }
AdError NotReady() { return {AdErrorCode::NotReady, "The ad is not loaded"}; }
AdError AlreadyShowing() { return {AdErrorCode::AlreadyShowing, "Another ad is on screen"}; }
AdError ScriptedFailure() { return {AdErrorCode::Internal, "Scripted failure to show"}; }

bool IsRewarded(AdFormat format) { return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial; }

// Calls a hook of the ad or listener when it is still there.
template <class Hook, class... Args> void Fire(const Hook& hook, Args&&... args) {
    // Calling an unset std::function throws, and a game need not set every hook.
    if (hook) hook(std::forward<Args>(args)...);
}

}  // namespace

// ---------------------------------------------------------------- full-screen ads

class ScriptedFullScreenAd : public FullScreenAd, public std::enable_shared_from_this<ScriptedFullScreenAd> {
public:
    ScriptedFullScreenAd(AdFormat format, std::string unitId, std::weak_ptr<ScriptedAdNetwork::Core> core)
        : format_(format), unitId_(std::move(unitId)), core_(std::move(core)) {}

    AdFormat format() const override { return format_; }
    const std::string& unitId() const override { return unitId_; }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }

    void Load() override {
        auto core = core_.lock();
        // Without a network, or after Destroy, no event fires, not even a failure.
        if (!core || destroyed_) return;
        ScriptedAd entry;
        {
            std::lock_guard lock(core->mutex);
            core->loads[format_]++;
            entry = core->Next(format_);
            // Kept for Show: the entry drawn at load time also settles how the show goes.
            entry_ = entry;
        }
        // The events hold the ad, so it stays alive until they have run.
        auto self = shared_from_this();
        if (entry.loads) {
            // Set before the event, so that an OnAdLoaded handler can call Show at once.
            loaded_ = true;
            core->Deliver({[self] { self->FireIfAlive(self->OnAdLoaded); }});
        } else {
            core->Deliver({[self] { self->FireIfAlive(self->OnAdFailedToLoad, NoFill()); }});
        }
    }

    // For the formats handed out only once loaded.
    void MarkLoaded(ScriptedAd entry) {
        // Runs before the ad is handed to anyone, so no other thread can reach it and entry_ needs
        // no lock.
        entry_ = entry;
        loaded_ = true;
    }

    void Show() override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        auto self = shared_from_this();
        ScriptedAd entry;
        std::optional<AdError> failure;
        {
            std::lock_guard lock(core->mutex);
            core->shows[format_]++;
            entry = entry_;
            // The order matters: an ad turned away because another is open stays loaded and can be
            // shown later, while a scripted failure to show uses up the load.
            if (!loaded_) {
                failure = NotReady();
            } else if (core->open) {
                failure = AlreadyShowing();
            } else {
                loaded_ = false;  // an ad shows once
                if (entry.show == ScriptedShow::FailedToShow) failure = ScriptedFailure();
            }
            if (!failure && entry.show == ScriptedShow::Held) {
                // The slot is taken under the same lock that found it free, so two threads cannot
                // both open an ad.
                core->open = true;
                core->openPrimary = self;
            }
        }
        if (failure) {
            core->Deliver({[self, error = *failure] { self->FireIfAlive(self->OnAdFailedToPresent, error); }});
            return;
        }
        // The hook is called outside the lock, and before OnAdPresented, so what the subclass puts
        // up is there when the game hears of it.
        if (entry.show == ScriptedShow::Held) {
            if (ScriptedAdNetwork* owner = core->Owner())
                owner->OnAdOpened({format_, unitId_, IsRewarded(format_), false});
        }
        Events events{[self] { self->FireIfAlive(self->OnAdPresented); },
                      [self] { self->FireIfAlive(self->OnAdImpression); },
                      [self] { self->FireIfAlive(self->OnAdPaid, AdValue{}); }};
        // A watched rewarded ad gives presented, impression, paid, reward, closed. A held one
        // stops after paid, and FinishOpenAd adds the rest.
        if (entry.show != ScriptedShow::Held) AppendEnd(events, entry.show == ScriptedShow::Watched);
        core->Deliver(std::move(events));
    }

    void Destroy() override {
        // Silences events already under way as well, since the flag is tested as each one fires.
        destroyed_ = true;
        loaded_ = false;
    }

    // The end of a show: the reward when earned, then the close.
    void AppendEnd(Events& events, bool watchedToEnd) {
        auto self = shared_from_this();
        // The reward goes ahead of the close, as listeners of OnAdClosed may rely on knowing the
        // result.
        if (watchedToEnd && IsRewarded(format_))
            events.push_back([self] { self->FireIfAlive(self->OnUserEarnedReward); });
        events.push_back([self] { self->FireIfAlive(self->OnAdClosed); });
    }

private:
    template <class Hook, class... Args> void FireIfAlive(const Hook& hook, Args&&... args) {
        if (!destroyed_) Fire(hook, std::forward<Args>(args)...);
    }

    AdFormat format_;
    std::string unitId_;
    std::weak_ptr<ScriptedAdNetwork::Core> core_;
    // Atomic because they are read and written without the core's mutex, possibly from a worker's
    // event.
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
    ScriptedAd entry_;  // guarded by the core's mutex
};

// ---------------------------------------------------------------- banner

class ScriptedBannerAd : public BannerAd, public std::enable_shared_from_this<ScriptedBannerAd> {
public:
    ScriptedBannerAd(std::string unitId, std::weak_ptr<ScriptedAdNetwork::Core> core)
        : unitId_(std::move(unitId)), core_(std::move(core)) {}

    const std::string& unitId() const override { return unitId_; }

    void Load() override {
        auto core = core_.lock();
        if (!core || destroyed_) return;
        ScriptedAd entry;
        {
            std::lock_guard lock(core->mutex);
            core->loads[AdFormat::Banner]++;
            entry = core->Next(AdFormat::Banner);
        }
        auto self = shared_from_this();
        // A failed load changes neither size nor state, so a banner that has never loaded still
        // reports 0.
        if (!entry.loads) {
            core->Deliver({[self] {
                if (!self->destroyed_) Fire(self->OnBannerAdLoadFailed, NoFill());
            }});
            return;
        }
        // Full width; the adaptive height of a phone banner, about 50 points.
        width_ = static_cast<float>(Screen::width());
        // 50 points at 160 dpi to the inch: 320 dpi gives 100 pixels, while 96 dpi gives 30, which
        // is raised to the minimum of 50.
        height_ = std::max(50.f, std::round(50.f * Screen::dpi() / 160.f));
        loaded_ = true;
        // Show may have come before the load; the banner becomes visible only now, so the subclass
        // is told again.
        Notify();
        core->Deliver({[self] {
            if (!self->destroyed_) Fire(self->OnBannerAdLoaded);
        }});
    }
    void Show() override {
        if (destroyed_) return;
        if (auto core = core_.lock()) {
            // The lock ends with this block, because Notify locks the same mutex to find the
            // owner.
            std::lock_guard lock(core->mutex);
            core->shows[AdFormat::Banner]++;
        }
        visible_ = true;
        Notify();
    }
    void Hide() override {
        visible_ = false;
        Notify();
    }
    // Show only records the wish; the banner is visible once it has loaded too, and never after
    // Destroy.
    bool IsVisible() const override { return visible_ && loaded_ && !destroyed_; }
    void Destroy() override {
        destroyed_ = true;
        Notify();
    }
    float GetWidthInPixels() const override { return loaded_ ? width_.load() : 0.f; }
    float GetHeightInPixels() const override { return loaded_ ? height_.load() : 0.f; }

private:
    void Notify() {
        auto core = core_.lock();
        if (!core) return;
        if (ScriptedAdNetwork* owner = core->Owner()) owner->OnBannerChanged(IsVisible(), width_, height_);
    }

    std::string unitId_;
    std::weak_ptr<ScriptedAdNetwork::Core> core_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> visible_{false};
    std::atomic<bool> destroyed_{false};
    std::atomic<float> width_{0.f};
    std::atomic<float> height_{0.f};
};

// ---------------------------------------------------------------- the network

ScriptedAdNetwork::ScriptedAdNetwork() : core_(std::make_shared<Core>()) { core_->owner = this; }

ScriptedAdNetwork::~ScriptedAdNetwork() {
    std::lock_guard lock(core_->mutex);
    // Ads that have already locked the core find no owner from here on and skip the hooks.
    core_->owner = nullptr;
    core_->openPrimary.reset();
}

void ScriptedAdNetwork::Script(AdFormat format, ScriptedAd ad, int times) {
    std::lock_guard lock(core_->mutex);
    // Entries queue behind those already there; zero or fewer times adds nothing.
    for (int i = 0; i < times; ++i) core_->queues[format].push_back(ad);
}

void ScriptedAdNetwork::ScriptSecond(const std::string& placement, ScriptedAd ad, int times) {
    std::lock_guard lock(core_->mutex);
    for (int i = 0; i < times; ++i) core_->secondQueues[placement].push_back(ad);
}

void ScriptedAdNetwork::SetWhenEmpty(ScriptedAd ad) {
    std::lock_guard lock(core_->mutex);
    core_->whenEmpty = ad;
}

void ScriptedAdNetwork::ClearScript() {
    std::lock_guard lock(core_->mutex);
    // Ads already loaded keep the entries they drew, and whenEmpty stays as set.
    core_->queues.clear();
    core_->secondQueues.clear();
}

void ScriptedAdNetwork::SetDelivery(Delivery delivery) {
    std::lock_guard lock(core_->mutex);
    core_->delivery = delivery;
}

void ScriptedAdNetwork::SetHoldInitialize(bool hold) {
    std::lock_guard lock(core_->mutex);
    // Affects later Initialize calls; a callback already waiting is released by CompleteInitialize
    // alone.
    core_->holdInitialize = hold;
}

void ScriptedAdNetwork::CompleteInitialize() {
    std::function<void()> done;
    {
        std::lock_guard lock(core_->mutex);
        core_->primaryInitialized = true;
        // Taken out and nulled under the lock, so the callback runs once even if this is called
        // again.
        done = std::move(core_->pendingInitialize);
        core_->pendingInitialize = nullptr;
    }
    if (done) core_->Deliver({std::move(done)});
}

void ScriptedAdNetwork::StartSecond(bool succeeds) {
    std::weak_ptr<ISecondNetworkListener> listener;
    {
        std::lock_guard lock(core_->mutex);
        // The state changes whether or not anyone listens; false also puts a started network back
        // to not initialised.
        core_->secondInitialized = succeeds;
        listener = core_->initListener;
    }
    core_->Deliver({[listener, succeeds] {
        if (auto l = listener.lock()) {
            if (succeeds)
                l->OnInitializationComplete();
            else
                l->OnInitializationFailed({AdErrorCode::Internal, "Scripted start-up failure"});
        }
    }});
}

void ScriptedAdNetwork::SetSecondRewardedPlacement(const std::string& placement) {
    std::lock_guard lock(core_->mutex);
    // Only changes how a show is described to OnAdOpened, not the events the listener gets.
    core_->secondRewardedPlacement = placement;
}

bool ScriptedAdNetwork::HasOpenAd() const {
    std::lock_guard lock(core_->mutex);
    return core_->open;
}

bool ScriptedAdNetwork::FinishOpenAd(bool watchedToEnd) {
    std::shared_ptr<ScriptedFullScreenAd> primary;
    std::string placement;
    std::weak_ptr<ISecondNetworkListener> listener;
    {
        std::lock_guard lock(core_->mutex);
        // Nothing is open, so nothing is sent.
        if (!core_->open) return false;
        // The slot is emptied before any event runs, so a handler of the close can show the next
        // ad straight away.
        core_->open = false;
        primary = std::move(core_->openPrimary);
        core_->openPrimary.reset();
        placement = std::move(core_->openSecond);
        core_->openSecond.clear();
        listener = core_->openSecondListener;
        core_->openSecondListener.reset();
    }
    Events events;
    // A null pointer here means that the open ad belongs to the second network.
    if (primary) {
        primary->AppendEnd(events, watchedToEnd);
    } else {
        const ShowCompletionState state = watchedToEnd ? ShowCompletionState::Completed : ShowCompletionState::Skipped;
        events.push_back([listener, placement, state] {
            if (auto l = listener.lock()) l->OnShowComplete(placement, state);
        });
    }
    // Before the events, so the finished ad's panel is cleared away before a handler can open
    // another one.
    OnAdFinished();
    core_->Deliver(std::move(events));
    return true;
}

int ScriptedAdNetwork::loadCount(AdFormat format) const {
    std::lock_guard lock(core_->mutex);
    // Looks up without inserting, as the method is const; a format never loaded counts 0.
    auto it = core_->loads.find(format);
    return it == core_->loads.end() ? 0 : it->second;
}

int ScriptedAdNetwork::showCount(AdFormat format) const {
    std::lock_guard lock(core_->mutex);
    auto it = core_->shows.find(format);
    return it == core_->shows.end() ? 0 : it->second;
}

int ScriptedAdNetwork::secondLoadCount(const std::string& placement) const {
    std::lock_guard lock(core_->mutex);
    auto it = core_->secondLoads.find(placement);
    return it == core_->secondLoads.end() ? 0 : it->second;
}

int ScriptedAdNetwork::secondShowCount(const std::string& placement) const {
    std::lock_guard lock(core_->mutex);
    auto it = core_->secondShows.find(placement);
    return it == core_->secondShows.end() ? 0 : it->second;
}

bool ScriptedAdNetwork::primaryInitialized() const {
    std::lock_guard lock(core_->mutex);
    return core_->primaryInitialized;
}

float ScriptedAdNetwork::appVolume() const {
    std::lock_guard lock(core_->mutex);
    return core_->volume;
}

int ScriptedAdNetwork::bannersCreated() const {
    std::lock_guard lock(core_->mutex);
    return core_->bannersCreated;
}

bool ScriptedAdNetwork::bannerVisible() const {
    std::shared_ptr<ScriptedBannerAd> banner;
    {
        std::lock_guard lock(core_->mutex);
        // Only the newest banner is asked, and one that no longer exists counts as hidden. The
        // lock just covers copying the pointer.
        banner = core_->lastBanner.lock();
    }
    return banner && banner->IsVisible();
}

void ScriptedAdNetwork::Initialize(std::function<void()> onComplete) {
    {
        std::lock_guard lock(core_->mutex);
        // While held, the network stays uninitialised and the callback is kept for
        // CompleteInitialize.
        if (core_->holdInitialize) {
            core_->pendingInitialize = std::move(onComplete);
            return;
        }
        core_->primaryInitialized = true;
    }
    if (onComplete) core_->Deliver({std::move(onComplete)});
}

void ScriptedAdNetwork::SetAppVolume(float volume) {
    std::lock_guard lock(core_->mutex);
    core_->volume = volume;
}

std::shared_ptr<FullScreenAd> ScriptedAdNetwork::CreateInterstitial(const std::string& unitId) {
    return std::make_shared<ScriptedFullScreenAd>(AdFormat::Interstitial, unitId, core_);
}

std::shared_ptr<FullScreenAd> ScriptedAdNetwork::CreateRewarded(const std::string& unitId) {
    return std::make_shared<ScriptedFullScreenAd>(AdFormat::Rewarded, unitId, core_);
}

namespace {

void LoadHandedOut(const std::shared_ptr<ScriptedAdNetwork::Core>& core, IPrimaryAdNetwork::LoadCallback callback,
                   std::shared_ptr<ScriptedFullScreenAd> ad, ScriptedAd entry) {
    // The load has been counted and its entry used by now, even when there is no callback to tell.
    if (!callback) return;
    if (entry.loads) {
        ad->MarkLoaded(entry);
        core->Deliver({[callback, ad] { callback(ad, nullptr); }});
    } else {
        core->Deliver({[callback] {
            // Lives only for the length of the call, so a callback must copy the error to keep it.
            const AdError error = NoFill();
            callback(nullptr, &error);
        }});
    }
}

}  // namespace

void ScriptedAdNetwork::LoadRewardedInterstitial(const std::string& unitId, LoadCallback callback) {
    ScriptedAd entry;
    {
        std::lock_guard lock(core_->mutex);
        core_->loads[AdFormat::RewardedInterstitial]++;
        entry = core_->Next(AdFormat::RewardedInterstitial);
    }
    // Made before the outcome is known; if the load fails, the ad is simply dropped and the
    // callback gets null.
    auto ad = std::make_shared<ScriptedFullScreenAd>(AdFormat::RewardedInterstitial, unitId, core_);
    LoadHandedOut(core_, std::move(callback), std::move(ad), entry);
}

void ScriptedAdNetwork::LoadAppOpen(const std::string& unitId, ScreenOrientation /*orientation*/,
                                    LoadCallback callback) {
    ScriptedAd entry;
    {
        std::lock_guard lock(core_->mutex);
        core_->loads[AdFormat::AppOpen]++;
        entry = core_->Next(AdFormat::AppOpen);
    }
    auto ad = std::make_shared<ScriptedFullScreenAd>(AdFormat::AppOpen, unitId, core_);
    LoadHandedOut(core_, std::move(callback), std::move(ad), entry);
}

std::shared_ptr<BannerAd> ScriptedAdNetwork::CreateBanner(const std::string& unitId, AdPosition /*position*/) {
    auto banner = std::make_shared<ScriptedBannerAd>(unitId, core_);
    std::lock_guard lock(core_->mutex);
    core_->bannersCreated++;
    // Held weakly, so this record does not keep a banner alive.
    core_->lastBanner = banner;
    return banner;
}

bool ScriptedAdNetwork::IsInitialized() const {
    std::lock_guard lock(core_->mutex);
    return core_->secondInitialized;
}

void ScriptedAdNetwork::SetInitializationListener(std::weak_ptr<ISecondNetworkListener> listener) {
    std::lock_guard lock(core_->mutex);
    core_->initListener = std::move(listener);
}

void ScriptedAdNetwork::Load(const std::string& placement, std::weak_ptr<ISecondNetworkListener> listener) {
    std::optional<AdError> failure;
    {
        std::lock_guard lock(core_->mutex);
        core_->secondLoads[placement]++;
        // A load before start-up fails without using a script entry.
        if (!core_->secondInitialized) {
            failure = AdError{AdErrorCode::NotInitialized, "The network has not started"};
        } else {
            ScriptedAd entry = core_->NextSecond(placement);
            if (entry.loads)
                core_->secondLoaded[placement] = entry;
            else
                failure = NoFill();
        }
        // A failed load also forgets an earlier successful one for the same placement.
        if (failure) core_->secondLoaded.erase(placement);
    }
    core_->Deliver({[listener, placement, failure] {
        auto l = listener.lock();
        if (!l) return;
        if (failure)
            l->OnAdFailedToLoad(placement, *failure);
        else
            l->OnAdLoaded(placement);
    }});
}

void ScriptedAdNetwork::Show(const std::string& placement, std::weak_ptr<ISecondNetworkListener> listener) {
    std::optional<AdError> failure;
    ScriptedAd entry;
    bool rewarded = false;
    {
        std::lock_guard lock(core_->mutex);
        core_->secondShows[placement]++;
        rewarded = placement == core_->secondRewardedPlacement;
        auto it = core_->secondLoaded.find(placement);
        // Checked from the most basic reason on; the first three failures leave a loaded placement
        // loaded.
        if (!core_->secondInitialized) {
            failure = AdError{AdErrorCode::NotInitialized, "The network has not started"};
        } else if (it == core_->secondLoaded.end()) {
            failure = NotReady();
        } else if (core_->open) {
            failure = AlreadyShowing();
        } else {
            // Copied before the erase, which makes the iterator invalid; from here the load is
            // spent, even for a scripted failure to show.
            entry = it->second;
            core_->secondLoaded.erase(it);
            if (entry.show == ScriptedShow::FailedToShow) failure = ScriptedFailure();
        }
        // Claims the shared slot and keeps what FinishOpenAd needs to report the end later.
        if (!failure && entry.show == ScriptedShow::Held) {
            core_->open = true;
            core_->openSecond = placement;
            core_->openSecondListener = listener;
        }
    }
    if (failure) {
        core_->Deliver({[listener, placement, error = *failure] {
            if (auto l = listener.lock()) l->OnShowFailure(placement, error);
        }});
        return;
    }
    // Outside the lock, and before OnShowStart, as with the primary ads.
    if (entry.show == ScriptedShow::Held) OnAdOpened({rewarded ? AdFormat::Rewarded : AdFormat::Interstitial, placement, rewarded, true});
    Events events{[listener, placement] {
        if (auto l = listener.lock()) l->OnShowStart(placement);
    }};
    if (entry.show != ScriptedShow::Held) {
        // Watched gives Completed, ClosedEarly gives Skipped and Undetermined gives Unknown; a
        // held show reports its end through FinishOpenAd.
        ShowCompletionState state = ShowCompletionState::Completed;
        if (entry.show == ScriptedShow::ClosedEarly) state = ShowCompletionState::Skipped;
        if (entry.show == ScriptedShow::Undetermined) state = ShowCompletionState::Unknown;
        events.push_back([listener, placement, state] {
            if (auto l = listener.lock()) l->OnShowComplete(placement, state);
        });
    }
    core_->Deliver(std::move(events));
}

}  // namespace eng
