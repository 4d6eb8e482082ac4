// Connectivity, the country look-up and the data-folder files, against a real server on the
// loopback interface and a fresh data folder.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/render/image/ImageCodec.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/ui/widgets/Image.h"
#include "game/services/net/FpsCounter.h"
#include "game/services/net/GeoCountry.h"
#include "game/services/net/ImageDownloader.h"
#include "game/services/net/NetworkConnectionStatus.h"
#include "NetFixture.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// --- Connectivity -----------------------------------------------------------------------------

class ConnectivityTest : public test::NetFixture {
protected:
    // The component pings the test server, whose answer follows up_. The tests lean on the count
    // of 3 set here, and the short period of 0.05 keeps the periodic pings quick.
    ConnectivityTest() {
        server_.server().Get("/ping", [this](const httplib::Request&, httplib::Response& r) {
            ++pings_;
            r.status = up_ ? 200 : 503;
            r.set_content("ok", "text/plain");
        });
        status_ = eng::GameObject::Create("Network")->AddComponent<NetworkConnectionStatus>();
        status_->checkNetworkURL = server_.Url("/ping");
        status_->allowHttp = true;
        status_->checkNetworkCount = 3;
        status_->checkNetworkTime = 0.05f;
    }
    // One ping that changes the failure count, waited for.
    void PingAndWait() {
        // This waits for numberError to change, so a good ping while the count is already 0 would
        // look like no answer and fail. Set the count to something else before waiting for a
        // success.
        const int before = status_->numberError;
        status_->PingOnce();
        ASSERT_TRUE(TickUntil([&] { return status_->numberError != before; }));
    }

    // Atomic because the handler reads up_ and raises pings_ on a server thread while the test
    // uses both on its own.
    std::atomic<bool> up_{true};
    std::atomic<int> pings_{0};
    NetworkConnectionStatus* status_ = nullptr;
};

