// The promotion banners: typing, escapes, expiry and choice of the list, then the screen's
// controller against a banner endpoint on the loopback interface (settings from the data
// folder, cache, views, clicks).
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/platform/LinkOpener.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/text/Text.h"
#include "game/GameWiring.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/services/banners/AdsBannerClient.h"
#include "game/services/banners/CloudAdsBanner.h"
#include "game/services/banners/CloudAdsBannerController.h"
#include "game/state/storage/AdsBannerStorage.h"
#include "game/state/common/AppConstants.h"
#include "game/state/common/CommonExtensions.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/storage/StorageServices.h"
#include "NetFixture.h"

namespace bb {
namespace {

using namespace std::chrono;
using cloudbanners::GetBanner;

// The text ends in a backslash and the letter n, not in a line break, so a test that reads the
// typed Content also sees the escape turned: id "h1" gives h1\n! in five characters, which becomes
// h1, a line break and an exclamation mark.
RawCloudAdsBanner Raw(const std::string& id, const std::string& adsId, const std::string& url = "https://a.example/") {
    RawCloudAdsBanner b;
    b.id = id;
    b.adsId = adsId;
    b.url = url;
    b.text = id + "\\n!";
    return b;
}

// Clicks in memory, for the choice table.
class ClickedSet : public IAdsBannerStorage {
public:
    // Public, so that a case can set its clicks directly instead of going through
    // SetBannerClicked.
    std::vector<std::string> clicked;
    void SetBannerClicked(const std::string& id) override { clicked.push_back(id); }
    bool IsBannerClicked(const std::string& id) override {
        return std::find(clicked.begin(), clicked.end(), id) != clicked.end();
    }
    // The choice gets its list as an argument, so this double stores none: a load gives the empty
    // collection and a save is dropped.
    CloudAdsBannerCollection LoadBannerCollection() override { return CloudAdsBannerCollection::Empty(); }
    void SaveBannerCollection(const CloudAdsBannerCollection&) override {}
};

// Each pair is the text as it arrives and as it is shown; a doubled backslash in the C++ source is
// a single one in the data. For the surrogate pair, D83C gives 3C times 400 hex and DFB5 adds 3B5;
// with 10000 hex on top that is U+1F3B5, four bytes in UTF-8.
TEST(CloudBannerText, EscapesBecomeTheirCharacters) {
    struct Case {
        const char* raw;
        const char* text;
    };
    const Case cases[] = {
        {"Line\\nnext", "Line\nnext"},
        {"a\\tb", "a\tb"},
        {"say \\\"hi\\\"", "say \"hi\""},
        {"back\\\\slash", "back\\slash"},
        {"\\u00e0 la", "\xC3\xA0 la"},
        {"\\u1EA1", "\xE1\xBA\xA1"},
        {"\\ud83c\\udfb5", "\xF0\x9F\x8E\xB5"},  // a surrogate pair is one character
        {"\\u12", "\\u12"},                      // too short: kept as written
        {"\\uzzzz", "\\uzzzz"},
        {"end\\", "end\\"},
        {"\\q", "\\q"},
    };
    // The last four rows hold the rule for what cannot be turned: too few digits, digits that are
    // not hex, a lone backslash at the end and an unknown letter pass through unchanged, so no
    // text is lost.
    for (const Case& c : cases) EXPECT_EQ(cloudbanners::Unescape(c.raw), c.text) << c.raw;
}

TEST(CloudBannerList, UnknownKindsAreLeftOutAndTheRestTyped) {
    CloudAdsBannerCollection list;
    // Two of the four have an ads id that maps to no kind, "sidebar" and the empty one, which
    // leaves h1 and s1 in their original order.
    list.banners = {Raw("h1", "home-banner"), Raw("x", "sidebar"), Raw("s1", "support"), Raw("none", "")};
    const std::vector<CloudAdsBanner> all = cloudbanners::All(list);
    // The count is an ASSERT because the lines after it index the list; a shorter one must end the
    // test here.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].kind, CloudAdsBannerKind::HomeAdsBanner);
    EXPECT_EQ(all[0].Content, "h1\n!");
    EXPECT_EQ(all[1].kind, CloudAdsBannerKind::SupportAdsBanner);
    // Where All drops an unknown kind, ToBanner gives no banner and writes the reason, with the
    // banner's id and the offending ads id, through the pointer.
    std::string error;
    EXPECT_FALSE(cloudbanners::ToBanner(Raw("x", "sidebar"), &error));
    EXPECT_EQ(error, "Banner x has incorrect ads id: sidebar");
}

TEST(CloudBannerList, ExpiresAfterADayOrWithoutAReadableDate) {
    // Taken once and used both to build the dates and to judge them, so a slow run cannot move a
    // case over the limit.
    const auto now = system_clock::now();
    struct Case {
        const char* name;
        std::string savedDate;
        bool expired;
    };
    // The dates are written to the minute, so a saved date can lose up to 59 seconds when read
    // back. 23 hours then counts as less than 23 hours and 1 minute, still fresh, and the extra
    // minute puts the 24-hour case clearly past the day. A text that does not read as one whole,
    // existing date counts as expired, which leads to a new fetch instead of an error.
    const Case cases[] = {
        {"saved now", CommonExtensions::ToDateText(now), false},
        {"23 hours ago", CommonExtensions::ToDateText(now - hours(23)), false},
        {"24 hours ago", CommonExtensions::ToDateText(now - hours(24) - minutes(1)), true},
        {"empty", "", true},
        {"not a date", "yesterday", true},
        {"no such day", "02/31/2026 10:00", true},
        {"trailing text", "01/02/2026 10:00x", true},
        {"month out of range", "13/01/2026 10:00", true},
    };
    for (const Case& c : cases) {
        CloudAdsBannerCollection list;
        list.savedDate = c.savedDate;
        EXPECT_EQ(cloudbanners::Expired(list, now), c.expired) << c.name;
    }
    EXPECT_TRUE(cloudbanners::Expired(CloudAdsBannerCollection::Empty(), now)) << "nothing cached";
}

// An ordered id wins if it is of the wanted kind and not clicked; after the order, the list's own
// sequence decides. With the order s1, b2 and the home kind, s1 is a support banner and is passed
// over, so b2 is chosen. With the order zz, nothing matches and the first home banner, b1, is
// taken. When no banner is left the result is an empty one, whose Id is "".
TEST(CloudBannerList, TheChoiceFollowsTheOrderAndSkipsClickedOnes) {
    struct Case {
        const char* name;
        std::vector<std::string> orders;
        std::vector<std::string> clicked;
        CloudAdsBannerKind kind;
        const char* chosen;  // "" for the empty banner
    };
    const Case cases[] = {
        {"first of the kind without an order", {}, {}, CloudAdsBannerKind::HomeAdsBanner, "b1"},
        {"the order goes first", {"b2", "b1"}, {}, CloudAdsBannerKind::HomeAdsBanner, "b2"},
        {"a clicked one gives way", {"b2", "b1"}, {"b2"}, CloudAdsBannerKind::HomeAdsBanner, "b1"},
        {"ordered ids of other kinds are passed over", {"s1", "b2"}, {}, CloudAdsBannerKind::HomeAdsBanner, "b2"},
        {"an unknown id in the order", {"zz"}, {}, CloudAdsBannerKind::HomeAdsBanner, "b1"},
        {"every one clicked", {}, {"b1", "b2"}, CloudAdsBannerKind::HomeAdsBanner, ""},
        {"a kind with none", {}, {}, CloudAdsBannerKind::HomeFullScreenAdsBanner, ""},
        {"the only one of its kind", {}, {}, CloudAdsBannerKind::SupportAdsBanner, "s1"},
        {"the only one, clicked", {}, {"s1"}, CloudAdsBannerKind::SupportAdsBanner, ""},
    };
    // The banners are the same for each case; just the order is replaced inside the loop. The
    // support banner stands between the two home ones, so a choice that ignored the kind would
    // show up.
    CloudAdsBannerCollection list;
    list.banners = {Raw("b1", "home-banner"), Raw("s1", "support"), Raw("b2", "home-banner")};
    for (const Case& c : cases) {
        // A new storage for each case keeps the clicks of one from hiding banners in the next.
        ClickedSet storage;
        storage.clicked = c.clicked;
        list.bannerOrders = c.orders;
        EXPECT_EQ(GetBanner(list, c.kind, storage).Id, c.chosen) << c.name;
    }
}

TEST(LinkOpening, OnlyHttpAndHttpsAddressesOpen) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://store.example/app", true},  {"http://store.example/app", true},
        {"HTTPS://store.example/", true},     {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},        {"ftp://host/x", false},
        {"https://", false},                  {"https:///path", false},
        {"https://a.example/x y", false},     {"https://a.example/\n--new-window", false},
        {"-https://a.example/", false},       {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::LinkOpener::IsOpenable(c.url), c.openable) << c.url;
}

// ---------------------------------------------------------------- the controller

class PromoBannerTest : public test::NetFixture {
protected:
    void SetUp() override {
        // The process in the name: two runs of the suite at once must not share a folder, or one
        // run's screen would read the other's server address.
        folder = std::filesystem::temp_directory_path() /
                 ("bb-promo-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same number would bring its old settings
        // along, so it is emptied before use.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Folder, preferences and analytics are process-wide hooks; they point at this fixture's
        // own members until TearDown takes them back.
        eng::DataFolder::SetPath(folder);
        eng::Prefs::Use(&store);
        eng::Analytics::Use(&analytics);
        AppConstants::ResetToDefaults();
        // The online switch has to be on for the controller to fetch or report; the test for the
        // switch sets it to 0 itself.
        AppConstants::CALL_API = 1;
        WireGame();
        // The record of opened links is static and outlives a test, so it starts empty here.
        eng::LinkOpener::ClearRecorded();
        // Written before a screen exists, because the controller takes the endpoint and token from
        // this file.
        WriteSettings({{"bannerEndpoint", server_.Url("/adsBanners")}, {"bannerToken", kToken}});

        // The handlers run on the server's threads while the test ticks the world, hence the lock
        // around the shared members.
        server_.server().Get("/adsBanners", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            ++gets;
            lastToken = req.get_header_value("cloudToken");
            // Keeps what follows the question mark. Without one, find returns npos, adding 1 wraps
            // to 0 and the whole target is kept, so the comparison in the test fails with a
            // readable text.
            lastQuery = req.target.substr(req.target.find('?') + 1);
            res.status = status;
            res.set_content(reply, "application/json");
        });
        for (const char* path : {"/adsBanners/view", "/adsBanners/click"}) {
            // The path is captured by value, since the loop variable is gone by the time a request
            // arrives.
            server_.server().Post(path, [this, path](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex);
                // With exceptions turned off, a body that is not JSON becomes a discarded value
                // and fails the test's comparison, instead of throwing on the server's thread.
                posts.push_back({path, nlohmann::json::parse(req.body, nullptr, false), req.get_header_value("cloudToken")});
                res.set_content(R"({"success":true})", "application/json");
            });
        }
    }
    void TearDown() override {
        // The world goes first, while the preferences, analytics and folder that its objects may
        // use are still in place. The hooks are cleared after that because the store and the
        // analytics are members and die with the fixture.
        world_.Shutdown();
        AppConstants::ResetToDefaults();
        GameStatic::openUrl = nullptr;
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        std::filesystem::remove_all(folder);
    }

