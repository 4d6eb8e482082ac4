#include "app/App.h"

#include <SDL.h>

#include <atomic>
#include <charconv>
#include <cstring>
#include <csignal>
#include <filesystem>
#include <memory>

#include "app/BeatRecordRun.h"
#include "app/SongImportRun.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/render/backend/SdlRenderBackend.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/PlaceholderAdNetwork.h"
#include "engine/sdk/ads/ScriptedAdNetwork.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "engine/storage/Prefs.h"
#include "game/state/scene/SceneNames.h"
#include "game/services/packs/PackServerDelivery.h"
#include "engine/storage/PrefsStore.h"
#include "game/Game.h"
#include "game/dev/ContentCheck.h"
#include "game/dev/DevConsole.h"
#include "game/modes/skystep/tools/ChartMakerScene.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/panels/PauseSettings.h"
#include "game/screens/settings/SettingsPanel.h"
#include "game/screens/popups/PopupPanels.h"
#include "game/screens/popups/StorageNotice.h"

namespace app {
namespace {

std::atomic<bool> g_interrupted{false};

void OnSignal(int) { g_interrupted = true; }

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

// Built content sits beside the program (build/<flavour>/content); a source checkout without
// a content build still runs from the source folder.
std::filesystem::path FindContentRoot() {
    if (char* base = SDL_GetBasePath()) {
        std::filesystem::path beside = std::filesystem::path(base) / ".." / "content";
        SDL_free(base);
        std::error_code ec;
        if (std::filesystem::is_directory(beside, ec)) return std::filesystem::weakly_canonical(beside, ec);
    }
    return BEATBOUT_SOURCE_CONTENT_DIR;
}

// True for SDL's drivers that show nothing on any screen.
bool ShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Outlives the world, so the renderer and its textures go while the video subsystem is up.
class Window {
public:
    ~Window() {
        if (window_) SDL_DestroyWindow(window_);
        if (videoUp_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            eng::Log::Error(std::string("Window :: SDL video failed :: ") + SDL_GetError());
            return false;
        }
        videoUp_ = true;
        // Without a display SDL falls back to a driver that shows nothing: a window nobody
        // sees. Only a driver asked for by name (SDL_VIDEODRIVER, as the tests do) is used.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        if (ShowsNothing(driver)) {
            if (!(asked && std::strstr(asked, driver))) {
                eng::Log::Error(std::string("Window :: no display :: SDL fell back to its ") + driver + " driver");
                noDisplay_ = true;
                return false;
            }
            // Drawn as headless is: the software renderer, no GL driver loaded for nothing.
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        window_ = SDL_CreateWindow("Beat Bout", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                   kWindowHeight, SDL_WINDOW_RESIZABLE);
        if (!window_) {
            eng::Log::Error(std::string("Window :: no window :: ") + SDL_GetError());
            return false;
        }
        return true;
    }
    SDL_Window* sdl() const { return window_; }
    bool noDisplay() const { return noDisplay_; }

private:
    SDL_Window* window_ = nullptr;
    bool videoUp_ = false;
    bool noDisplay_ = false;
};

eng::DeviceOrientation ToOrientation(Sint32 sdl) {
    switch (sdl) {
        case SDL_ORIENTATION_LANDSCAPE: return eng::DeviceOrientation::LandscapeLeft;
        case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return eng::DeviceOrientation::LandscapeRight;
        case SDL_ORIENTATION_PORTRAIT_FLIPPED: return eng::DeviceOrientation::PortraitUpsideDown;
        default: return eng::DeviceOrientation::Portrait;
    }
}

// Hands SDL's events to the input system; false once the player closed the window.
bool PumpEvents() {
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) open = false;
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            eng::Screen::SetSize(e.window.data1, e.window.data2);
        if (e.type == SDL_DISPLAYEVENT && e.display.event == SDL_DISPLAYEVENT_ORIENTATION)
            eng::Screen::SetOrientation(ToOrientation(e.display.data1));
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) bb::OnApplicationPause(true);
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) bb::OnApplicationPause(false);
        eng::Input::HandleSdlEvent(e);
    }
    return open;
}

