// beatbout: picks the back ends, registers the scenes and runs the frame loop.
#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/PlaceholderScene.h"
#include "engine/core/Core.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"

namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

// The desktop window. Until the renderer lands it clears to the scene's colour.
class Window {
public:
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            eng::Log::Error(std::string("Window :: SDL video failed :: ") + SDL_GetError());
            return false;
        }
        window_ = SDL_CreateWindow("Beat Bout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_RESIZABLE);
        if (!window_) {
            eng::Log::Error(std::string("Window :: no window :: ") + SDL_GetError());
            return false;
        }
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        return renderer_ != nullptr;
    }
    ~Window() {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // Returns false once the player closed the window.
    bool Poll() {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) open = false;
        return open;
    }
    void Present(const app::ClearColor& c) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "beatbout: %s\n\n%s", error.c_str(), app::UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(app::UsageText(), stdout);
        return 0;
    }

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!options->dataDir.empty()) eng::DataFolder::SetPath(options->dataDir);
    eng::Log::Info("Data folder :: " + eng::DataFolder::Path().string());
    eng::PrefsStore prefs(eng::DataFolder::Path() / "prefs.db");
    eng::Prefs::Use(&prefs);

    int status = 0;
    {
        std::unique_ptr<eng::Clock> clock;
        if (options->headless)
            clock = std::make_unique<eng::FixedStepClock>(1.0 / 60.0);
        else
            clock = std::make_unique<eng::RealClock>();
        eng::World world(std::move(clock));
        world.targetFrameRate = 60;

        std::unique_ptr<Window> window;
        if (!options->headless) {
            window = std::make_unique<Window>();
            if (!window->Open()) {
                std::fprintf(stderr, "beatbout: no window could be opened (try --headless)\n");
                status = 1;
            }
        }

        if (status == 0) {
            app::RegisterScenes(world);
            world.LoadScene(app::kFirstScene);
            long long frame = 0;
            while (!g_interrupted && !world.quitRequested() && (options->frames < 0 || frame < options->frames)) {
                Uint64 start = SDL_GetPerformanceCounter();
                if (window && !window->Poll()) break;
                world.Tick();
                ++frame;
                if (window) {
                    window->Present(app::CurrentClearColor());
                    // No headless driver waits for vsync, and a window may not either: pace ourselves.
                    if (world.targetFrameRate > 0) {
                        double spent = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                       static_cast<double>(SDL_GetPerformanceFrequency());
                        double budget = 1.0 / world.targetFrameRate;
                        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
                    }
                }
            }
            if (g_interrupted) eng::Log::Info("Interrupted :: quitting");
        }
        world.Shutdown();
    }

    if (!eng::Prefs::Save()) eng::Log::Error("Prefs :: the settings could not be saved");
    eng::Prefs::Use(nullptr);
    SDL_Quit();
    return status;
}
