#pragma once
// A fresh world per test with the advertising facade over the scripted networks, an empty
// key-value store and a private analytics service; every process-wide value the facade
// touches is put back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Core.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/ads/ScriptedAdNetwork.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "game/services/ads/AdsData.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/ui/AlphaLoading.h"
#include "game/state/common/AppConstants.h"
#include "game/state/storage/PlayerStats.h"

namespace bb::adstest {

// Which of a rewarded show's callbacks ran, how often, and on which thread and frame.
struct Outcomes {
    int success = 0;
    int fail = 0;
    int skip = 0;
    std::vector<std::thread::id> threads;
    std::vector<long long> frames;

    AdsManager::Callback Success() {
        return [this] { Note(success); };
    }
    AdsManager::Callback Fail() {
        return [this] { Note(fail); };
    }
    AdsManager::Callback Skip() {
        return [this] { Note(skip); };
    }
    int total() const { return success + fail + skip; }
    // "success", "fail", "skip", "none" or "several".
    std::string Which() const {
        if (total() == 0) return "none";
        if (total() > 1) return "several";
        return success ? "success" : (fail ? "fail" : "skip");
    }

private:
    void Note(int& counter) {
        ++counter;
        threads.push_back(std::this_thread::get_id());
        frames.push_back(eng::Time::frameCount());
    }
};

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Prefs::Use(&store);
        eng::Analytics::Use(&analytics);
        eng::AdNetworks::Use(&network, &network);
        AppConstants::ResetToDefaults();
        AdsData::ins.reset();
    }

    void TearDown() override {
        world.Shutdown();
        AdsManager::bannerRatioSink = nullptr;
        AdsData::ins.reset();
        AppConstants::ResetToDefaults();
        PlayerStats::ResetRunState();
        eng::AdNetworks::Use(nullptr, nullptr);
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
    }

    // The facade, started: the SDK's start-up and the first loads have been answered.
    AdsManager* MakeAds() {
        ads = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        Settle();
        return ads;
    }

    // Enough frames for every posted SDK callback, and what it posts in turn, to have run.
    void Settle(int frames = 3) { world.RunFrames(frames); }
    // One long frame: time moves on without thousands of steps.
    void Wait(double seconds) { world.Tick(seconds); }

    // Makes the ads of every format load (and, shown, watched to the end) unless scripted.
    void EverythingLoads() { network.SetWhenEmpty({true, eng::ScriptedShow::Watched}); }

    int DesignCount(std::string_view name) const {
        auto events = analytics.recorded();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const eng::AnalyticsEvent& e) {
            return e.kind == eng::AnalyticsEventKind::Design && e.name == name;
        }));
    }
    std::vector<eng::AnalyticsEvent> AdEvents() const {
        std::vector<eng::AnalyticsEvent> out;
        for (const auto& e : analytics.recorded())
            if (e.kind == eng::AnalyticsEventKind::Ad) out.push_back(e);
        return out;
    }

    // A loading overlay exists; an ended one is gone 0.5 s of real time after EndLoading.
    static bool OverlayUp() { return !eng::FindObjectsOfType<AlphaLoading>(true).empty(); }

    eng::PrefsStore store;
    eng::LocalAnalytics analytics;
    eng::ScriptedAdNetwork network;
    eng::World world;
    AdsManager* ads = nullptr;
};

}  // namespace bb::adstest
