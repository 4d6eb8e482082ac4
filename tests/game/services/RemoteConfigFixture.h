#pragma once
// The level-state fixture plus a private analytics service, a loopback server for the
// remote-values document, and a way to run under a locale that writes decimals with a comma.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <locale>
#include <string>
#include <thread>

#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/analytics/RemoteValues.h"
#include "game/services/backend/RemoteConfig.h"
#include "game/state/LevelStateFixture.h"
#include "support/LoopbackServer.h"

namespace bb::test {

// Where the German locale was compiled, when the system had not generated it ("" otherwise).
inline std::string& CompiledLocaleFolder() {
    static std::string folder;
    return folder;
}

// Sets the C and C++ locales to German (decimal comma), compiling it into a private folder
// when the system has not generated it. False when no such locale can be had.
inline bool UseCommaDecimalLocale() {
    static const bool available = [] {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8")) return true;
        const std::filesystem::path dir =
            std::filesystem::temp_directory_path() / ("bb-locale-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(dir / "de_DE.UTF-8")) return false;
        CompiledLocaleFolder() = dir.string();
        return true;
    }();
    if (!available) return false;
    // LOCPATH only while the German locale is in use, so the other tests of the program look
    // their locales up as usual.
    if (!CompiledLocaleFolder().empty()) ::setenv("LOCPATH", CompiledLocaleFolder().c_str(), 1);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) return false;
    std::locale::global(std::locale("de_DE.UTF-8"));
    return true;
}

inline void UseClassicLocale() {
    std::locale::global(std::locale::classic());
    ::unsetenv("LOCPATH");
    std::setlocale(LC_ALL, "C");
}

class RemoteConfigTest : public LevelStateTest {
protected:
    void SetUp() override {
        LevelStateTest::SetUp();
        // One request per connection: a kept-alive one would hold the server's stop for seconds.
        server.server().set_keep_alive_max_count(1);
        // A server stopped before its thread listens would never stop: wait for it.
        for (int i = 0; i < 500 && !server.server().is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_TRUE(server.server().is_running());
        ::unsetenv(eng::RemoteValuesFetch::kUrlEnvironment);
        eng::Analytics::Use(&sdk);
    }
    void TearDown() override {
        eng::Analytics::Use(nullptr);
        UseClassicLocale();
        LevelStateTest::TearDown();
    }

    RemoteConfig* MakeConfig() { return eng::GameObject::Create("config")->AddComponent<RemoteConfig>(); }

    // Ticks (with a little real time for the server) until `done` or about five seconds pass.
    bool TickUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 500; ++i) {
            if (done()) return true;
            world.Tick(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    eng::LocalAnalytics sdk;
    LoopbackServer server;
};

}  // namespace bb::test
