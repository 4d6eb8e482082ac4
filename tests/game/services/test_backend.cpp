// The game backend against a server on the loopback interface: the banner-list command, the
// replies that give a list, the backup server, the online switch, and the update notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/platform/LinkOpener.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/text/Text.h"
#include "game/GameWiring.h"
#include "game/services/backend/FrcUpdt.h"
#include "game/services/backend/GSHelper.h"
#include "game/services/backend/GSRestAPI.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "NetFixture.h"

namespace bb {
namespace {

// Keeps "no list" apart from "an empty list": {"list":[]} gives a list of size 0, while {} gives
// no value and counts as -1. One entry with a field of the wrong type makes the whole reply count
// as none.
TEST(BackendReply, OnlyAListIsAList) {
    struct Case {
        const char* name;
        const char* reply;
        int entries;  // -1: none
    };
    const Case cases[] = {
        {"a list", R"({"list":[{"gameId":"Android","adsId":"home-fullscreen","url":"https://x.example"}]})", 1},
        {"an empty list", R"({"list":[]})", 0},
        {"empty", "", -1},
        {"an empty object", "{}", -1},
        {"no such function", R"({"error":"No have function get_banner_ads"})", -1},
        {"not JSON", "<html>", -1},
        {"no list", R"({"items":[]})", -1},
        {"a list of the wrong type", R"({"list":{}})", -1},
        {"an entry of the wrong type", R"({"list":[{"gameId":3}]})", -1},
    };
    for (const Case& c : cases) {
        const std::optional<BannerDataList> list = ParseBannerReply(c.reply);
        EXPECT_EQ(list ? static_cast<int>(list->list.size()) : -1, c.entries) << c.name;
    }
}

// Compares the text and not the parsed JSON, since the order of the keys counts. A default
// nlohmann::json object sorts its keys and would put adsId first.
TEST(BackendCommand, TheBannerCommandKeepsItsOrder) {
    EXPECT_EQ(GSHelper::BannerCommand("game.beatbout.Android", "FrcUpdt"),
              R"({"get_banner_ads":1,"gameId":"game.beatbout.Android","adsId":"FrcUpdt"})");
}

// The server answers every POST with reply and every GET with backupReply, and notes each request.
// The tests ask through GSHelper or a notice, tick until something comes back and then look at the
// notes. The handlers read status and the replies when a request arrives, so a test sets them
// before it asks.
class BackendTest : public test::NetFixture {
protected:
    void SetUp() override {
        AppConstants::ResetToDefaults();
        AppConstants::CALL_API = 1;
        settings.api_key = "k3y0000000aa";
        settings.credential = "fx";
        settings.credential_secret = "5ecret00000000000000000000000000";
        settings.baseUrl = server_.Url("");
        settings.backupServerUrl = server_.Url("/backup");
        server_.server().Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Note("POST", req);
            res.status = status;
            res.set_content(reply, "application/json");
        });
        server_.server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Note("GET", req);
            res.status = status;
            res.set_content(backupReply, "application/json");
        });
    }
    // The switches, the banner list and the link hook are static and would otherwise reach the
    // next test; the world goes down before they are cleared.
    void TearDown() override {
        world_.Shutdown();
        AppConstants::ResetToDefaults();
        FrcUpdt::listBanner.clear();
        GameStatic::openUrl = nullptr;
    }
    void Note(const char* method, const httplib::Request& req) {
        // Called on the server's thread while the test thread may be counting, hence the lock here
        // and in RequestCount.
        std::lock_guard lock(mutex);
        requests.push_back({method, req.path, req.body, req.get_header_value("Content-Type")});
    }
    std::size_t RequestCount() {
        std::lock_guard lock(mutex);
        return requests.size();
    }
    GSRestAPI* MakeRest() {
        auto* rest = eng::GameObject::Create("GSRestAPI")->AddComponent<GSRestAPI>();
        // Points the component at the loopback server. A test may still change these settings
        // before it asks.
        rest->settings = settings;
        return rest;
    }
    // Asks for the list; the answer once it came (nullopt inside for none).
    std::optional<std::optional<BannerDataList>> Ask() {
        // The outer optional says whether the callback ran, the inner one whether it brought a
        // list. A failure is therefore a filled outer value with an empty inner one, and an
        // unanswered request leaves the outer one empty.
        std::optional<std::optional<BannerDataList>> answer;
        GSHelper::Instance()->RQGetAdsData("game.beatbout.Android", "home-fullscreen",
                                           [&](std::optional<BannerDataList> list) { answer = std::move(list); });
        TickUntil([&] { return answer.has_value(); });
        return answer;
    }

    struct Seen {
        std::string method, path, body, contentType;
    };
    BackendSettings settings;
    std::mutex mutex;
    std::vector<Seen> requests;
    int status = 200;
    std::string reply = R"({"list":[{"gameId":"Android","adsId":"home-fullscreen","url":"https://x.example"}]})";
    std::string backupReply = R"({"list":[{"gameId":"Android","adsId":"support"}]})";
};

