// The remote-values service against a real server on the loopback interface: ready with
// values, ready with none, and every way it stays never ready (the last run's values stay).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RemoteConfigFixture.h"
#include "engine/core/base/Log.h"

namespace bb::test {
namespace {

using AC = AppConstants;

class RemoteValuesTest : public RemoteConfigTest {
protected:
    void SetUp() override {
        // The base runs first; the routes and stored values below are added to what it prepares.
        RemoteConfigTest::SetUp();
        httplib::Server& s = server.server();
        // The body and the status are captured by value because the handler runs long after this
        // method has returned; the server reference is used just while the route is registered.
        auto json = [&s](const char* path, std::string body, int status = 200) {
            s.Get(path, [body, status](const httplib::Request&, httplib::Response& r) {
                r.status = status;
                r.set_content(body, "application/json");
            });
        };
        // Mixes the forms a value can take: text, number, switch, object and list. The last two
        // cannot become a setting.
        json("/values.json",
             R"({"TBTAVIDEO": "45", "OBOXT": 2.5, "ISBINGAME": true, "ISCLLAPI": false, "COUNTRYNCA": "VN,TH",
                 "MAXHEL": {"nested": 1}, "NUMREVIVAL": [4], "SDWEEKSRT": "321"})");
        json("/empty.json", "{}");
        json("/missing.json", "no", 404);
        // The body is valid, so the status has to be what refuses it.
        json("/broken.json", "{\"TBTAVIDEO\": \"1\"}", 500);
        json("/invalid.json", "{\"TBTAVIDEO\": \"1\"");
        json("/list.json", "[\"TBTAVIDEO\", \"1\"]");
        // The bytes FF and FE occur nowhere in valid UTF-8, so the parser rejects the document
        // although its structure is right.
        json("/bad-utf8.json", "{\"COUNTRYNCA\": \"\xff\xfe\"}");
        // The filler alone reaches the limit, and the key, quotes and braces add 18 bytes, so the
        // document is just over it.
        json("/huge.json", "{\"COUNTRYNCA\": \"" + std::string(eng::RemoteValuesFetch::kMaxDocumentBytes, 'x') + "\"}");
        s.Get("/to-ftp.json", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("ftp://127.0.0.1/v"); });
        // The last run's values, which a failure must leave in force.
        store.SetString("TBTAVIDEO", "30");
        store.SetString("NUMREVIVAL", "4");
    }

    RemoteConfig* StartWith(const std::string& url) {
        // The address has to be stored before the component is made, because the fetch starts from
        // it.
        store.SetString(eng::RemoteValuesFetch::kUrlSetting, url);
        return MakeConfig();
    }
};

TEST_F(RemoteValuesTest, ReadyWithValuesAppliesAndStoresThem) {
    eng::LogCapture log;
    RemoteConfig* config = StartWith(server.Url("/values.json"));
    EXPECT_EQ(AC::INTERSTITIAL_INTERVAL, 30) << "the stored text first";
    // The reply comes over a real connection, so the number of frames is not fixed and the test
    // ticks until the values are in.
    ASSERT_TRUE(TickUntil([&] { return config->isLoad; })) << "never ready";
    EXPECT_EQ(AC::INTERSTITIAL_INTERVAL, 45);
    EXPECT_FLOAT_EQ(AC::TOUCH_LINE_TOLERANCE, 2.5f) << "a JSON number is read as written";
    EXPECT_EQ(AC::BANNER_IN_GAME, 1) << "true is a switch that is on";
    EXPECT_EQ(AC::CALL_API, 0);
    EXPECT_EQ(AC::NOTICE_COUNTRIES, "VN,TH");
    EXPECT_EQ(AC::WEEK_ORDER, 321);
    // Nested values are left out: the keys read as missing and keep their fields.
    EXPECT_EQ(AC::DEFAULT_MAX_HEALTH, 30);
    // The list sent for NUMREVIVAL is left out, so the field keeps what the stored "4" set at
    // wake.
    EXPECT_EQ(AC::MAX_REVIVALS, 4) << "the stored 4 stays for this run";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "value left out (not a text, number or switch) :: MAXHEL"));
    EXPECT_EQ(store.GetString("TBTAVIDEO"), "45");
    // Stored as "1" and not as "true", because the next run reads the switch as an integer and
    // would refuse the word.
    EXPECT_EQ(store.GetString("ISBINGAME"), "1");
}

TEST_F(RemoteValuesTest, ReadyWithNoneLoadsAndClearsTheStoredCopies) {
    RemoteConfig* config = StartWith(server.Url("/empty.json"));
    int heard = 0;
    config->onRemoteConfigLoad.Subscribe([&] { ++heard; });
    ASSERT_TRUE(TickUntil([&] { return config->isLoad; })) << "an empty document is still a ready service";
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(AC::INTERSTITIAL_INTERVAL, 30) << "the stored value set it for the rest of the run";
    EXPECT_EQ(store.GetString("TBTAVIDEO", "<absent>"), "") << "the next run starts from the compiled value";
    // A text key is stored with the field's value instead of an empty text, unlike the number
    // above.
    EXPECT_EQ(store.GetString("COUNTRYNCA"), "CN");
}

struct NeverReadyCase {
    const char* name;
    std::string url;  // "/..." is on the loopback server
    // Doubles as the signal to wait for, since a service that never gets ready raises no event.
    const char* logged;
};