    void WriteSettings(const nlohmann::json& settings) {
        // The stream is a temporary that closes at the end of the statement, so the whole file is
        // on disk when the method returns.
        std::ofstream(folder / "services.json") << settings.dump();
    }
    static RawCloudAdsBanner Banner(const std::string& id, const std::string& adsId) {
        // The id is part of the address, so an opened link tells which banner it came from.
        return Raw(id, adsId, "https://games.example/" + id);
    }
    // Builds the body through the collection's own JSON conversion, so the server speaks the
    // format the client reads. It sets the reply without the lock; call it before making the
    // screen that will fetch.
    void Reply(const std::vector<RawCloudAdsBanner>& banners, std::vector<std::string> orders = {}) {
        CloudAdsBannerCollection list;
        list.banners = banners;
        list.bannerOrders = std::move(orders);
        reply = nlohmann::json(list).dump();
    }

    // A screen with the three slots, hidden, and the remote values in.
    CloudAdsBannerController* MakeScreen() {
        // A test that makes two screens also makes two of these. The later copy removes itself and
        // the first, already marked as loaded, stays for the run.
        RemoteConfig* config = eng::GameObject::Create("config")->AddComponent<RemoteConfig>();
        config->isLoad = true;
        auto* controller = eng::GameObject::Create("Banners")->AddComponent<CloudAdsBannerController>();
        auto slot = [&](const char* name) {
            // The slots are children of the controller's object, so destroying that object takes
            // them along.
            eng::GameObject* object = eng::GameObject::Create(name, controller->gameObject());
            // Starts inactive, so a slot found active later was turned on by the controller.
            object->SetActive(false);
            auto* item = object->AddComponent<CloudAdsBannerItemController>();
            item->content = object->AddComponent<eng::Text>();
            return eng::Ref<CloudAdsBannerItemController>(item);
        };
        controller->fullScreenAdsBanner = slot("FullScreen");
        controller->homeAdsBanner = slot("Home");
        controller->supportAdsBanner = slot("Support");
        return controller;
    }
    // A hidden slot reads as "", whatever banner it still holds, so one comparison covers both
    // visibility and choice.
    static std::string Shown(CloudAdsBannerItemController* slot) {
        return slot->gameObject()->activeSelf() ? slot->banner.Id : "";
    }
    // Posts to `path` so far.
    std::vector<nlohmann::json> Posted(const std::string& path) {
        // Returns copies made under the lock, so the caller can inspect them while the server goes
        // on recording.
        std::lock_guard lock(mutex);
        std::vector<nlohmann::json> out;
        for (const auto& p : posts)
            if (p.path == path) out.push_back(p.body);
        return out;
    }
    int Gets() {
        std::lock_guard lock(mutex);
        return gets;
    }

