#pragma once
// The program's own loop (app::Run with its scenes) in a child process, with a stand-in player
// that acts on each frame through a script: SDL events pushed as a window would deliver them,
// or a look at what is on screen, told back in log lines. The child ends as main() does, by
// returning Run's status, so a crash or a sanitizer report on the way out shows in its status.
#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "app/App.h"
#include "app/Scenes.h"
#include "engine/core/Core.h"
#include "engine/core/scene/Screen.h"
#include "engine/ui/UI.h"

namespace app::test {

// Called on every frame of the child's run with the frame's number, from 1.
inline std::function<void(long long)>& Script() {
    static std::function<void(long long)> script;
    return script;
}

class ScriptedPlayer : public eng::Component {
protected:
    void Update() override {
        if (Script()) Script()(++frame_);
    }

private:
    long long frame_ = 0;
};

// The program's scenes, and the player on an object that stays across scene loads.
inline void RegisterScenesWithPlayer(eng::World& world) {
    RegisterScenes(world);
    world.AddSceneLoadedListener([](const eng::Scene&) {
        if (eng::FindObjectOfType<ScriptedPlayer>()) return;
        eng::GameObject* go = eng::GameObject::Create("ScriptedPlayer");
        eng::DontDestroyOnLoad(go);
        go->AddComponent<ScriptedPlayer>();
    });
}

// SDL events as a window delivers them: read by the loop's next frame.
inline void PushKey(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

inline void PushQuit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
}

// A left click at the centre of `object`, in window pixels (y down).
inline void PushClick(eng::GameObject* object, bool down) {
    const glm::vec2 at = eng::RectTransform::Of(object)->GetScreenBounds().center();
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = static_cast<int>(at.x);
    e.button.y = static_cast<int>(static_cast<float>(eng::Screen::height()) - at.y);
    SDL_PushEvent(&e);
}

struct ChildRun {
    int status = -1;  // the exit status; 128 + N for signal N; -1 when it did not end in time
    std::string log;  // what it wrote on stdout and stderr (the log is on stderr)
};

// Runs `options` with `script` as the player. `before`, when given, runs in the child first.
inline ChildRun RunInChild(const AppOptions& options, std::function<void(long long)> script,
                           const std::filesystem::path& logFile, std::function<void()> before = nullptr,
                           std::chrono::seconds limit = std::chrono::seconds(120)) {
    Script() = std::move(script);
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) _exit(126);
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
        if (before) before();
        SceneSet scenes;
        scenes.registerScenes = RegisterScenesWithPlayer;
        std::exit(Run(options, scenes));
    }
    Script() = nullptr;
    ChildRun run;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    run.log = text.str();
    return run;
}

}  // namespace app::test
