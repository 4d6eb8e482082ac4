// The banner widget: which entry a widget shows, the week banners, the home full-screen banner
// once a run, and the click with its hit counter, against a server on the loopback interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>

#include <nlohmann/json.hpp>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/core/base/Log.h"
#include "engine/sdk/platform/LinkOpener.h"
#include "engine/sdk/analytics/RemoteValues.h"
#include "engine/storage/DataFolder.h"
#include "game/GameWiring.h"
#include "game/services/banners/BannerAds.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/services/backend/GSRestAPI.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "NetFixture.h"

namespace bb {
namespace {

BannerData Entry(const std::string& gameId, const std::string& adsId, const std::string& week = "",
                 const std::string& url = "https://x.example/") {
    BannerData e;
    e.gameId = gameId;
    e.adsId = adsId;
    e.week = week;
    e.url = url + adsId + week;
    return e;
}

// An entry for this app wins over the general "Android" one even when it comes later in the list,
// and another app's entry is not used. A "RESULT-" widget is matched by week instead, without
// regard to case: "RESULT-week neon" finds "Week Neon" although that entry's gameId is "x".
TEST(BannerWidgetRules, TheEntryOfAWidget) {
    const std::string app = "game.beatbout.Android";
    struct Case {
        const char* name;
        std::vector<BannerData> list;
        const char* widget;
        const char* url;  // of the chosen entry; "" for none
    };
    const Case cases[] = {
        {"its own entry", {Entry("Android", "home-fullscreen"), Entry(app, "home-fullscreen", "", "https://own/")},
         "home-fullscreen", "https://own/home-fullscreen"},
        {"every app's entry when it has none", {Entry("other.Android", "home-fullscreen"),
          Entry("Android", "home-fullscreen")}, "home-fullscreen", "https://x.example/home-fullscreen"},
        {"another app's entry is not taken", {Entry("other.Android", "home-fullscreen")}, "home-fullscreen", ""},
        {"a week's result entry, in any case", {Entry("x", "a", "Week Neon")}, "RESULT-week neon",
         "https://x.example/aWeek Neon"},
        {"nothing for the widget", {Entry(app, "support")}, "home-fullscreen", ""},
        {"an empty list", {}, "home-fullscreen", ""},
    };
    for (const Case& c : cases) {
        const std::optional<BannerData> entry = BannerAds::FindEntry(c.list, app, c.widget);
        EXPECT_EQ(entry ? entry->url : "", c.url) << c.name;
    }
}

// Of the six entries two remain. w1 and w3 are kept, as "ANDROID" matches in any case; w2 repeats
// the week of w1, w4 is for another platform, w5 is a week from the second list and w6 has no
// week.
TEST(BannerWidgetRules, WeekBannersAreRemoteWeeksOncePerWeek) {
    const std::vector<BannerData> list = {
        Entry("game.beatbout.Android", "w1", "Neon Nights"), Entry("Android", "w2", "Neon Nights"),
        Entry("other.ANDROID", "w3", "Desert Drums"),       Entry("other.ios", "w4", "Ice Age"),
        Entry("Android", "w5", "Week One"),                 Entry("Android", "w6", ""),
    };
    const auto weeks = BannerAds::WeekBanners(list, {"Week One", "Week Two"});
    ASSERT_EQ(weeks.size(), 2u);
    EXPECT_EQ(weeks[0]->week, "Neon Nights");
    EXPECT_EQ(weeks[0]->adsId, "w1") << "the first entry of a week";
    EXPECT_EQ(weeks[1]->week, "Desert Drums");
    EXPECT_EQ(weeks[1]->link, "https://x.example/w3Desert Drums");
}

TEST(BannerWidgetRules, DatesAndPictures) {
    // Month and day are written without a leading zero: March 7 gives 3-7 and not 03-07.
    EXPECT_EQ(BannerAds::HitPath("home-fullscreen", 2027, 3, 7), "/hit/larkspin/home-fullscreen-2027-3-7");
    struct Case {
        const char* reply;
        bool reads;
    };
    // A date needs all three fields as numbers in range: a missing month, a month of 13 or a year
    // given as text gives no date.
    for (const Case& c : {Case{R"({"year":2027,"month":3,"day":7,"hour":9})", true}, Case{R"({"year":2027})", false},
                          Case{R"({"year":2027,"month":13,"day":7})", false},
                          Case{R"({"year":"2027","month":3,"day":7})", false}, Case{"not json", false}})
        EXPECT_EQ(BannerAds::ParseDate(c.reply).has_value(), c.reads) << c.reply;
    EXPECT_TRUE(BannerAds::IsImageUrlAllowed("https://cdn.example/a.png"));
    // Plain http is refused as well as file: a picture has to come over https.
    EXPECT_FALSE(BannerAds::IsImageUrlAllowed("http://cdn.example/a.png"));
    EXPECT_FALSE(BannerAds::IsImageUrlAllowed("file:///etc/passwd"));
}

// Runs the widgets with the game wired up and one loopback server playing the backend, the
// configuration service, the time service and the hit counter. The noted paths show who was asked
// and in what order. A run's banner state is static, so ResetRun stands for a new start of the
// game.
class BannerWidgetTest : public test::NetFixture {
protected:
    void SetUp() override {
        // Named after the test, so tests of different names do not share the settings file or the
        // cached configuration.
        folder = std::filesystem::temp_directory_path() /
                 ("bb-widget-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(folder);
        eng::DataFolder::SetPath(folder);
        // Unlike in the backend tests, no component is given settings by hand; this file brings
        // the loopback addresses, so it is written before the game is wired and the components are
        // made.
        std::ofstream(folder / "services.json")
            << nlohmann::json{{"backendBaseUrl", server_.Url("")}, {"backendKey", "k3y0000000aa"},
                              {"backendCredential", "fx"}, {"backendSecret", "5ecret0000000000000000000000000"},
                              {"timeServiceUrl", server_.Url("/time")}, {"hitCounterUrl", server_.Url("/count")},
                              {"configServiceUrl", server_.Url("/configs")}, {"configEnvironment", "env-fixture"}}
                   .dump();
        eng::Analytics::Use(&analytics);
        AppConstants::ResetToDefaults();
        AppConstants::CALL_API = 1;
        AppConstants::USE_OLD_BANNER = 1;
        BannerAds::ResetRun();
        WireGame();
        eng::LinkOpener::ClearRecorded();
        server_.server().Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Note(req.path);
            // The configuration service and the backend both use POST, so the path decides which
            // reply goes out.
            if (req.path == "/configs") {
                res.status = configStatus;
                res.set_content(configReply, "application/json");
                return;
            }
            res.set_content(reply, "application/json");
        });
        server_.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            // The zone is added to the noted path so that a test can check it.
            Note(req.path + (req.has_param("timeZone") ? "?" + req.get_param_value("timeZone") : ""));
            // The time service and the hit counter share this handler, so a failing timeStatus
            // fails both of them.
            res.status = timeStatus;
            res.set_content(R"({"year":2027,"month":3,"day":7})", "application/json");
        });
        RemoteConfig* config = eng::GameObject::Create("config")->AddComponent<RemoteConfig>();
        config->isLoad = true;
        eng::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();
    }
    void TearDown() override {
        world_.Shutdown();
        BannerAds::ResetRun();
        AppConstants::ResetToDefaults();
        GameStatic::openUrl = nullptr;
        eng::Analytics::Use(nullptr);
        eng::DataFolder::SetPath({});
        std::filesystem::remove_all(folder);
    }
    void Note(const std::string& path) {
        std::lock_guard lock(mutex);
        paths.push_back(path);
    }
    std::vector<std::string> Paths() {
        // Hands out a copy made under the lock, as the server's thread may add a path while the
        // test compares.
        std::lock_guard lock(mutex);
        return paths;
    }
    BannerAds* MakeWidget(const std::string& widgetId, bool loadsFromServer) {
        eng::GameObject* object = eng::GameObject::Create("Banner-" + widgetId);
        auto* widget = object->AddComponent<BannerAds>();
        widget->id = widgetId;
        widget->isLoadFromServer = loadsFromServer;
        widget->gShow = eng::GameObject::Create("Show", object);
        // Starts hidden, so finding it active later proves that the widget showed it.
        widget->gShow->SetActive(false);
        return widget;
    }

    std::filesystem::path folder;
    eng::LocalAnalytics analytics;
    std::mutex mutex;
    std::vector<std::string> paths;
    int timeStatus = 200;
    int configStatus = 200;
    std::string configReply;
    // One entry for every app, one for this app alone and one with a week, so a single reply
    // serves the home, support and week banner checks.
    std::string reply = nlohmann::json{{"list", {nlohmann::json(Entry("Android", "home-fullscreen")),
                                                 nlohmann::json(Entry("game.beatbout.Android", "support")),
                                                 nlohmann::json(Entry("Android", "w", "Neon Nights"))}}}
                            .dump();
};