    // Goes into the settings as bannerToken and has to come back in the cloudToken header of the
    // list request.
    static constexpr const char* kToken = "0f8fad5b-d9cb-469f-a165-70867728950e";
    std::filesystem::path folder;
    eng::PrefsStore store;
    eng::LocalAnalytics analytics;
    // Guards what the handlers record: gets, lastToken, lastQuery and posts.
    std::mutex mutex;
    int status = 200;
    std::string reply;
    int gets = 0;
    std::string lastToken, lastQuery;
    struct Post {
        std::string path;
        nlohmann::json body;
        std::string token;
    };
    std::vector<Post> posts;
};

TEST_F(PromoBannerTest, AFreshListFillsTheSlotsReportsViewsAndIsCached) {
    // "odd" has an unknown kind and may appear nowhere, and the order names b2, so the home slot
    // must skip b1 although b1 comes earlier in the list.
    Reply({Banner("f1", "home-fullscreen"), Banner("odd", "sidebar"), Banner("b1", "home-banner"),
           Banner("b2", "home-banner"), Banner("s1", "support")},
          {"b2"});
    CloudAdsBannerController* screen = MakeScreen();
    // Waits for the view report rather than for the fetch, because the slots are checked right
    // after it and must be filled by then.
    ASSERT_TRUE(TickUntil([&] { return !Posted("/adsBanners/view").empty(); }));
    EXPECT_EQ(lastToken, kToken);
    EXPECT_EQ(lastQuery, "gamePackageId=game.beatbout&os=android");
    EXPECT_EQ(Shown(screen->fullScreenAdsBanner.get()), "f1");
    EXPECT_EQ(Shown(screen->homeAdsBanner.get()), "b2");
    EXPECT_EQ(Shown(screen->supportAdsBanner.get()), "s1");
    EXPECT_EQ(screen->homeAdsBanner->content->text(), "b2\n!");
    // One report covers the whole screen: the ids of the three banners shown, joined by commas,
    // without b1 and "odd", which were received but not shown.
    EXPECT_EQ(Posted("/adsBanners/view")[0],
              (nlohmann::json{{"rawBannerIds", "f1,b2,s1"}, {"gamePackageId", "game.beatbout"}, {"os", "android"}}));

    const CloudAdsBannerCollection cached = StorageServices::Instance().GetAdsBannerStorage().LoadBannerCollection();
    // All five entries are cached, "odd" included: the raw list is stored and the typing happens
    // when it is used.
    EXPECT_EQ(cached.banners.size(), 5u);
    EXPECT_FALSE(cloudbanners::Expired(cached)) << "the fetch dates the cache";
}

