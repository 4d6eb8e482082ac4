// The program in a window on SDL's offscreen driver (what SDL falls back to without a display,
// named here as the tests' environment does): every way out ends with status 0, the renderer
// and its textures going before the window. Without any display and without the driver asked
// for by name, it says there is nothing to show a window on and ends with status 1.
#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ProgramInChild.h"
#include "engine/core/Core.h"
#include "engine/sdk/ads/PlaceholderAdPanel.h"
#include "engine/ui/UI.h"
#include "game/screens/popups/ExitGamePopup.h"

namespace fs = std::filesystem;

namespace {

using app::test::ChildRun;
using app::test::PushClick;
using app::test::PushKey;
using app::test::PushQuit;
using app::test::RunInChild;

const fs::path kProgram = fs::path(BEATBOUT_BIN_DIR) / "beatbout";

class AppExits : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("beatbout-exits-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    app::AppOptions Windowed(long long frames) const {
        app::AppOptions options;
        options.frames = frames;
        options.dataDir = (dir / "data").string();
        return options;
    }

    // The program itself, through a shell with `env` before it; the exit status.
    int RunProgram(const std::string& env, const std::string& args) {
        const std::string command = env + " '" + kProgram.string() + "' " + args + " --data-dir '" +
                                    (dir / "data").string() + "' > '" + (dir / "run.log").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
};

// A click on `object` now, its release the next frame; nothing else for half a second after.
bool Clicking(long long frame, eng::GameObject* object = nullptr) {
    static long long pressedAt = 0;
    static eng::GameObject* pressed = nullptr;
    if (object && pressedAt == 0) {
        pressed = object;
        pressedAt = frame;
        PushClick(object, true);
    }
    if (pressedAt == 0) return false;
    if (frame == pressedAt + 1) PushClick(pressed, false);
    if (frame >= pressedAt + 30) pressedAt = 0;
    return true;
}

// As a player at the window: the test advertisement the start shows is closed, then Escape on
// the home screen, and Yes on its quit question once the box is up.
void EscapeThenYes(long long frame) {
    static long long escapeAt = 0;
    static long long shownAt = 0;
    if (Clicking(frame)) return;
    if (auto* ad = eng::FindObjectOfType<eng::PlaceholderAdPanel>(); ad && ad->closeButton) {
        Clicking(frame, ad->closeButton->gameObject());
        return;
    }
    if (frame < 20) return;
    auto* popup = eng::FindObjectOfType<bb::ExitGamePopup>();
    if (!popup || !popup->btnYes) return;
    if (!popup->gShow || !popup->gShow->activeInHierarchy()) {
        if (escapeAt == 0) {
            escapeAt = frame;
            PushKey(SDLK_ESCAPE, true);
        } else if (frame == escapeAt + 1) {
            PushKey(SDLK_ESCAPE, false);
        }
        return;
    }
    if (shownAt == 0) shownAt = frame;
    // The box zooms in over a quarter of a second.
    if (frame >= shownAt + 30) Clicking(frame, popup->btnYes->gameObject());
}

TEST_F(AppExits, EveryWayOutOfAWindowEndsWithStatusZero) {
    struct Case {
        const char* way;
        long long frames;  // -1: until the player quits
        void (*player)(long long);
        const char* logged;  // a line the way out writes, or empty
    };
    const Case cases[] = {
        {"the frames run out", 30, nullptr, ""},
        {"the window is closed", -1, [](long long frame) { if (frame == 20) PushQuit(); }, ""},
        {"Escape, then Yes on the quit question", -1, EscapeThenYes, "ExitGamePopup :: quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        const ChildRun run = RunInChild(Windowed(c.frames), c.player, dir / "child.log",
                                        [] { setenv("SDL_VIDEODRIVER", "offscreen", 1); });
        EXPECT_EQ(run.status, 0) << run.log;
        EXPECT_NE(run.log.find("App :: running"), std::string::npos) << run.log;
        if (*c.logged) {
            EXPECT_NE(run.log.find(c.logged), std::string::npos) << run.log;
        }
        EXPECT_EQ(run.log.find("no window could be opened"), std::string::npos) << run.log;
    }
}

TEST_F(AppExits, TheProgramInAnOffscreenWindowEndsWithStatusZero) {
    EXPECT_EQ(RunProgram("SDL_VIDEODRIVER=offscreen", "--frames 30"), 0);
    EXPECT_EQ(RunProgram("SDL_VIDEODRIVER=offscreen", "--frames 30 --popup exit"), 0);
}

// No X server on this display number, no Wayland socket, no driver named: SDL would fall back
// to the offscreen driver, a window no one can see.
TEST_F(AppExits, WithoutADisplayItSaysSoAndEndsWithStatusOne) {
    const fs::path runtime = dir / "runtime";
    fs::create_directories(runtime);
    const std::string noDisplay = "env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:4093 XDG_RUNTIME_DIR='" +
                                  runtime.string() + "'";
    EXPECT_EQ(RunProgram(noDisplay, "--frames 30"), 1);
    const std::string log = [&] {
        std::ifstream in(dir / "run.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }();
    EXPECT_NE(log.find("beatbout: there is no display to show a window on (try --headless)"), std::string::npos)
        << log;
    // Headless needs no display at all.
    EXPECT_EQ(RunProgram(noDisplay, "--headless --frames 30"), 0);
}

}  // namespace