// Two widgets load from the server, yet one request serves both. The third has an id without an
// entry and stays hidden.
TEST_F(BannerWidgetTest, TheFirstWidgetAsksAndEveryWidgetShowsItsEntry) {
    BannerAds* home = MakeWidget("home-fullscreen", true);
    BannerAds* support = MakeWidget("support", true);
    BannerAds* other = MakeWidget("result-nowhere", false);
    ASSERT_TRUE(TickUntil([&] { return home->gShow->activeSelf() && support->gShow->activeSelf(); }));
    TickFrames(5);
    EXPECT_EQ(Paths().size(), 1u) << "one request a run";
    EXPECT_EQ(support->url, "https://x.example/support");
    EXPECT_FALSE(other->gShow->activeSelf());
    ASSERT_EQ(BannerAds::listWeekBanner.size(), 1u);
    EXPECT_EQ(BannerAds::listWeekBanner[0]->week, "Neon Nights");

    // A later screen's full-screen banner stays hidden for the rest of the run.
    BannerAds* again = MakeWidget("home-fullscreen", true);
    TickFrames(10);
    // The later widget counts as shown although its picture stays hidden, so isShown alone does
    // not tell whether the banner can be seen.
    EXPECT_TRUE(again->isShown);
    EXPECT_FALSE(again->gShow->activeSelf());
    EXPECT_EQ(Paths().size(), 1u);
}