TEST_F(PromoBannerTest, AFreshCacheIsShownWithoutAFetch) {
    CloudAdsBannerCollection list;
    list.banners = {Banner("s1", "support")};
    // One hour below the limit of a day, so the cache still counts as fresh.
    list.savedDate = CommonExtensions::ToDateText(system_clock::now() - hours(23));
    StorageServices::Instance().GetAdsBannerStorage().SaveBannerCollection(list);
    CloudAdsBannerController* screen = MakeScreen();
    // A cached list is reported as viewed too. Once the report is in, the screen has done its
    // work, and the zero count of fetches means something.
    ASSERT_TRUE(TickUntil([&] { return !Posted("/adsBanners/view").empty(); }));
    EXPECT_EQ(Gets(), 0);
    EXPECT_EQ(Shown(screen->supportAdsBanner.get()), "s1");
    EXPECT_EQ(Shown(screen->homeAdsBanner.get()), "");
    EXPECT_EQ(Posted("/adsBanners/view")[0]["rawBannerIds"], "s1");
}

// Replies that are no list: nothing shows and the old cache stays.
TEST_F(PromoBannerTest, ABadReplyShowsNothingAndKeepsTheCache) {
    struct Case {
        const char* name;
        int status;
        const char* body;
    };
    // The first body would be a good list, so the status alone has to refuse it. In the last one a
    // single entry with a number for its id makes the whole reply unusable.
    const Case cases[] = {
        {"server error", 500, R"({"banners":[{"id":"b1","adsId":"home-banner"}]})"},
        {"not found", 404, "{}"},
        {"not JSON", 200, "<html>oops</html>"},
        {"no list", 200, "{}"},
        {"a list of the wrong type", 200, R"({"banners":"b1"})"},
        {"an entry of the wrong type", 200, R"({"banners":[{"id":5}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudAdsBannerCollection old;
        old.banners = {Banner("old", "support")};
        old.savedDate = "not a date";  // expired: fetched again
        StorageServices::Instance().GetAdsBannerStorage().SaveBannerCollection(old);
        status = c.status;
        reply = c.body;
        // The count runs on over the cases, so each one compares with its own starting value.
        const int before = Gets();
        CloudAdsBannerController* screen = MakeScreen();
        ASSERT_TRUE(TickUntil([&] { return Gets() > before; }));
        // The server counts a request before the client has its answer; these frames give the
        // reply time to arrive and be refused.
        TickFrames(10);
        EXPECT_EQ(Shown(screen->supportAdsBanner.get()), "");
        EXPECT_TRUE(Posted("/adsBanners/view").empty());
        EXPECT_EQ(StorageServices::Instance().GetAdsBannerStorage().LoadBannerCollection().banners, old.banners);
        eng::Object::Destroy(screen->gameObject());
        // Lets the destruction run before the next case makes its screen.
        world_.Tick(1.0 / 60.0);
    }
}

TEST_F(PromoBannerTest, NothingIsSentWithTheOnlineSwitchOffOrNoSettings) {
    struct Case {
        const char* name;
        int callApi;
        nlohmann::json settings;
    };
    const Case cases[] = {
        {"switch off", 0, {{"bannerEndpoint", server_.Url("/adsBanners")}, {"bannerToken", kToken}}},
        {"no token", 1, {{"bannerEndpoint", server_.Url("/adsBanners")}}},
        {"no endpoint", 1, {{"bannerToken", kToken}}},
        {"broken settings file", 1, "{"},
    };
    // A fresh cache with a support banner would fill a slot if the controller got as far as
    // reading it, so the empty slot shows that the switch and the settings are checked first.
    CloudAdsBannerCollection fresh;
    fresh.banners = {Banner("s1", "support")};
    fresh.savedDate = CommonExtensions::ToDateText(system_clock::now());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorageServices::Instance().GetAdsBannerStorage().SaveBannerCollection(fresh);
        AppConstants::CALL_API = c.callApi;
        // The broken file is held as a JSON string and written raw. WriteSettings would put quotes
        // around it, and the result would be valid JSON.
        if (c.settings.is_string()) std::ofstream(folder / "services.json") << c.settings.get<std::string>();
        else WriteSettings(c.settings);
        Reply({Banner("b1", "home-banner")});
        CloudAdsBannerController* screen = MakeScreen();
        // There is no event to wait for when nothing should happen, so a fixed number of frames
        // passes; isStarted then proves that the controller did run to the end of its start.
        TickFrames(20);
        EXPECT_TRUE(screen->isStarted);
        EXPECT_EQ(Gets(), 0);
        EXPECT_TRUE(Posted("/adsBanners/view").empty());
        EXPECT_EQ(Shown(screen->supportAdsBanner.get()), "") << "a fresh cache is not shown either";
        eng::Object::Destroy(screen->gameObject());
    }
}

