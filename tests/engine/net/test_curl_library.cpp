// libcurl is not a dependency of the program: the first request opens it, and a missing one
// fails every request with its reason instead of crashing.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "engine/core/scene/World.h"
#include "engine/net/CurlLibrary.h"
#include "engine/net/HttpClient.h"
#include "support/LoopbackServer.h"

namespace bb::test {
namespace {

using eng::net::CurlLibrary;
using eng::net::HttpClient;
using eng::net::HttpError;
using eng::net::HttpRequest;
using eng::net::HttpResponse;

bool CurlMapped() {
    void* handle = dlopen(CurlLibrary::kSoname, RTLD_NOW | RTLD_NOLOAD);
    if (handle) dlclose(handle);
    return handle != nullptr;
}

// Sends a GET of `url` and ticks the world until its reply ran; how many replies ran.
int Fetch(eng::World& world, HttpClient& client, const std::string& url, std::optional<HttpResponse>& got) {
    HttpRequest request;
    request.url = url;
    request.allowHttp = true;
    int replies = 0;
    client.Send(std::move(request), [&got, &replies](HttpResponse r) {
        got = std::move(r);
        ++replies;
    });
    if (got) return -1;  // a reply inside Send would run before the caller is ready for it
    for (int i = 0; i < 600 && !got; ++i) {
        world.Tick(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (int i = 0; i < 5; ++i) world.Tick(1.0 / 60.0);  // no second reply comes
    return replies;
}

// The shared library is opened once per process: these run in a fresh copy of the test program.
class CurlLibraryInFreshProcess : public ::testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// 0 when a client alone does not open the library, its first request does and gets the reply.
int FirstRequestOpensTheLibrary() {
    if (CurlMapped()) return 2;  // linked in: loaded before main
    eng::World world;
    LoopbackServer server;
    server.server().Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("fine", "text/plain"); });
    HttpClient client;
    if (CurlMapped()) return 3;
    std::optional<HttpResponse> got;
    if (Fetch(world, client, server.Url("/ok"), got) != 1) return 4;
    if (!got->ok() || got->body != "fine") {
        std::fprintf(stderr, "[%s]\n", got->errorText.c_str());
        return 5;
    }
    return CurlMapped() ? 0 : 6;
}

TEST_F(CurlLibraryInFreshProcess, OpensOnTheFirstRequest) {
    EXPECT_EXIT(std::_Exit(FirstRequestOpensTheLibrary()), ::testing::ExitedWithCode(0), "");
}

// 0 when each of two requests fails once, in a later frame, as a transfer that could not go out.
int RequestsFailWithoutTheLibrary() {
    setenv(CurlLibrary::kSonameVariable, "libbeatbout-no-such-http.so.1", 1);
    eng::World world;
    HttpClient client;
    for (int i = 0; i < 2; ++i) {
        std::optional<HttpResponse> got;
        if (Fetch(world, client, "http://127.0.0.1:9/never", got) != 1) return 2;
        std::fprintf(stderr, "[%s]\n", got->errorText.c_str());
        if (got->error != HttpError::Transfer || got->ok() || !got->body.empty()) return 3;
    }
    return CurlLibrary::Shared() == nullptr ? 0 : 4;
}

TEST_F(CurlLibraryInFreshProcess, AMissingLibraryFailsEveryRequestWithItsReason) {
    EXPECT_EXIT(std::_Exit(RequestsFailWithoutTheLibrary()), ::testing::ExitedWithCode(0),
                "\\[the HTTP library libbeatbout-no-such-http.so.1 cannot be loaded");
}

TEST(CurlLibrary, OpeningFailsWithItsReasonWhenTheLibraryOrAFunctionIsMissing) {
    const struct {
        const char* soname;
        const char* reason;
    } cases[] = {
        {"libbeatbout-no-such-http.so.1", "libbeatbout-no-such-http.so.1 cannot be loaded"},
        {"libm.so.6", "has no curl_global_init"},  // a real library, but not curl
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(CurlLibrary::Open(c.soname, why), nullptr) << c.soname;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    std::string why;
    EXPECT_NE(CurlLibrary::Open(CurlLibrary::kSoname, why), nullptr) << why;
}

}  // namespace
}  // namespace bb::test
