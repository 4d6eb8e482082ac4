// The HTTP client against a real server on the loopback interface: what each kind of reply
// becomes, what is refused before it goes out, bodies and headers both ways, and cancelling.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/scene/World.h"
#include "engine/net/HttpClient.h"
#include "support/LoopbackServer.h"

namespace bb::test {
namespace {

using eng::net::HttpClient;
using eng::net::HttpError;
using eng::net::HttpRequest;
using eng::net::HttpResponse;

// Members are destroyed in reverse order: the client goes first, while the server and the world
// still exist.
class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        httplib::Server& s = server_.server();
        s.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("{\"a\": 1}", "application/json"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& r) {
            r.status = 404;
            r.set_content("no", "text/plain");
        });
        s.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
            r.status = 500;
            r.set_content("oops", "text/plain");
        });
        s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
            // Longer than the 0.5 s timeout of the outcome table and the 300 ms pause of the
            // cancel test, so the reply is still outstanding in both.
            std::this_thread::sleep_for(std::chrono::milliseconds(2500));
            r.set_content("late", "text/plain");
        });
        s.Get("/huge", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // A body of unknown length, far larger than the limit, sent in pieces.
        s.Get("/stream", [](const httplib::Request&, httplib::Response& r) {
            // A chunked reply announces no length, so the client can only notice the limit while
            // the bytes arrive.
            r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                const std::string piece(16 * 1024, 'y');
                // 64 pieces of 16 KiB make 1 MiB. Against the limit of 100 KiB the seventh piece
                // is the one that crosses it (6 * 16 = 96, 7 * 16 = 112). A failed write means the
                // connection is gone, and the provider stops.
                for (int i = 0; i < 64; ++i)
                    if (!sink.write(piece.data(), piece.size())) return false;
                sink.done();
                return true;
            });
        });
        s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("ftp://127.0.0.1/x"); });
        s.Get("/to-ok", [this](const httplib::Request&, httplib::Response& r) { r.set_redirect(server_.Url("/ok")); });
        // Sends the request back so that a test can see what arrived: method and token as headers,
        // the body byte for byte.
        auto echo = [](const httplib::Request& q, httplib::Response& r) {
            r.set_header("X-Method", q.method);
            r.set_header("X-Token", q.get_header_value("X-Token"));
            r.set_content(q.body, "application/octet-stream");
        };
        s.Post("/echo", echo);
        s.Put("/echo", echo);
    }

    // Sends and ticks the world until the reply arrives (or `frames` run out).
    std::optional<HttpResponse> Fetch(HttpRequest request, int frames = 600) {
        std::optional<HttpResponse> got;
        client_.Send(std::move(request), [&got](HttpResponse r) { got = std::move(r); });
        // Replies are handed over inside Tick, so the world has to keep running while the transfer
        // goes on. 600 rounds of at least 10 ms give 6 s of real time, well past the slowest
        // route.
        for (int i = 0; i < frames && !got; ++i) {
            world_.Tick(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // Empty when the frames ran out, so callers check it before reading the reply.
        return got;
    }
    HttpRequest Get(const std::string& path) {
        HttpRequest r;
        r.url = server_.Url(path);
        // The loopback server speaks plain http, which the client refuses unless the request
        // allows it.
        r.allowHttp = true;
        return r;
    }

    eng::World world_;
    LoopbackServer server_;
    HttpClient client_;
};

struct OutcomeCase {
    const char* name;
    const char* path;
    // May be null, which leaves the request as it is.
    std::function<void(HttpRequest&)> change;  // what the case changes in a plain GET of `path`
    HttpError error;
    long status;  // 0: none expected
    std::string body;
};

TEST_F(HttpClientTest, EachKindOfReplyBecomesItsOutcome) {
    // `error` tells whether the exchange itself worked, so 404 and 500 come with None and keep
    // their bodies. A reply over the limit keeps its status of 200 but loses its body, and a
    // refused redirect keeps the 302 of the reply that asked for it.
    const std::vector<OutcomeCase> cases = {
        {"a reply", "/ok", nullptr, HttpError::None, 200, "{\"a\": 1}"},
        {"a redirect to the same kind of server", "/to-ok", nullptr, HttpError::None, 200, "{\"a\": 1}"},
        {"not found", "/missing", nullptr, HttpError::None, 404, "no"},
        {"a server error", "/broken", nullptr, HttpError::None, 500, "oops"},
        {"a reply over the size limit", "/huge", [](HttpRequest& r) { r.maxReplyBytes = 1024; }, HttpError::TooLarge,
         200, ""},
        {"a reply of unknown length over the limit", "/stream", [](HttpRequest& r) { r.maxReplyBytes = 100 * 1024; },
         HttpError::TooLarge, 200, ""},
        {"a reply later than the timeout", "/slow", [](HttpRequest& r) { r.timeoutSeconds = 0.5; }, HttpError::Timeout,
         0, ""},
        {"a redirect to another scheme", "/to-ftp", nullptr, HttpError::SchemeNotAllowed, 302, ""},
        {"plain http when not allowed", "/ok", [](HttpRequest& r) { r.allowHttp = false; }, HttpError::SchemeNotAllowed,
         0, ""},
        {"https to a plain server", "/ok", [](HttpRequest& r) { r.url.replace(0, 4, "https"); }, HttpError::Tls, 0, ""},
        {"nobody listening", "/ok", [](HttpRequest& r) { r.url = "http://127.0.0.1:1/ok"; }, HttpError::Connect, 0, ""},
        {"a file URL", "/ok", [](HttpRequest& r) { r.url = "file:///etc/passwd"; }, HttpError::SchemeNotAllowed, 0, ""},
        {"not a URL", "/ok", [](HttpRequest& r) { r.url = "::::"; }, HttpError::BadUrl, 0, ""},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = Get(c.path);
        // Calling an empty std::function throws, hence the check.
        if (c.change) c.change(request);
        std::optional<HttpResponse> got = Fetch(request);
        ASSERT_TRUE(got) << "no reply reached the main thread";
        EXPECT_EQ(got->error, c.error) << got->errorText;
        // A status of 0 in the table is not compared.
        if (c.status) {
            EXPECT_EQ(got->status, c.status);
        }
        // Having no error is not enough for ok(): the 404 and 500 rows have none and must still
        // give false.
        EXPECT_EQ(got->ok(), c.error == HttpError::None && c.status == 200);
        EXPECT_EQ(got->body, c.body);
    }
}

TEST_F(HttpClientTest, BodiesAndHeadersGoOutAsGiven) {
    const std::string text = "chào \xF0\x9F\x8E\xB5 \"x\"";  // UTF-8 stays UTF-8
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    const std::string bytes("\0\x01\xff", 3);
    for (const char* method : {"POST", "PUT"}) {
        for (const std::string& body : {text, bytes}) {
            SCOPED_TRACE(method);
            HttpRequest r = Get("/echo");
            r.method = method;
            r.body = body;
            // Sent as it stands, the second value would end its line and start another header. The
            // request must still go through with its body, method and X-Token intact.
            r.headers = {{"X-Token", "abc"}, {"X-Evil", "a\r\nX-Injected: 1"}};
            std::optional<HttpResponse> got = Fetch(r);
            ASSERT_TRUE(got);
            EXPECT_TRUE(got->ok()) << got->errorText;
            EXPECT_EQ(got->body, body);
            // The reply's header names are looked up in lower case, although the server sends them
            // as X-Method and X-Token.
            EXPECT_EQ(got->headers["x-method"], method);
            EXPECT_EQ(got->headers["x-token"], "abc");
        }
    }
}

TEST_F(HttpClientTest, ACancelledRequestNeverCallsBack) {
    bool called = false;
    HttpRequest slow = Get("/slow");
    const unsigned long id = client_.Send(slow, [&called](HttpResponse) { called = true; });
    // A finished one whose reply is already on its way to the main thread.
    const unsigned long quick = client_.Send(Get("/ok"), [&called](HttpResponse) { called = true; });
    // Time enough for /ok to finish, while /slow is still waiting on the server. No tick runs
    // meanwhile, so the finished reply cannot have been handed over before Cancel.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    client_.Cancel(id);
    client_.Cancel(quick);
    // 300 rounds of 10 ms are at least 3 s, past the 2.5 s of /slow, so a reply that escaped the
    // cancel would show up.
    for (int i = 0; i < 300; ++i) {
        world_.Tick(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(called);
}

TEST_F(HttpClientTest, ProgressReachesTheMainThreadAndEnds) {
    HttpRequest r = Get("/huge");
    std::vector<double> seen;
    // The vector has no lock: this relies on progress being reported from within Tick, on the
    // thread that reads it.
    r.onProgress = [&seen](double fraction, std::size_t) { seen.push_back(fraction); };
    std::optional<HttpResponse> got = Fetch(r);
    ASSERT_TRUE(got && got->ok());
    ASSERT_FALSE(seen.empty());
    // The last report must be the full 1.0; earlier ones may repeat a value but never go back.
    EXPECT_DOUBLE_EQ(seen.back(), 1.0);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
}

TEST(HttpEscape, TextsBecomeSafeInAQuery) {
    // Letters, digits and - _ . ~ pass through; every other byte becomes % and two upper-case hex
    // digits. A space gives %20, not a plus sign, and the three UTF-8 bytes of the accented letter
    // give %E1%BA%A3.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"a b&c", "a%20b%26c"}, {"", ""}, {"abcXYZ-_.~09", "abcXYZ-_.~09"}, {"ả/?=#", "%E1%BA%A3%2F%3F%3D%23"}};
    for (const auto& [text, escaped] : cases) EXPECT_EQ(HttpClient::Escape(text), escaped) << text;
}

}  // namespace
}  // namespace bb::test
