// The web request layer against a real server on the loopback interface: the URLs it builds,
// what each kind of reply becomes for a JSON client, the online switch, and request bodies.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "game/services/web/ApplicationClient.h"
#include "game/services/web/HttpJsonClient.h"
#include "game/services/web/WebRequestHelper.h"
#include "game/state/common/AppConstants.h"
#include "NetFixture.h"

namespace bb {

// The default of 7 differs from the 3 that the full reply carries and from zero, so a record shows
// whether its count was parsed, kept or wiped.
struct ReplyRecord {
    std::string name;
    int count = 7;
};
// A key absent from the JSON takes its value from a default-built record, so {"name": "a"} gives
// count 7. Keys not listed here are ignored. A key that is present with the wrong type still
// throws, which is why "three" for count is a failed reply and not a 7.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ReplyRecord, name, count)

struct BodyRecord {
    std::string text;
};
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(BodyRecord, text)

namespace {

// The first two cases hold the same pairs swapped, so sorting them would fail one. An empty list
// still leaves a trailing "?", and an address that already has a "?" is continued with "&". Keys
// are escaped like values, a space becomes %20 and not "+", and other text is escaped byte by byte
// in UTF-8: "à" is the bytes C3 A0, hence %C3%A0.
TEST(WebRequestHelperUrl, QueriesJoinTheAddressInTheirOrder) {
    struct Case {
        const char* url;
        WebPairs queries;
        const char* expected;
    };
    const Case cases[] = {
        {"https://h/x", {{"gamePackageId", "a b"}, {"os", "android"}}, "https://h/x?gamePackageId=a%20b&os=android"},
        {"https://h/x", {{"os", "android"}, {"gamePackageId", "a b"}}, "https://h/x?os=android&gamePackageId=a%20b"},
        {"https://h/x", {}, "https://h/x?"},
        {"https://h/x?v=1", {{"os", "ios"}}, "https://h/x?v=1&os=ios"},
        {"https://h/x", {{"q", "a&b=c#d"}}, "https://h/x?q=a%26b%3Dc%23d"},
        {"https://h/x", {{"a&b", "1"}}, "https://h/x?a%26b=1"},
        {"https://h/x", {{"name", "chào"}}, "https://h/x?name=ch%C3%A0o"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebRequestHelper::BuildUrl(c.url, c.queries), c.expected) << c.expected;
}

class WebRequestTest : public test::NetFixture {
protected:
    // CALL_API is static and outlives the test, so it is saved before it is switched on. The
    // loopback addresses are plain http, hence allowHttp. The half-second timeout must stay well
    // below the 1500 ms that "/slow" sleeps, or the timeout case would turn into a success.
    WebRequestTest() {
        savedCallApi_ = AppConstants::CALL_API;
        AppConstants::CALL_API = 1;
        helper_.allowHttp = true;
        helper_.timeoutSeconds = 0.5;
        httplib::Server& s = server_.server();
        // The inner handler runs long after this lambda has returned, so it copies status and
        // body; capturing them by reference would leave it with dead locals.
        auto reply = [this](const char* path, int status, std::string body) {
            server_.server().Get(path, [this, status, body](const httplib::Request&, httplib::Response& r) {
                ++hits_;
                r.status = status;
                r.set_content(body, "application/json");
            });
        };
        reply("/valid", 200, R"({"name": "chào", "count": 3, "extra": true})");
        reply("/partial", 200, R"({"name": "a"})");
        reply("/invalid", 200, R"({"name": )");
        reply("/shape", 200, R"({"name": "a", "count": "three"})");
        // Written with escapes because a raw string would send the characters \xff themselves. The
        // bytes FF and FE occur in no valid UTF-8, so the JSON parser rejects the text although
        // its structure is sound.
        reply("/not-utf8", 200, "{\"name\": \"\xff\xfe\"}");
        // This body and the next would parse into a good record, so only the status can make these
        // requests fail.
        reply("/missing", 404, R"({"name": "a"})");
        reply("/broken", 500, R"({"name": "a"})");
        s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            r.set_content(R"({"name": "late"})", "application/json");
        });
        // Sends back the "who" parameter as the server decoded it, so a test compares the text
        // after a full trip through escaping and unescaping.
        s.Get("/query", [](const httplib::Request& q, httplib::Response& r) {
            r.set_content(nlohmann::json{{"name", q.get_param_value("who")}}.dump(), "application/json");
        });
        // Records what arrived before filling in the reply, so a test that has had its callback
        // reads the values of its own request.
        auto echo = [this](const httplib::Request& q, httplib::Response& r) {
            ++hits_;
            lastBody_ = q.body;
            lastType_ = q.get_header_value("Content-Type");
            lastMethod_ = q.method;
            r.set_content(R"({"name": "got"})", "application/json");
        };
        s.Post("/echo", echo);
        s.Put("/echo", echo);
        host_ = eng::GameObject::Create("Host")->AddComponent<ApplicationClient>();
    }
    ~WebRequestTest() override { AppConstants::CALL_API = savedCallApi_; }