TEST_F(PromoBannerTest, AClickStoresReportsOpensAndCounts) {
    Reply({Banner("b1", "home-banner"), Banner("b2", "home-banner")}, {"b2"});
    CloudAdsBannerController* screen = MakeScreen();
    ASSERT_TRUE(TickUntil([&] { return Shown(screen->homeAdsBanner.get()) == "b2"; }));
    // One click has four effects, checked below: the stored mark, the report to the server, the
    // opened link and the analytics event.
    screen->homeAdsBanner->OnClick();
    ASSERT_TRUE(TickUntil([&] { return !Posted("/adsBanners/click").empty(); }));
    EXPECT_TRUE(StorageServices::Instance().GetAdsBannerStorage().IsBannerClicked("b2"));
    EXPECT_EQ(Posted("/adsBanners/click")[0],
              (nlohmann::json{{"bannerId", "b2"}, {"gamePackageId", "game.beatbout"}, {"os", "android"}}));
    EXPECT_EQ(eng::LinkOpener::Recorded(), std::vector<std::string>{"https://games.example/b2"});
    int clicks = 0;
    // Adds 1 for each event of that name. The name carries the ads id, home-banner, and not the id
    // of the banner.
    for (const auto& e : analytics.recorded()) clicks += e.name == "BannerAds:Click-home-banner";
    EXPECT_EQ(clicks, 1);

    // The next screen shows the other one.
    eng::Object::Destroy(screen->gameObject());
    CloudAdsBannerController* next = MakeScreen();
    // The report of the first screen is still recorded, so the second one's makes two.
    ASSERT_TRUE(TickUntil([&] { return next->isStarted && Posted("/adsBanners/view").size() == 2; }));
    // b2 still leads the order, but its stored click rules it out and the choice falls to b1.
    EXPECT_EQ(Shown(next->homeAdsBanner.get()), "b1");
}

// The banner itself is shown and its click is stored as usual; the opening alone is refused.
TEST_F(PromoBannerTest, AScriptLinkIsNeverOpened) {
    RawCloudAdsBanner bad = Banner("b1", "home-banner");
    bad.url = "javascript:alert(document.cookie)";
    Reply({bad});
    CloudAdsBannerController* screen = MakeScreen();
    ASSERT_TRUE(TickUntil([&] { return Shown(screen->homeAdsBanner.get()) == "b1"; }));
    screen->homeAdsBanner->OnClick();
    TickFrames(5);
    EXPECT_TRUE(eng::LinkOpener::Recorded().empty());
    EXPECT_TRUE(StorageServices::Instance().GetAdsBannerStorage().IsBannerClicked("b1"));
}

}  // namespace
}  // namespace bb