void PaceFrame(Uint64 frameStart, int targetFrameRate) {
    // No headless driver waits for vsync, and a window may not either: pace ourselves.
    if (targetFrameRate <= 0) return;
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
    double budget = 1.0 / targetFrameRate;
    if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
}

// --open-settings: the settings the way a player opens them, once the first scene is up; in a
// song, through its pause panel.
bool OpenSettings(const char* firstScene) {
    if (eng::SceneManager::ActiveSceneName() != firstScene) return false;
    if (bb::GameUI* ui = eng::FindObjectOfType<bb::GameUI>()) return bb::OpenPauseSettings(*ui);
    return bb::OpenSettingsPanel() != nullptr;
}

// A whole number is stored as an int, another number as a float, anything else as text.
void SetPrefs(const std::vector<std::pair<std::string, std::string>>& prefs) {
    for (const auto& [key, text] : prefs) {
        const char* first = text.data();
        const char* last = first + text.size();
        int whole = 0;
        float number = 0.f;
        if (auto [end, ec] = std::from_chars(first, last, whole); ec == std::errc() && end == last && first != last)
            eng::Prefs::SetInt(key, whole);
        else if (auto [fend, fec] = std::from_chars(first, last, number); fec == std::errc() && fend == last)
            eng::Prefs::SetFloat(key, number);
        else
            eng::Prefs::SetString(key, text);
    }
}

}  // namespace

int CheckContent() {
    const std::filesystem::path root = FindContentRoot();
    eng::Resources::SetRoot(root);
    int problems = 0;
    {
        eng::World world;
        const bb::ContentCheck::Report report = bb::ContentCheck::Run(root / ".." / "packs-src");
        for (const std::string& line : report.problems) std::printf("%s\n", line.c_str());
        for (const std::string& week : report.packsChecked)
            std::fprintf(stderr, "beatbout: %s checked in its pack folder\n", week.c_str());
        for (const std::string& line : report.inPack) std::fprintf(stderr, "beatbout: not checked :: %s\n", line.c_str());
        problems = static_cast<int>(report.problems.size());
    }
    std::fprintf(stderr, "beatbout: content check of %s :: %d problem(s)\n", root.string().c_str(), problems);
    eng::Resources::Reset();
    return problems == 0 ? 0 : 1;
}