    struct Outcome {
        int successes = 0;
        int failures = 0;
        ReplyRecord record;
        std::string message;
    };
    // Runs frames until the first callback or until the limit, then returns the counts; both stay
    // 0 if nothing called back. The callbacks write into the local outcome by reference, so the
    // limit has to outlast any request that was really sent.
    Outcome Send(std::shared_ptr<WebRequest> request, int frames = 600) {
        Outcome out;
        host_->JsonClient().SendRequest<ReplyRecord>(
            std::move(request),
            [&out](const ReplyRecord& r) {
                ++out.successes;
                out.record = r;
            },
            [&out](const WebRequestError& e) {
                ++out.failures;
                out.message = e.Message;
            });
        TickUntil([&out] { return out.successes + out.failures > 0; }, frames);
        TickFrames(5);  // a second callback would show here
        return out;
    }

    int savedCallApi_ = 0;
    WebRequestHelper helper_;
    ApplicationClient* host_ = nullptr;
    // Atomic because the server's handlers count on their own threads while the test reads from
    // its thread.
    std::atomic<int> hits_{0};
    std::string lastBody_, lastType_, lastMethod_;
};

TEST_F(WebRequestTest, EachKindOfReplyEndsInExactlyOneCallback) {
    struct Case {
        const char* name;
        std::string url;
        bool success;
        ReplyRecord record;   // on success
        // Only the start is compared, so the rest of a message may vary with the case.
        const char* message;  // on failure: the start of its message
    };
    const Case cases[] = {
        {"nobody listening", "http://127.0.0.1:1/valid", false, {}, "Connection error!!!"},
        {"a valid reply", server_.Url("/valid"), true, {"chào", 3}, ""},
        {"a reply missing a field keeps its default", server_.Url("/partial"), true, {"a", 7}, ""},
        {"a reply that is not JSON", server_.Url("/invalid"), false, {}, "Invalid reply"},
        {"JSON of another shape", server_.Url("/shape"), false, {}, "Invalid reply"},
        {"a text that is not UTF-8", server_.Url("/not-utf8"), false, {}, "Invalid reply"},
        {"not found", server_.Url("/missing"), false, {}, "HTTP error :: 404"},
        {"a server error", server_.Url("/broken"), false, {}, "HTTP error :: 500"},
        {"a reply later than the timeout", server_.Url("/slow"), false, {}, "Connection error!!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome got = Send(helper_.Get(c.url, nullptr, nullptr));
        EXPECT_EQ(got.successes, c.success ? 1 : 0);
        EXPECT_EQ(got.failures, c.success ? 0 : 1);
        if (c.success) {
            EXPECT_EQ(got.record.name, c.record.name);
            EXPECT_EQ(got.record.count, c.record.count);
        } else {
            // Searching backwards from position 0 can match only at position 0, so this is a
            // "starts with" check; any other message gives npos.
            EXPECT_EQ(got.message.rfind(c.message, 0), 0u) << got.message;
        }
    }
}

TEST_F(WebRequestTest, QueriesAndHeadersReachTheServer) {
    // The value holds a space and an "&". Unescaped, the server would read who as "a b" and take
    // "c" for a second parameter.
    const WebPairs queries = {{"who", "a b&c"}};
    const Outcome got = Send(helper_.Get(server_.Url("/query"), nullptr, &queries));
    ASSERT_EQ(got.successes, 1) << got.message;
    EXPECT_EQ(got.record.name, "a b&c");
}

TEST_F(WebRequestTest, WithTheOnlineSwitchOffNothingIsSentAndNothingCalledBack) {
    // Both 0 and -1 must count as off. No callback ends the wait early here, so the limit is cut
    // to 60 frames. The hit counter runs on over both rounds and must still be 0 after the second.
    for (int off : {0, -1}) {
        AppConstants::CALL_API = off;
        const Outcome got = Send(helper_.Get(server_.Url("/valid"), nullptr, nullptr), 60);
        EXPECT_EQ(got.successes + got.failures, 0) << off;
        EXPECT_EQ(hits_.load(), 0) << off;
    }
}

TEST_F(WebRequestTest, BodiesGoOutAsUtf8JsonWhateverTheCallerSaid) {
    // The caller's type is given in lower case on purpose of the check below: header names ignore
    // case, so it has to be replaced by the JSON type and not sent beside it.
    const WebPairs headers = {{"content-type", "text/plain"}, {"X-Other", "1"}};
    struct Case {
        const char* method;
        std::string text;      // in the record
        std::string expected;  // the body the server sees
    };
    const Case cases[] = {
        {"POST", "chào 🎵", R"({"text":"chào 🎵"})"},
        {"POST", "bad \xff byte", "{\"text\":\"bad \xEF\xBF\xBD byte\"}"},
        {"PUT", "chào", R"({"text":"chào"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const BodyRecord body{c.text};
        auto request = std::string(c.method) == "POST" ? helper_.Post(server_.Url("/echo"), body, &headers)
                                                       : helper_.Put(server_.Url("/echo"), body, nullptr);
        const Outcome got = Send(request);
        ASSERT_EQ(got.successes, 1) << got.message;
        EXPECT_EQ(lastMethod_, c.method);
        EXPECT_EQ(lastBody_, c.expected);
        if (std::string(c.method) == "POST") {
            EXPECT_EQ(lastType_, "application/json");
        }
    }
}

// The whole message is compared, not its start: a PUT that cannot connect says "Connection error",
// where a GET adds "!!!".
TEST_F(WebRequestTest, AFailedPutSaysSoInItsOwnWords) {
    const Outcome got = Send(helper_.Put("http://127.0.0.1:1/echo", BodyRecord{"x"}, nullptr));
    EXPECT_EQ(got.failures, 1);
    EXPECT_EQ(got.message, "Connection error");
}

TEST_F(WebRequestTest, ARequestWhoseHostGoesNeverCallsBack) {
    Outcome out;
    // Calls the client directly because Send would wait for a callback, and here the host has to
    // go while the request is still pending.
    host_->JsonClient().SendRequest<ReplyRecord>(
        helper_.Get(server_.Url("/slow"), nullptr, nullptr), [&out](const ReplyRecord&) { ++out.successes; },
        [&out](const WebRequestError&) { ++out.failures; });
    TickFrames(3);
    eng::Object::Destroy(host_->gameObject());
    TickFrames(150);
    EXPECT_EQ(out.successes + out.failures, 0);
}

TEST_F(WebRequestTest, ALaterApplicationClientRemovesItself) {
    TickFrames(1);
    auto* second = eng::GameObject::Create("Second")->AddComponent<ApplicationClient>();
    // The reference turns false once its object is destroyed, whereas the raw pointer must not be
    // used after the frames below.
    eng::Ref<ApplicationClient> later(second);
    TickFrames(2);
    EXPECT_FALSE(later);
    EXPECT_EQ(ApplicationClient::Instance.get(), host_);
    EXPECT_EQ(host_->JsonClient().Host(), host_);
}

}  // namespace
}  // namespace bb