TEST_F(BackendTest, TheCommandGoesToTheCallbackPath) {
    MakeRest();
    auto answer = Ask();
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ((*answer)->list.at(0).adsId, "home-fullscreen");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/callback/k3y0000000aa/fx/5ecret00000000000000000000000000");
    EXPECT_EQ(requests[0].contentType, GSRestAPI::kContentType);
    EXPECT_EQ(nlohmann::json::parse(requests[0].body)["adsId"], "home-fullscreen");
}

// The request asks for "home-fullscreen" but the answer holds "support": the backup server gives
// out one fixed file, and the list is handed on without being filtered.
TEST_F(BackendTest, TheBackupServerServesItsFileWithAGet) {
    AppConstants::USE_BACKUP_SERVER = 1;
    MakeRest();
    auto answer = Ask();
    ASSERT_TRUE(answer && *answer);
    EXPECT_EQ((*answer)->list.at(0).adsId, "support");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/backup/ads_master.json");
}

TEST_F(BackendTest, FailuresAnswerNone) {
    struct Case {
        const char* name;
        int status;
        bool complete;     // the settings are all there
        bool serverUp;
    };
    const Case cases[] = {
        {"server error", 500, true, true},
        {"not found", 404, true, true},
        {"no settings", 200, false, true},
        {"nobody listening", 200, true, false},
    };
    // The prepared reply is a good list throughout, so an answer of none has to come from the
    // status, the missing setting or the dead address.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status = c.status;
        GSRestAPI* rest = MakeRest();
        if (!c.complete) rest->settings.credential_secret.clear();
        // Nothing is expected to listen on port 1, so the connection itself fails.
        if (!c.serverUp) rest->settings.baseUrl = "http://127.0.0.1:1";
        auto answer = Ask();
        ASSERT_TRUE(answer) << "no answer came";
        EXPECT_FALSE(*answer);
        eng::Object::Destroy(rest->gameObject());
        // The tick completes the removal, so the next case does not start with two backend
        // components.
        world_.Tick(1.0 / 60.0);
    }
}