TEST_F(RemoteValuesTest, NeverReadyKeepsTheLastRunsValuesAndSaysWhy) {
    const NeverReadyCase cases[] = {
        {"no address", "", "RemoteValues :: off (no address)"},
        {"404", "/missing.json", "fetch failed"},
        {"500 with a body that parses", "/broken.json", "status 500"},
        {"truncated JSON", "/invalid.json", "not valid JSON"},
        {"not an object", "/list.json", "not a JSON object"},
        {"invalid UTF-8", "/bad-utf8.json", "not valid JSON"},
        {"too large", "/huge.json", "fetch failed"},
        {"redirect to another scheme", "/to-ftp.json", "fetch failed"},
        {"nothing listening", "http://127.0.0.1:1/values.json", "fetch failed"},
        {"plain http to another machine", "http://config.example.com/values.json", "address not allowed"},
        {"http, loopback only in the userinfo", "http://127.0.0.1@config.example.com/v.json", "address not allowed"},
        {"another scheme", "ftp://127.0.0.1/values.json", "address not allowed"},
    };
    for (const NeverReadyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the fields back to the compiled values, so the 30 checked below has to come from
        // the stored text of this case.
        AC::ResetToDefaults();
        // Readiness is kept in the service, so each case gets a new one that has not been ready
        // before.
        eng::LocalAnalytics service;
        eng::Analytics::Use(&service);
        eng::LogCapture log;
        // The empty address is tested first because front() on an empty string is undefined; it
        // then goes on unchanged as the "no address" case.
        const std::string url = !c.url.empty() && c.url.front() == '/' ? server.Url(c.url) : c.url;
        eng::GameObject* holder = eng::GameObject::Create("holder");
        store.SetString(eng::RemoteValuesFetch::kUrlSetting, url);
        // Adding the component wakes it, so the address is stored one line earlier.
        RemoteConfig* config = holder->AddComponent<RemoteConfig>();
        ASSERT_TRUE(TickUntil([&] { return log.Contains(c.logged); })) << "no '" << c.logged << "' in the log";
        // A few frames after the logged reason, so a late change to ready would still be seen.
        for (int i = 0; i < 5; ++i) world.Tick(1.0 / 60.0);
        EXPECT_FALSE(service.RemoteValuesReady());
        EXPECT_FALSE(config->isLoad);
        EXPECT_EQ(AC::INTERSTITIAL_INTERVAL, 30);
        EXPECT_EQ(store.GetString("TBTAVIDEO"), "30") << "a failure stores nothing";
        // The component is destroyed and the world ticked while the local service still exists;
        // then the hook returns to the fixture's sdk, before the service goes out of scope.
        eng::Object::Destroy(holder);
        world.Tick(1.0 / 60.0);
        eng::Analytics::Use(&sdk);
    }
}

// The request is sent with its query and succeeds, while the logged address stops before the
// question mark.
TEST_F(RemoteValuesTest, TheAddressLeavesItsQueryOutOfTheLog) {
    eng::LogCapture log;
    RemoteConfig* config = StartWith(server.Url("/values.json?token=s3cret"));
    ASSERT_TRUE(TickUntil([&] { return config->isLoad; }));
    EXPECT_TRUE(log.Contains("RemoteValues :: fetching :: " + server.Url("/values.json")));
    EXPECT_FALSE(log.Contains("s3cret"));
}

struct AddressCase {
    const char* environment;  // nullptr: unset
    const char* setting;      // nullptr: not stored
    const char* used;
};

TEST_F(RemoteValuesTest, TheEnvironmentNamesTheAddressBeforeTheSetting) {
    // The environment wins when both are given. An empty variable counts as unset, so the last
    // case falls back to the setting.
    const AddressCase cases[] = {
        {nullptr, nullptr, ""},
        {nullptr, "https://a.example/v.json", "https://a.example/v.json"},
        {"https://b.example/v.json", nullptr, "https://b.example/v.json"},
        {"https://b.example/v.json", "https://a.example/v.json", "https://b.example/v.json"},
        {"", "https://a.example/v.json", "https://a.example/v.json"},
    };
    for (const AddressCase& c : cases) {
        // Also drops the address of the case before, which a case without a setting would
        // otherwise read.
        store.DeleteAll();
        // The 1 lets setenv replace a value that is already there.
        if (c.environment) ::setenv(eng::RemoteValuesFetch::kUrlEnvironment, c.environment, 1);
        else ::unsetenv(eng::RemoteValuesFetch::kUrlEnvironment);
        if (c.setting) store.SetString(eng::RemoteValuesFetch::kUrlSetting, c.setting);
        EXPECT_EQ(eng::RemoteValuesFetch::ConfiguredUrl(), c.used)
            << (c.environment ? c.environment : "<unset>") << " / " << (c.setting ? c.setting : "<none>");
    }
    ::unsetenv(eng::RemoteValuesFetch::kUrlEnvironment);
}

TEST_F(RemoteValuesTest, TheEnvironmentAddressReachesTheGame) {
    ::setenv(eng::RemoteValuesFetch::kUrlEnvironment, server.Url("/values.json").c_str(), 1);
    RemoteConfig* config = MakeConfig();
    // The result is kept and the variable removed before the ASSERT, which leaves the test on
    // failure; the address would otherwise reach the tests that run later in the same process.
    const bool loaded = TickUntil([&] { return config->isLoad; });
    ::unsetenv(eng::RemoteValuesFetch::kUrlEnvironment);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(AC::INTERSTITIAL_INTERVAL, 45);
}

}  // namespace
}  // namespace bb::test