int Run(const AppOptions& options, const SceneSet& scenes) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (options.headless) {
        // The offscreen picture is the software renderer's; keep SDL from loading a GL driver.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    if (!options.dataDir.empty()) eng::DataFolder::SetPath(options.dataDir);
    eng::Log::Info("Data folder :: " + eng::DataFolder::Path().string());
    // Before anything writes: a write interrupted in an earlier run left its temp file.
    eng::RemoveStaleTemps(eng::DataFolder::Path());
    eng::PrefsStore prefs = eng::PrefsStore::InDataFolder("prefs.db");
    eng::Prefs::Use(&prefs);
    eng::Resources::SetRoot(FindContentRoot());
    eng::Screen::SetSize(kWindowWidth, kWindowHeight);

    int status = 0;
    {
        std::unique_ptr<eng::Clock> clock;
        if (options.headless)
            clock = std::make_unique<eng::FixedStepClock>(1.0 / 60.0);
        else
            clock = std::make_unique<eng::RealClock>();
        Window window;
        eng::World world(std::move(clock));
        world.targetFrameRate = 60;

        auto& render = world.GetSystem<eng::RenderSystem>();
        if (options.headless) {
            // Pictures cost a software render per frame: only when one is asked for.
            if (!options.screenshot.empty())
                render.SetBackend(eng::SdlRenderBackend::Offscreen());
            else
                render.SetBackend(std::make_unique<eng::NullRenderBackend>());
        } else if (window.Open()) {
            auto backend = eng::SdlRenderBackend::ForWindow(window.sdl());
            if (backend && !options.screenshot.empty()) backend->SetKeepFrames(true);
            if (!backend) status = 1;
            render.SetBackend(std::move(backend));
        } else {
            status = 1;
        }
        if (window.noDisplay())
            std::fprintf(stderr, "beatbout: there is no display to show a window on (try --headless)\n");
        else if (status != 0)
            std::fprintf(stderr, "beatbout: no window could be opened (try --headless)\n");

        if (status == 0) {
            eng::AudioSystem::Open(world, options.headless);
            // Test advertisements: a placeholder panel in the window, always watched headless.
            std::unique_ptr<eng::ScriptedAdNetwork> ads;
            if (options.headless) {
                ads = std::make_unique<eng::ScriptedAdNetwork>();
                ads->SetWhenEmpty({true, eng::ScriptedShow::Watched});
            } else {
                ads = std::make_unique<eng::PlaceholderAdNetwork>();
            }
            eng::AdNetworks::Use(ads.get(), ads.get());
            bb::PackServerDelivery::serverUrlForRun = options.packServer;
            if (options.packCellular) bb::PackServerDelivery::network = eng::NetworkKind::Cellular;
            bb::InitGame();
            bb::StorageNotice::CheckDataFolder(world);
            if (!options.popup.empty()) bb::PopupPanels::ShowOnFirstScene(world, options.popup);
            scenes.registerScenes(world);
            // Measuring start-up to the battle opens on the battle unless a scene is named.
            // An import opens where its singer panel is.
            const std::string firstScene = !options.scene.empty() ? options.scene
                                           : options.quitOnBattle ? std::string(bb::SceneNames::SCENE_GAME)
                                           : !options.importSong.empty() ? std::string(bb::SceneNames::SCENE_MODE_SELECT)
                                           : !options.recordBeats.empty() ? std::string(bb::ChartMakerScene::kSceneName)
                                                                         : std::string(scenes.firstScene);
            SongImportRun importRun(options.importSong);
            BeatRecordRun recordRun(options.recordBeats);
            if (!world.HasScene(firstScene)) {
                std::fprintf(stderr, "beatbout: no scene '%s'\n", firstScene.c_str());
                status = 2;
            }
            if (status == 0) world.LoadScene(firstScene);
            long long frame = 0;
#ifndef NDEBUG
            bb::DevConsole console;
#endif
            bool settingsToOpen = options.openSettings;
            // An import's outcome is told before a frame count ends the run.
            while (status == 0 && !g_interrupted && !world.quitRequested() &&
                   (options.frames < 0 || frame < options.frames || importRun.pending() || recordRun.pending())) {
                Uint64 start = SDL_GetPerformanceCounter();
                if (!PumpEvents()) break;
                world.Tick();
#ifndef NDEBUG
                console.RunTypedCommands();
#endif
                // Tests wait for this line before they signal the program.
                if (frame == 0) eng::Log::Info("App :: running");
                if (settingsToOpen && OpenSettings(firstScene.c_str())) {
                    settingsToOpen = false;
                    eng::Log::Info("App :: settings panel open");
                }
                importRun.AfterFrame();
                recordRun.AfterFrame();
                ++frame;
                if (recordRun.done()) break;
                if (options.quitOnBattle && scenes.isBattleShown && scenes.isBattleShown()) {
                    eng::Log::Info("App :: the battle is shown :: frame " + std::to_string(frame));
                    break;
                }
                if (!options.headless) PaceFrame(start, world.targetFrameRate);
            }
            if (settingsToOpen) eng::Log::Warning("App :: the settings panel could not be opened");
            if (g_interrupted) eng::Log::Info("Interrupted :: quitting");
            if (status == 0 && !options.screenshot.empty() && !render.SaveScreenshot(options.screenshot)) status = 1;
            importRun.AfterRun();
            if (status == 0 && importRun.failed()) status = 1;
            recordRun.AfterRun();
            if (status == 0 && recordRun.failed()) status = 1;
            world.Shutdown();
            eng::AdNetworks::Use(nullptr, nullptr);
        }
        world.Shutdown();
    }

    // After the run, so nothing the run does replaces them; like any change, saved by the quit.
    SetPrefs(options.prefs);
    if (!eng::Prefs::Save()) eng::Log::Error("Prefs :: the settings could not be saved");
    eng::Prefs::Use(nullptr);
    SDL_Quit();
    return status;
}

}  // namespace app