TEST_F(ConnectivityTest, OneCheckAnswersWhetherTheAddressAnswered) {
    struct Case {
        const char* name;
        std::string url;
        bool up;
        bool expected;
    };
    // Cases without a server behind them must still call back with false: a refused connection on
    // port 1, and an empty address.
    const Case cases[] = {
        {"a server that answers", server_.Url("/ping"), true, true},
        {"a server that answers with an error", server_.Url("/ping"), false, false},
        {"nobody listening", "http://127.0.0.1:1/ping", true, false},
        {"no address set", "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        up_ = c.up;
        status_->checkNetworkURL = c.url;
        std::optional<bool> answer;
        status_->checkNetwork([&answer](bool ok) { answer = ok; });
        ASSERT_TRUE(TickUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(*answer, c.expected);
    }
}

TEST_F(ConnectivityTest, FailuresInARowUpToTheCountMeanNotConnected) {
    up_ = false;
    for (int failed = 1; failed <= 3; ++failed) {
        PingAndWait();
        EXPECT_EQ(status_->numberError, failed);
        // With a limit of 3, the first and second failures leave it connected and the third does
        // not.
        EXPECT_EQ(status_->isConnected, failed < 3) << failed << " failed pings";
    }
    // A success in between starts the count again.
    up_ = true;
    // One below the limit, set by hand. The good ping then has a count to bring down from 2 to 0,
    // which is the change PingAndWait looks for.
    status_->numberError = 2;
    PingAndWait();
    EXPECT_EQ(status_->numberError, 0);
    EXPECT_TRUE(status_->isConnected);
}

TEST_F(ConnectivityTest, PeriodicPingsStopOnceTheNetworkIsMissing) {
    // The capture has to exist before the pings start, or the error line could be logged unseen.
    eng::LogCapture log;
    up_ = false;
    // Switching the component on starts the periodic pings, and isChecking going false tells that
    // they have ended.
    status_->SetActive(true);
    ASSERT_TRUE(TickUntil([&] { return !status_->isChecking; }));
    EXPECT_FALSE(status_->isConnected);
    // Three failures reach checkNetworkCount, so the third ping is the last.
    EXPECT_EQ(pings_.load(), 3);
    EXPECT_TRUE(log.Contains("CHECKED NETWORK ERROR :: PING URL " + status_->checkNetworkURL));
    TickFrames(30);
    EXPECT_EQ(pings_.load(), 3) << "pings went on after the network was found missing";
    // Switched on again, a good ping makes it connected.
    up_ = true;
    // No SetActive(false) comes before this: a second SetActive(true) is enough to start the
    // checks again after they stopped by themselves.
    status_->SetActive(true);
    ASSERT_TRUE(TickUntil([&] { return status_->isConnected; }));
}

// --- Country ----------------------------------------------------------------------------------

class CountryTest : public test::NetFixture {
protected:
    // The server gives back the status and body that Serve stored last. The host setting is a bare
    // host and port, because the look-up adds the scheme and /json itself.
    CountryTest() {
        server_.server().Get("/json", [this](const httplib::Request&, httplib::Response& r) {
            std::lock_guard lock(mutex_);
            r.status = status_;
            r.set_content(body_, "application/json");
        });
        GeoCountry::settings.host = "127.0.0.1:" + std::to_string(server_.port());
        GeoCountry::settings.allowHttp = true;
    }
    // The settings are static and outlive the test, so they go back to their defaults, or the next
    // test would start with this server's port and plain http allowed.
    ~CountryTest() override { GeoCountry::settings = {}; }
    void Serve(int status, std::string body) {
        // The handler copies body_ on a server thread, so the lock keeps it from reading a text
        // that is half replaced.
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
    }
    // Runs one look-up to its end and returns what the callback was given.
    std::pair<bool, std::string> Ask() {
        std::optional<std::pair<bool, std::string>> got;
        GeoCountry::GetCurrentGeoCountry([&got](bool ok, const std::string& code) { got.emplace(ok, code); });
        EXPECT_TRUE(TickUntil([&] { return got.has_value(); }));
        // No case expects this pair, so a callback that stays away also fails the caller's
        // comparison. A plain false with an empty code would pass as a failed look-up.
        return got.value_or(std::pair<bool, std::string>{true, "<no answer>"});
    }

    std::mutex mutex_;
    int status_ = 200;
    std::string body_;
};

TEST_F(CountryTest, TheReplyGivesSuccessAndCode) {
    struct Case {
        const char* name;
        int status;
        const char* body;
        bool ok;
        const char* code;
    };
    // Success and code are judged apart: a failed look-up still hands on its code, and a numeric
    // code gives an empty text while the look-up counts as a success. The status word must match
    // in case, too. After a server error the body is not used, so the VN in the last row does not
    // come through.
    const Case cases[] = {
        {"found", 200, R"({"status": "success", "countryCode": "VN"})", true, "VN"},
        {"a failed look-up with a code", 200, R"({"status": "fail", "countryCode": "VN"})", false, "VN"},
        {"a failed look-up without one", 200, R"({"status": "fail"})", false, ""},
        {"a status in other letters", 200, R"({"status": "Success", "countryCode": "VN"})", false, "VN"},
        {"a code that is no text", 200, R"({"status": "success", "countryCode": 84})", true, ""},
        {"not JSON", 200, "<html>", false, ""},
        {"JSON but no object", 200, R"(["success"])", false, ""},
        {"a server error", 500, R"({"status": "success", "countryCode": "VN"})", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Serve(c.status, c.body);
        const auto [ok, code] = Ask();
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(CountryTest, WithoutAHostThereIsNoLookUp) {
    // The constructor had set a host. The callback still comes without one, and its code is
    // kUnknown.
    GeoCountry::settings.host = "";
    const auto [ok, code] = Ask();
    EXPECT_FALSE(ok);
    EXPECT_EQ(code, GeoCountry::kUnknown);
}

TEST(GeoCountryUrl, TheHostIsABareHostAskedOverHttps) {
    struct Case {
        const char* host;
        bool allowHttp;
        const char* url;
    };
    // allowHttp picks the scheme, and /json is added to the host. Anything beyond a host and port,
    // such as a path, a query, a user name or a scheme, gives an empty address, as does an empty
    // host.
    const Case cases[] = {
        {"geo.example.net", false, "https://geo.example.net/json"},
        {"127.0.0.1:8080", true, "http://127.0.0.1:8080/json"},
        {"", false, ""},
        {"evil.example/x?", false, ""},
        {"user@geo.example.net", false, ""},
        {"http://geo.example.net", false, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GeoCountry::LookupUrl({c.host, c.allowHttp, 1.0}), c.url) << c.host;
}

// --- Data-folder files and downloads ------------------------------------------------------------

class DataFilesTest : public test::NetFixture {
protected:
    // The data folder lies one level below root_, so a file written through a name such as
    // ../outside.txt lands in root_, where StraysOutside finds it. The process id keeps test
    // programs that run side by side apart.
    DataFilesTest() {
        root_ = fs::temp_directory_path() / ("beatbout-netfiles-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        eng::DataFolder::SetPath(root_ / "data");
        SetServices(nlohmann::json{{"backendBaseUrl", server_.Url("")}});  // a local try: plain http
        server_.server().Get("/pic.png", [this](const httplib::Request&, httplib::Response& r) {
            ++fetches_;
            r.set_content(Picture(3, 2, 0xff0000ffu, false), "image/png");
        });
        // The size differs from the 3 by 2 PNG, so a loaded picture tells which of the two was
        // stored.
        server_.server().Get("/pic.jpg", [this](const httplib::Request&, httplib::Response& r) {
            ++fetches_;
            r.set_content(Picture(4, 4, 0x00ff00ffu, true), "image/jpeg");
        });
        server_.server().Get("/text", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("not a picture", "text/plain");
        });
        server_.server().Get("/data.json", [](const httplib::Request&, httplib::Response& r) {
            r.set_content(R"({"a":1})", "application/json");
        });
    }
    ~DataFilesTest() override {
        eng::DataFolder::SetPath({});
        fs::remove_all(root_);
    }
    // The deployment's service settings; null: none at all.
    void SetServices(const nlohmann::json& settings) {
        const fs::path file = root_ / "data" / "services.json";
        // Removed first, so that null leaves no file behind, not the one from an earlier call.
        fs::remove(file);
        // The stream is a temporary that closes at the end of this statement, so the settings are
        // on disk when the call returns.
        if (!settings.is_null()) std::ofstream(file) << settings.dump();
    }
    // PNG or JPEG bytes of a picture of one colour.
    static std::string Picture(int w, int h, std::uint32_t rgba, bool jpeg) {
        auto texture = eng::Texture::Solid(w, h, rgba);
        if (!jpeg) return eng::EncodePng(*texture).value_or("");
        // The surface borrows the texture's pixels and does not copy them, so the texture must
        // live until the JPEG is saved, and SDL_FreeSurface leaves the pixels alone. A row takes w
        // * 4 bytes, 16 for a width of 4. The cast is there because SDL takes a pointer that is
        // not const.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(texture->pixels().data()), w, h,
                                                            32, w * 4, SDL_PIXELFORMAT_ABGR8888);
        // The JPEG goes through a short-lived file, since IMG_SaveJPG writes to a path. The bytes
        // are read back before the file is removed.
        const fs::path file = fs::temp_directory_path() / ("beatbout-jpeg-" + std::to_string(::getpid()) + ".jpg");
        IMG_SaveJPG(s, file.string().c_str(), 90);
        SDL_FreeSurface(s);
        std::string bytes = eng::ReadFile(file).value_or("");
        fs::remove(file);
        return bytes;
    }
    // Every file under the temp root outside the data folder.
    std::vector<fs::path> StraysOutside() const {
        std::vector<fs::path> out;
        // The direct parent is compared, so a file in a folder below data counts as a stray as
        // well.
        for (const auto& e : fs::recursive_directory_iterator(root_))
            if (e.is_regular_file() && e.path().parent_path() != root_ / "data") out.push_back(e.path());
        return out;
    }

    fs::path root_;
    // Counts requests for the two pictures; /text and /data.json do not add to it. Atomic, since
    // the handlers run on server threads.
    std::atomic<int> fetches_{0};
};

TEST_F(DataFilesTest, NamesThatLeaveTheFolderAreRefused) {
    // More is refused than paths that leave the folder: sub/inner.txt would stay inside it, and
    // ..hidden is an ordinary file name. Reads answer a refused name as if nothing were there,
    // with false, an empty text or null.
    for (const char* name : {"", "..", "../outside.txt", "sub/inner.txt", "/abs.txt", "a\\b.txt", "..hidden", "c:x"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ImageDownloader::writeText(name, "x"));
        EXPECT_FALSE(ImageDownloader::isFileExist(name));
        EXPECT_EQ(ImageDownloader::loadText(name), "");
        eng::RawImage* raw = eng::GameObject::Create("Raw")->AddComponent<eng::RawImage>();
        EXPECT_FALSE(ImageDownloader::loadImage(raw, name));
        EXPECT_EQ(ImageDownloader::loadSprite(name), nullptr);
    }
    bool called = false;
    // The address is one that other tests download from, so the name is the reason nothing happens
    // here. A refused download does not call back, not even with false.
    ImageDownloader::download(server_.Url("/pic.png"), "../escape.png", ImageDownloader::FileType::image,
                              [&called](bool) { called = true; }, false);
    // With no callback to wait for, a fixed run of frames gives a wrong write or call the time to
    // show.
    TickFrames(60);
    EXPECT_FALSE(called);
    EXPECT_TRUE(StraysOutside().empty());
}

TEST_F(DataFilesTest, TextFilesRoundTripAndAFailedWriteSaysSo) {
    // The text has a letter outside ASCII, which must come back byte for byte.
    EXPECT_TRUE(ImageDownloader::writeText("song.json", "chào"));
    EXPECT_TRUE(ImageDownloader::isFileExist("song.json"));
    EXPECT_EQ(ImageDownloader::loadText("song.json"), "chào");
    EXPECT_EQ(ImageDownloader::loadText("missing.json"), "");
    fs::create_directories(root_ / "data" / "taken");  // a folder where the file would go
    EXPECT_FALSE(ImageDownloader::writeText("taken", "x"));
    // A folder of that name does not count as a stored file.
    EXPECT_FALSE(ImageDownloader::isFileExist("taken"));
}

TEST_F(DataFilesTest, PicturesDownloadAsPngAndLoadBack) {
    struct Case {
        const char* url;
        int width, height;
    };
    const Case cases[] = {{"/pic.png", 3, 2}, {"/pic.jpg", 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        std::optional<bool> done;
        // Both rounds store under the same name, so the last argument, true, is what lets the JPEG
        // replace the PNG. Without it the second round would load the 3 by 2 picture.
        ImageDownloader::download(server_.Url(c.url), "banner", ImageDownloader::FileType::image,
                                  [&done](bool ok) { done = ok; }, true);
        ASSERT_TRUE(TickUntil([&] { return done.has_value(); }));
        EXPECT_TRUE(*done);
        const std::string stored = ImageDownloader::loadText("banner");
        // A PNG file starts with one byte that is not text, followed by these three letters. The
        // JPEG has to pass this too, so it is converted before it is stored.
        EXPECT_EQ(stored.substr(1, 3), "PNG");
        eng::RawImage* raw = eng::GameObject::Create("Raw")->AddComponent<eng::RawImage>();
        ASSERT_TRUE(ImageDownloader::loadImage(raw, "banner"));
        EXPECT_EQ(raw->texture->width(), c.width);
        EXPECT_EQ(raw->texture->height(), c.height);
        auto sprite = ImageDownloader::loadSprite("banner");
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->pivot, glm::vec2(0.5f, 0.5f));
    }
}

TEST_F(DataFilesTest, AStoredFileIsKeptUnlessTheCallerAsksToReplaceIt) {
    ASSERT_TRUE(ImageDownloader::writeText("kept.png", "old"));
    // The arguments left out here are the callback and the wish to replace, so this is the default
    // behaviour.
    ImageDownloader::download(server_.Url("/pic.png"), "kept.png", ImageDownloader::FileType::image);
    // The count goes up in the handler, before the reply has reached the downloader. The frames
    // after it leave time for a write that should not happen.
    ASSERT_TRUE(TickUntil([&] { return fetches_ == 1; }));
    TickFrames(20);
    EXPECT_EQ(ImageDownloader::loadText("kept.png"), "old") << "the fetch happens, the stored file stays";

    // Nothing is stored under this name yet, so the default call does write it. With no callback
    // passed, the file's appearance is the sign that it is done.
    ImageDownloader::download(server_.Url("/data.json"), "fresh.json", ImageDownloader::FileType::json);
    ASSERT_TRUE(TickUntil([] { return ImageDownloader::isFileExist("fresh.json"); }));
    EXPECT_EQ(ImageDownloader::loadText("fresh.json"), R"({"a":1})");
}

TEST_F(DataFilesTest, AFailedDownloadLeavesTheOldFileAndDoesNotCallBack) {
    ASSERT_TRUE(ImageDownloader::writeText("old.png", "old"));
    // Two ways to fail: /text answers well, but with bytes that are no picture, and /nothing-here
    // has no handler, so httplib answers 404.
    for (const char* path : {"/text", "/nothing-here"}) {
        SCOPED_TRACE(path);
        bool called = false;
        ImageDownloader::download(server_.Url(path), "old.png", ImageDownloader::FileType::image,
                                  [&called](bool) { called = true; }, false);
        TickFrames(60);
        EXPECT_FALSE(called);
        EXPECT_EQ(ImageDownloader::loadText("old.png"), "old");
    }
}

TEST_F(DataFilesTest, PlainHttpOnlyFromThisMachineWhileTheServicesAreLocal) {
    const std::string port = std::to_string(server_.port());
    struct Case {
        const char* name;
        nlohmann::json services;
        std::string url;
        bool fetched;
    };
    // The nullptr becomes a null JSON value, for which SetServices writes no file. Plain http
    // needs both sides to be local, the services and the address: a single service elsewhere is
    // enough to refuse the same picture address that the first row fetches.
    const Case cases[] = {
        {"a local try", {{"backendBaseUrl", server_.Url("")}}, server_.Url("/pic.png"), true},
        {"no services named", nullptr, server_.Url("/pic.png"), false},
        {"one service elsewhere", {{"backendBaseUrl", server_.Url("")}, {"hitCounterUrl", "https://count.example"}},
         server_.Url("/pic.png"), false},
        {"a backend domain", {{"backendDomain", ".backend.example"}}, server_.Url("/pic.png"), false},
        // Each would reach the server here; none names this machine the way the rule reads it,
        // and a user name can send the request to any host after it.
        {"a short form of the address", {{"backendBaseUrl", server_.Url("")}}, "http://127.1:" + port + "/pic.png",
         false},
        {"a user name that reads as this machine", {{"backendBaseUrl", server_.Url("")}},
         "http://127.0.0.1:1@127.1:" + port + "/pic.png", false},
        {"a user name before this machine", {{"backendBaseUrl", server_.Url("")}},
         "http://localhost@127.0.0.1:" + port + "/pic.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetServices(c.services);
        // The count and the stored file are cleared for each row, so the checks below speak of
        // this row alone.
        fetches_ = 0;
        fs::remove(root_ / "data" / "pic");
        std::optional<bool> done;
        ImageDownloader::download(c.url, "pic", ImageDownloader::FileType::image, [&done](bool ok) { done = ok; },
                                  false);
        std::shared_ptr<eng::Texture> texture;
        // The second way to fetch a picture, straight into a texture, must keep the same rule.
        // That is why an allowed row counts two fetches, one for each call.
        ImageDownloader::LoadImgFromURL(c.url, [&texture](std::shared_ptr<eng::Texture> t) { texture = std::move(t); });
        if (c.fetched) {
            ASSERT_TRUE(TickUntil([&] { return done.has_value() && texture; }));
            EXPECT_EQ(fetches_, 2);
        } else {
            // Neither call reports a refusal through its callback, so there is nothing to wait for
            // but frames.
            TickFrames(60);
            EXPECT_EQ(fetches_, 0);
            EXPECT_FALSE(done.has_value());
            EXPECT_FALSE(texture);
            EXPECT_FALSE(ImageDownloader::isFileExist("pic"));
        }
    }
}

// --- Frames per second --------------------------------------------------------------------------

TEST(FpsCounterText, TheWholeFramesOfOneSecond) {
    // The rate is cut down to a whole number, not rounded: 1 / 0.021 is about 47.6 and shows as
    // 47. A frame time of zero gives an empty text, as there is no rate to show.
    const std::pair<float, const char*> cases[] = {
        {1.f / 60.f, "FPS: 60"}, {1.f / 30.f, "FPS: 30"}, {0.1f, "FPS: 10"}, {0.021f, "FPS: 47"}, {0.f, ""}};
    for (const auto& [delta, text] : cases) EXPECT_EQ(FpsCounter::FpsText(delta), text) << delta;
}

}  // namespace
}  // namespace bb
