// The remote-configuration service against a real server on the loopback interface: what a fetch
// sends, the settings read back as JSON by key, and where they come from when the service fails
// (the copy a previous run kept, else nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/sdk/analytics/RemoteValues.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "NetFixture.h"

namespace bb {
namespace {

using Origin = eng::RemoteConfigService::ConfigOrigin;
namespace fs = std::filesystem;

class ConfigServiceTest : public test::NetFixture {
protected:
    // The handler answers with whatever status and reply hold at that moment, so a test steers the
    // service by setting these two before a fetch, then reads in bodies what was sent.
    void SetUp() override {
        // The test's own name is in the path and the folder is wiped before use, so a copy kept by
        // another test or an earlier run can't pass for this one's.
        folder = fs::temp_directory_path() /
                 ("bb-configs-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        eng::DataFolder::SetPath(folder);
        server_.server().Post("/configs", [this](const httplib::Request& req, httplib::Response& res) {
            // httplib runs handlers on its own threads, not on the one that runs the test.
            std::lock_guard lock(mutex);
            bodies.push_back(req.body);
            res.status = status;
            res.set_content(reply, "application/json");
        });
    }
    void TearDown() override {
        // The path is set for the whole process, so it is cleared before the folder it names is
        // deleted.
        eng::DataFolder::SetPath({});
        fs::remove_all(folder);
    }

    // One fetch from a fresh service, as a new run makes it; the origin it told.
    std::optional<Origin> Fetch(eng::RemoteConfigService& service) {
        std::optional<Origin> origin;
        // Subscribing comes first so that an answer told at once is not missed. If TickUntil gives
        // up, origin stays empty, which equals no Origin, and the caller's comparison fails.
        service.FetchCompleted.Subscribe(
            [&origin](const eng::RemoteConfigService::ConfigResponse& r) { origin = r.requestOrigin; });
        service.SetEnvironmentID("env-fixture");
        service.FetchConfigs(nlohmann::json::object(), {{"appId", "game.beatbout.Android"}});
        TickUntil([&] { return origin.has_value(); });
        return origin;
    }
    std::string Kept() const { return eng::ReadFile(folder / eng::RemoteConfigService::kCacheFile).value_or(""); }

    fs::path folder;
    std::mutex mutex;
    std::vector<std::string> bodies;
    int status = 200;
    std::string reply = R"({"banner": {"list": [{"adsId": "home-fullscreen"}]}, "note": "{\"list\": []}", "off": null})";
};

TEST_F(ConfigServiceTest, AFetchSendsTheAttributesAndReadsEachValueAsJson) {
    eng::RemoteConfigService service(server_.Url("/configs"));
    EXPECT_EQ(service.GetJson("banner", "{}"), "{}") << "nothing before a fetch";
    ASSERT_EQ(Fetch(service), Origin::Remote);
    ASSERT_EQ(bodies.size(), 1u);
    const nlohmann::json sent = nlohmann::json::parse(bodies[0]);
    EXPECT_EQ(sent["environmentId"], "env-fixture");
    EXPECT_EQ(sent["userAttributes"], nlohmann::json::object());
    EXPECT_EQ(sent["appAttributes"], (nlohmann::json{{"appId", "game.beatbout.Android"}}));

    struct Case {
        const char* key;
        const char* json;
    };
    // An object comes back in compact form, without the spaces of the reply, while a text comes
    // back as it stands, so note keeps the space inside it. A null counts as missing: both give
    // the caller's default.
    for (const Case c : {Case{"banner", R"({"list":[{"adsId":"home-fullscreen"}]})"},
                         Case{"note", R"({"list": []})"},  // a document kept as a text reads the same
                         Case{"off", "{}"}, Case{"missing", "{}"}})
        EXPECT_EQ(service.GetJson(c.key, "{}"), c.json) << c.key;
    EXPECT_EQ(nlohmann::json::parse(Kept()), nlohmann::json::parse(reply)) << "kept for a run the service fails";
}

TEST_F(ConfigServiceTest, AFailedFetchFallsBackToTheKeptCopyElseToTheDefaults) {
    // Balanced brackets, 40 arrays deep, are valid JSON, so it is the depth that gets this reply
    // refused.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    struct Case {
        const char* name;
        int status;
        std::string reply;
    };
    // reply is copied here while it still holds the fixture's good document, so the first case
    // differs by its status alone. In the last case the text alone fills kMaxDocumentBytes, and
    // the 14 characters around it go over.
    const Case failures[] = {
        {"an error status", 500, reply},
        {"not JSON", 200, "{\"banner\": "},
        {"not an object", 200, "[1, 2]"},
        {"nested too deeply", 200, "{\"banner\": " + deep + "}"},
        {"too large", 200, "{\"banner\": \"" + std::string(eng::RemoteConfigService::kMaxDocumentBytes, 'x') + "\"}"},
    };
    for (bool kept : {true, false}) {
        for (const Case& c : failures) {
            SCOPED_TRACE(std::string(c.name) + (kept ? ", with a kept copy" : ", with none"));
            // The round before may have left a kept copy.
            fs::remove(folder / eng::RemoteConfigService::kCacheFile);
            if (kept) {
                status = 200;
                reply = R"({"banner": {"list": []}})";
                // A separate service plays the earlier run, so the two share the data folder and
                // not an object.
                eng::RemoteConfigService lastRun(server_.Url("/configs"));
                ASSERT_EQ(Fetch(lastRun), Origin::Remote);
            }
            const std::string before = Kept();
            status = c.status;
            reply = c.reply;
            eng::RemoteConfigService service(server_.Url("/configs"));
            EXPECT_EQ(Fetch(service), kept ? Origin::Cached : Origin::Default);
            EXPECT_EQ(service.GetJson("banner", "{}"), kept ? R"({"list":[]})" : "{}");
            EXPECT_EQ(Kept(), before) << "a bad reply is never kept";
        }
    }
}

TEST_F(ConfigServiceTest, OnlyHttpsOrThisMachine) {
    for (const char* url : {"", "http://configs.example/configs", "ftp://127.0.0.1/configs",
                            "http://127.0.0.1@configs.example/configs"}) {
        SCOPED_TRACE(url);
        eng::RemoteConfigService service(url);
        EXPECT_EQ(Fetch(service), Origin::Default);
    }
    EXPECT_TRUE(bodies.empty());
}

}  // namespace
}  // namespace bb