TEST_F(BannerWidgetTest, TheListFromTheConfigurationServiceWhenItIsChosen) {
    AppConstants::BANNER_FROM_CONFIG_SERVICE = 1;
    const nlohmann::json list = nlohmann::json::parse(reply);
    struct Case {
        const char* name;
        std::string configReply;
        int status;
        bool shown;
        const char* logLine;
    };
    // The order matters. The service failures come after the good replies: the fourth case needs a
    // copy kept from earlier, and since the last good reply was {}, no banner is expected from it.
    // The fifth deletes the copy first. The list may arrive as a JSON value or as text holding
    // JSON.
    const Case cases[] = {
        {"the service's list", nlohmann::json{{"banner", list}}.dump(), 200, true, "Ads json velto {\"list\""},
        {"a list kept as a text", nlohmann::json{{"banner", list.dump()}}.dump(), 200, true, "Ads json velto "},
        {"no banner value", "{}", 200, false, "Ads json velto {}"},
        {"the service failed, a copy kept", "", 503, false, "using cached values from a previous session."},
        {"the service failed, nothing kept", "", 503, false, "No settings loaded this session; using default values."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BannerAds::ResetRun();
        {
            std::lock_guard lock(mutex);
            paths.clear();
        }
        if (std::string(c.name) == "the service failed, nothing kept")
            std::filesystem::remove(folder / eng::RemoteConfigService::kCacheFile);
        configReply = c.configReply;
        configStatus = c.status;
        // Each case a run of its own: a fresh configuration with its own service.
        for (RemoteConfig* old : eng::FindObjectsOfType<RemoteConfig>()) eng::Object::Destroy(old->gameObject());
        // Completes the removal of the old configuration before a new one is made.
        world_.Tick();
        RemoteConfig* config = eng::GameObject::Create("config")->AddComponent<RemoteConfig>();
        config->isLoad = true;
        // A new capture for each case, so a line logged in an earlier one cannot end the wait
        // below.
        eng::LogCapture log;
        BannerAds* home = MakeWidget("home-fullscreen", true);
        // Waits for the log line and not for the banner, because three of the cases do not show
        // one.
        ASSERT_TRUE(TickUntil([&] { return log.Contains(c.logLine); })) << "never heard " << c.logLine;
        TickFrames(5);
        EXPECT_EQ(home->gShow->activeSelf(), c.shown);
        EXPECT_EQ(Paths(), std::vector<std::string>{"/configs"}) << "the backend is not asked";
        eng::Object::Destroy(home->gameObject());
    }
}

// The configuration and the backend are both in place, so the missing request comes from the
// switch alone.
TEST_F(BannerWidgetTest, NothingIsAskedWhenTheOldBannerIsOff) {
    AppConstants::USE_OLD_BANNER = 0;
    BannerAds* home = MakeWidget("home-fullscreen", true);
    TickFrames(20);
    EXPECT_TRUE(Paths().empty());
    EXPECT_FALSE(home->gShow->activeSelf());
}

// A click opens the link, asks the time service for the date and then calls the hit counter with
// the widget's id and that date. When the time service fails, the device's own date is used and
// the hit is still counted.
TEST_F(BannerWidgetTest, AClickOpensCountsAndReportsUnderTheServicesDate) {
    struct Case {
        const char* name;
        int timeStatus;
        bool serviceDate;  // else today's local date
    };
    for (const Case& c : {Case{"the service's date", 200, true}, Case{"the service failed", 503, false}}) {
        SCOPED_TRACE(c.name);
        timeStatus = c.timeStatus;
        {
            std::lock_guard lock(mutex);
            paths.clear();
        }
        eng::LinkOpener::ClearRecorded();
        // Does not load from the server and gets its address by hand, so the two requests awaited
        // below come from the click alone.
        BannerAds* widget = MakeWidget("home-fullscreen", false);
        widget->url = "https://x.example/home-fullscreen";
        widget->OnClick();
        ASSERT_TRUE(TickUntil([&] { return Paths().size() == 2; }));
        EXPECT_EQ(Paths()[0], "/time/api/Time/current/zone?Europe/Amsterdam");
        std::string expected = BannerAds::HitPath("home-fullscreen", 2027, 3, 7);
        if (!c.serviceDate) {
            const std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            // tm counts years from 1900 and months from 0, hence the two additions.
            expected = BannerAds::HitPath("home-fullscreen", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
        }
        EXPECT_EQ(Paths()[1], "/count" + expected);
        EXPECT_EQ(eng::LinkOpener::Recorded(), std::vector<std::string>{"https://x.example/home-fullscreen"});
    }
    int clicks = 0;
    for (const auto& e : analytics.recorded()) clicks += e.name == "BannerAds:Click-home-fullscreen";
    // One click in each of the two cases. The event's name carries the widget's id.
    EXPECT_EQ(clicks, 2);
}

// Only the opening depends on the kind of link: nothing is opened, but the date and the hit
// counter are still asked, which makes two requests.
TEST_F(BannerWidgetTest, AScriptLinkIsNotOpenedButTheClickCounts) {
    BannerAds* widget = MakeWidget("support", false);
    widget->url = "javascript:alert(1)";
    widget->OnClick();
    ASSERT_TRUE(TickUntil([&] { return Paths().size() == 2; }));
    EXPECT_TRUE(eng::LinkOpener::Recorded().empty());
}

}  // namespace
}  // namespace bb