// With the switch off the callback is not run at all, unlike a failed request, which answers with
// none. A caller must not wait for it.
TEST_F(BackendTest, NothingIsSentWithTheOnlineSwitchOff) {
    AppConstants::CALL_API = 0;
    MakeRest();
    bool called = false;
    GSHelper::Instance()->RQGetAdsData("g", "a", [&](std::optional<BannerDataList>) { called = true; });
    TickFrames(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(RequestCount(), 0u);
}

// Asking creates the missing component, but it has none of the fixture's settings, so it answers
// none without sending a request.
TEST_F(BackendTest, WithoutABackendComponentOneIsMadeAndTheAnswerIsNone) {
    ASSERT_FALSE(GSRestAPI::Instance);
    auto answer = Ask();
    ASSERT_TRUE(answer);
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(GSRestAPI::Instance);
    EXPECT_EQ(RequestCount(), 0u);
}

// ---------------------------------------------------------------- the update notice

class UpdateNoticeTest : public BackendTest {
protected:
    // The object is off while the component is added, so the settings are in place before the
    // notice wakes and asks.
    FrcUpdt* MakeNotice() {
        eng::GameObject* object = eng::GameObject::Create("FrcUpdt");
        object->SetActive(false);
        auto* notice = object->AddComponent<FrcUpdt>();
        notice->settings = settings;
        object->SetActive(true);
        return notice;
    }
    // The nested braces build an array with one object in it, the same shape the backend sends:
    // {"list":[{...}]}.
    static std::string NoticeReply(const std::string& gameId, const std::string& url = "https://x.example/new") {
        return nlohmann::json{{"list", {{{"gameId", gameId}, {"adsId", "FrcUpdt"}, {"url", url}}}}}.dump();
    }
};

// A notice needs an entry with exactly this app's id. The general id "Android", which is enough
// for a banner, does not show it.
TEST_F(UpdateNoticeTest, AnEntryForThisAppCoversTheScreen) {
    struct Case {
        const char* name;
        std::string reply;
        bool shown;
    };
    const Case cases[] = {
        {"for this app", NoticeReply("game.beatbout.Android"), true},
        {"for another app", NoticeReply("other.game.Android"), false},
        {"for every app is not enough", NoticeReply("Android"), false},
        {"no list", "{}", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply = c.reply;
        // The count grows from case to case, so the wait is for one request more than before.
        const std::size_t before = RequestCount();
        FrcUpdt* notice = MakeNotice();
        ASSERT_TRUE(TickUntil([&] { return RequestCount() > before; }));
        // The count rises when the server gets the request, before the reply is back. These frames
        // let the notice handle it, which the cases that expect no notice depend on.
        TickFrames(10);
        EXPECT_EQ(notice->isShown, c.shown);
        eng::Text* text = notice->GetComponentInChildren<eng::Text>(true);
        EXPECT_EQ(text != nullptr, c.shown);
        if (text) {
            EXPECT_EQ(text->text(), FrcUpdt::kMessage);
        }
        eng::Object::Destroy(notice->gameObject());
        world_.Tick(1.0 / 60.0);
        EXPECT_FALSE(FrcUpdt::current) << "the live notice goes with its object";
    }
}

// The POST proves that the notice asks the main server although the backup switch is on. The first
// notice stays the current one, and a single request for two notices shows that the second does
// not ask.
TEST_F(UpdateNoticeTest, TheBackupSwitchDoesNotApplyAndOneNoticeAsks) {
    AppConstants::USE_BACKUP_SERVER = 1;
    reply = NoticeReply("game.beatbout.Android");
    FrcUpdt* first = MakeNotice();
    FrcUpdt* second = MakeNotice();
    ASSERT_TRUE(TickUntil([&] { return first->isShown; }));
    // Leaves the second notice time to send a request of its own, which the count would reveal.
    TickFrames(10);
    EXPECT_EQ(FrcUpdt::current.get(), first);
    EXPECT_FALSE(second->isShown);
    ASSERT_EQ(RequestCount(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
}

TEST_F(UpdateNoticeTest, ATouchOpensTheLinkOnlyWhenItIsWeb) {
    WireGame();
    for (const char* url : {"https://x.example/new", "file:///etc/passwd"}) {
        SCOPED_TRACE(url);
        eng::LinkOpener::ClearRecorded();
        reply = NoticeReply("game.beatbout.Android", url);
        FrcUpdt* notice = MakeNotice();
        ASSERT_TRUE(TickUntil([&] { return notice->isShown; }));
        notice->OnClick();
        // The link counts as web when the text begins with https; rfind with position 0 looks at
        // the start only.
        const bool web = std::string(url).rfind("https", 0) == 0;
        EXPECT_EQ(eng::LinkOpener::Recorded().size(), web ? 1u : 0u);
        eng::Object::Destroy(notice->gameObject());
        world_.Tick(1.0 / 60.0);
    }
}

}  // namespace
}  // namespace bb
