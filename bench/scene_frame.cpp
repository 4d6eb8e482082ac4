// The program's own scene, headless as the program runs it: the built content, the battle scene
// as the program opens it (`beatbout --scene Game`; a first launch's tap on home goes there
// too), the fixed 60 Hz clock, the virtual audio device and the null drawing back end
// (so every frame is built and submitted for drawing). A bot plays as a player would: a lane
// goes down when a player note meets the perfect line, a hold stays down to its tail, a
// dialogue box is tapped closed.
//
// Each iteration of the frame cases is one whole frame of the world (input, audio mixing, the
// battle, the HUD, drawing). Reported per frame: median and 99th percentile time (p99_cpu_us:
// the 99th percentile of the time the thread ran, which load from other programs leaves out),
// heap allocations (the aim in steady play is 0) and live notes.
//   DenseChart     the battle scene on the first story song, its charts replaced by a dense
//                  one that keeps over 200 notes on the highway
//   DenseChartEvents  the same with 200,000 more chart events spread over the song, names no
//                  stage action answers: a frame should cost what DenseChart's does (at most
//                  10 % more), not grow with the events waiting
//   ChartEventsCost  that comparison made in pairs, each the same frames without and with the
//                  events a second apart: the events' cost in per cent of the frame
//   BuiltInSong    the battle scene as the program opens it: the tutorial song
//   WholeSong      the tutorial from loading the scene to its result panel: how many times
//                  faster than real time its play runs (from the first frame after loading,
//                  the count-down included; the loading reported apart; the median of five
//                  songs, the slowest apart), and the largest frame of the songs
//   StartToBattle  from the program's set-up to the end of the first frame that shows the
//                  battle (its stage in place, the music still decoding), and the teardown
//                  right after (which stops and joins what is still decoding); the first run
//                  apart, as the program's start has nothing drawn once per process yet
// BEATBOUT_ALLOC_SITES=N prints the N busiest call stacks of the measured frames' allocations to
// stderr; BENCH_LOG=1 lets the game's info lines through.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "AllocationCounter.h"
#include "DenseChart.h"
#include "app/Scenes.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/ScriptedAdNetwork.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/UI.h"
#include "game/state/scene/SceneNames.h"
#include "game/Game.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/playback/MusicController.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "tests/app/StoryBot.h"

namespace {

using bb::GameController;
using bench::AllocationCounter;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kLoadFrames = 1200;
constexpr int kSongFrames = 60 * 240;
constexpr const char* kStorySong = "banh-xeo-boogie";
constexpr const char* kStoryFileId = "banh_xeo_boogie";  // its chart events are under this name

using bb::test::IsShown;

// Plays the battle in play, one decision before each frame (outside the measured frame).
using Bot = bb::test::Bot;

// The program's set-up, in-process (as app::Run headless): the built content, an in-memory
// store, a private data folder, test advertisements watched to the end, the null back end, the
// virtual audio device on the fixed clock, then the battle scene. `beforeScene` runs just before
// the scene loads.
class ProgramScene {
public:
    explicit ProgramScene(const std::function<void()>& beforeScene = {}) {
        dir_ = std::filesystem::temp_directory_path() / ("beatbout-scene-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng::Log::SetMinLevel(std::getenv("BENCH_LOG") ? eng::LogLevel::Info : eng::LogLevel::Warning);
        bb::AppConstants::ResetToDefaults();
        eng::DataFolder::SetPath(dir_);
        eng::Prefs::Use(&prefs_);
        eng::Resources::Reset();
        eng::Resources::SetRoot(BEATBOUT_CONTENT_DIR);
        eng::Screen::SetSize(1280, 720);
        ads_.SetWhenEmpty({true, eng::ScriptedShow::Watched});
        eng::AdNetworks::Use(&ads_, &ads_);
        world_ = std::make_unique<eng::World>(std::make_unique<eng::FixedStepClock>(kFrame));
        world_->targetFrameRate = 60;
        world_->GetSystem<eng::RenderSystem>().SetBackend(std::make_unique<eng::NullRenderBackend>());
        eng::AudioSystem::Open(*world_, true);
        bb::InitGame();
        app::RegisterScenes(*world_);
        if (beforeScene) beforeScene();
        world_->LoadScene(bb::SceneNames::SCENE_GAME);
    }
    ~ProgramScene() {
        world_->Shutdown();
        world_.reset();
        eng::AdNetworks::Use(nullptr, nullptr);
        eng::Input::ClearLaneKeyPoints();
        eng::Resources::Reset();
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        bb::AppConstants::ResetToDefaults();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    ProgramScene(const ProgramScene&) = delete;
    ProgramScene& operator=(const ProgramScene&) = delete;

    static GameController* Battle() { return GameController::THIS.get(); }

    // Frames until the battle's music plays (and then `lead` more); false when it never did.
    bool ToMusic(int lead = 0) {
        for (int i = 0; i < kLoadFrames && !(Battle() && Battle()->IsMusicStarted()); ++i) Frame();
        if (!(Battle() && Battle()->IsMusicStarted())) return false;
        for (int i = 0; i < lead; ++i) Frame();
        return true;
    }
    void Frame() {
        bot_.BeforeFrame();
        world_->Tick();
    }
    // One frame with the bot's decision outside it; its time in microseconds, and in `cpuMicros`
    // the time this thread ran (what other programs on the machine take from it left out).
    double TimedFrame(double* cpuMicros = nullptr) {
        bot_.BeforeFrame();
        return TimedTick(cpuMicros);
    }
    // The bot's decision for the next frame, on its own: what it looks up and allocates is not
    // the program's.
    void Decide() { bot_.BeforeFrame(); }
    // The world's frame alone, timed as TimedFrame.
    double TimedTick(double* cpuMicros = nullptr) {
        const double cpuBegin = ThreadCpuMicros();
        const auto begin = std::chrono::steady_clock::now();
        world_->Tick();
        const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
        if (cpuMicros) *cpuMicros = ThreadCpuMicros() - cpuBegin;
        return wall;
    }
    static double ThreadCpuMicros() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    }
    bool Ended() const {
        const GameController* battle = Battle();
        if (!battle || !battle->gameUI) return false;
        const bb::GameUI& ui = *battle->gameUI;
        return IsShown(ui.gGameResult) || IsShown(ui.gGameOver) || IsShown(ui.gReplayScreen);
    }
    static int LiveNotes() {
        int n = 0;
        if (GameController* battle = Battle()) battle->ForEachNoteObjectInUse([&n](eng::GameObject*) { ++n; });
        return n;
    }

private:
    std::filesystem::path dir_;
    eng::PrefsStore prefs_;
    eng::ScriptedAdNetwork ads_;
    std::unique_ptr<eng::World> world_;
    Bot bot_;
};

// The first story song's stage as the content has it, carrying a dense chart at every
// difficulty and silent tracks as long as the chart.
void UseDenseStorySong(int groups, double step) {
    const std::string chart = bench::DenseChart(groups, step);
    const double seconds = 1.0 + groups * step + 5.0;
    const std::string path = std::string("maps/") + kStorySong;
    eng::Resources::RegisterBuiltIn<bb::MapData>(path, [chart, seconds, path]() -> std::shared_ptr<bb::MapData> {
        std::optional<std::string> text = eng::Resources::LoadText(path, {".json"});
        std::shared_ptr<bb::MapData> stage = text ? bb::MapData::FromJson(*text, path) : nullptr;
        if (!stage) return nullptr;
        stage->noteDatas = {chart, chart, chart};
        const std::vector<float> silence(static_cast<std::size_t>(seconds * eng::kAudioSampleRate), 0.f);
        stage->musicInst = eng::AudioClip::FromSamples(kStorySong, silence, 1);
        stage->musicVoice = stage->musicInst;  // the song has vocals: both tracks play
        return stage;
    });
    auto* level = eng::GameObject::Create("LevelController")->AddComponent<bb::LevelController>();
    level->StartGame(bb::GameMode::StoryMode, kStorySong);
}

// A copy of the built content (hard links where the file system allows) whose first story
// song's event list carries, besides its own events, `count` markers spread evenly over its
// first `seconds`. No stage action answers a marker, so nothing shows, but every one comes due
// through the battle's chart events like any other.
class ContentWithMarkers {
public:
    ContentWithMarkers(int count, double seconds) {
        namespace fs = std::filesystem;
        root_ = fs::temp_directory_path() / ("beatbout-scene-events-" + std::to_string(::getpid()));
        std::error_code ec;
        fs::remove_all(root_, ec);
        fs::copy(BEATBOUT_CONTENT_DIR, root_, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
        if (ec) {
            fs::remove_all(root_, ec);
            fs::copy(BEATBOUT_CONTENT_DIR, root_, fs::copy_options::recursive, ec);
        }
        const fs::path list = root_ / "Events" / (std::string(kStoryFileId) + "-v2.json");
        nlohmann::json doc;
        if (std::ifstream in(list); in) doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_object() || !doc["song"].is_object() || !doc["song"]["events"].is_array())
            doc = {{"song", {{"events", nlohmann::json::array()}}}};
        nlohmann::json& events = doc["song"]["events"];
        const double stepMs = seconds * 1000.0 / count;
        for (int i = 0; i < count; ++i) {
            const auto ms = static_cast<long long>(i * stepMs);
            events.push_back(nlohmann::json::array({ms, nlohmann::json::array({nlohmann::json::array({"Marker", "", ""})})}));
        }
        fs::remove(list, ec);  // a hard link: the built content keeps its own file
        fs::create_directories(list.parent_path(), ec);
        std::ofstream(list) << doc.dump();
    }
    ~ContentWithMarkers() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ContentWithMarkers(const ContentWithMarkers&) = delete;
    ContentWithMarkers& operator=(const ContentWithMarkers&) = delete;

    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// Times `state`'s iterations, a frame each, and reports the per-frame counters.
void MeasureFrames(benchmark::State& state, ProgramScene& scene, const char* name) {
    std::vector<double> micros, cpuMicros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    cpuMicros.reserve(static_cast<std::size_t>(state.max_iterations));
    long long allocations = 0, allocatingFrames = 0, liveSum = 0, liveMin = 1 << 30;
    AllocationCounter::ClearSites();
    for (auto _ : state) {
        if (scene.Ended()) {
            state.SkipWithError("the song ended during the run");
            break;
        }
        scene.Decide();
        AllocationCounter::Start();
        double cpu = 0.0;
        const double us = scene.TimedTick(&cpu);
        const long long made = AllocationCounter::Stop();
        cpuMicros.push_back(cpu);
        allocations += made;
        if (made) ++allocatingFrames;
        state.SetIterationTime(us / 1e6);
        micros.push_back(us);
        const int live = ProgramScene::LiveNotes();
        liveSum += live;
        liveMin = std::min<long long>(liveMin, live);
    }
    if (micros.empty()) return;
    const auto frames = static_cast<double>(micros.size());
    AllocationCounter::PrintSites(name, static_cast<long long>(micros.size()));
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    std::sort(cpuMicros.begin(), cpuMicros.end());
    state.counters["p99_cpu_us"] = cpuMicros[cpuMicros.size() * 99 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    state.counters["live_notes_min"] = static_cast<double>(liveMin);
    state.counters["live_notes_avg"] = static_cast<double>(liveSum) / frames;
}

// Notes stay ~5 s on the highway at 2 units per second; a chord every 0.08 s.
constexpr int kDenseGroups = 1200;
constexpr double kDenseStep = 0.08;

// Frames from the music's start until the highway is full and every pool at its steady size.
constexpr int kDenseLeadFrames = 60 * 12;
constexpr int kChartEvents = 200000;
constexpr double kChartEventsSeconds = 1.0 + kDenseGroups * kDenseStep;

// The dense chart's set-up, its content read from `contentRoot` (the built content when empty).
std::function<void()> DenseChartSetUp(const std::filesystem::path& contentRoot) {
    return [contentRoot] {
        if (!contentRoot.empty()) eng::Resources::SetRoot(contentRoot);
        bb::AppConstants::BASE_NOTE_SPEED = 2.f;
        UseDenseStorySong(kDenseGroups, kDenseStep);
    };
}

void MeasureDenseChart(benchmark::State& state, const char* name, const std::filesystem::path& contentRoot = {}) {
    ProgramScene scene(DenseChartSetUp(contentRoot));
    if (!scene.ToMusic(kDenseLeadFrames)) {
        state.SkipWithError("the music never started");
        return;
    }
    MeasureFrames(state, scene, name);
}

// The median time of the dense chart's next `frames` frames; negative when it never started.
double DenseChartMedian(const std::filesystem::path& contentRoot, int frames) {
    ProgramScene scene(DenseChartSetUp(contentRoot));
    if (!scene.ToMusic(kDenseLeadFrames)) return -1.0;
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames && !scene.Ended(); ++i) {
        scene.Decide();
        micros.push_back(scene.TimedTick());
    }
    std::sort(micros.begin(), micros.end());
    return micros.empty() ? -1.0 : micros[micros.size() / 2];
}

void DenseChart(benchmark::State& state) { MeasureDenseChart(state, "DenseChart"); }

void DenseChartEvents(benchmark::State& state) {
    const ContentWithMarkers content(kChartEvents, kChartEventsSeconds);
    MeasureDenseChart(state, "DenseChartEvents", content.root());
}

// What the events add to a frame, measured in pairs: the same frames of the dense chart without
// and with the events, a second apart, so a change in the machine's speed between the two
// cases above cannot pass for their cost. The median of five pairs, in per cent.
void ChartEventsCost(benchmark::State& state) {
    const ContentWithMarkers content(kChartEvents, kChartEventsSeconds);
    std::vector<double> costs;
    bool eventsFirst = false;  // taken in turns, so neither side always plays after the other
    for (auto _ : state) {
        double withEvents = eventsFirst ? DenseChartMedian(content.root(), 1000) : 0.0;
        const double plain = DenseChartMedian({}, 1000);
        if (!eventsFirst) withEvents = DenseChartMedian(content.root(), 1000);
        eventsFirst = !eventsFirst;
        if (plain <= 0.0 || withEvents <= 0.0) {
            state.SkipWithError("the music never started");
            return;
        }
        costs.push_back((withEvents / plain - 1.0) * 100.0);
        state.SetIterationTime(withEvents / 1e6);
    }
    std::sort(costs.begin(), costs.end());
    state.counters["events_cost_pct"] = costs[costs.size() / 2];
    state.counters["events_cost_pct_max"] = costs.back();
}

void BuiltInSong(benchmark::State& state) {
    ProgramScene scene;
    if (!scene.ToMusic(60)) {
        state.SkipWithError("the music never started");
        return;
    }
    MeasureFrames(state, scene, "BuiltInSong");
}

// From loading the scene to the song's result panel. The loading (the frames until the battle is
// shown: its stage in place, the music perhaps still decoding) is counted apart; the play, from
// the first frame after it (the count-down and the lead-in included) to the result, is what is
// compared with real time. The largest frame is that of the song in play (from its music
// starting). A song's play is some 50 ms of wall time, short enough for one burst of load from
// elsewhere to halve its figure: it plays five times and reports the median song.
void WholeSong(benchmark::State& state) {
    std::vector<double> factors;
    double largest = 0.0, loadMicros = 0.0, playMicros = 0.0, loadLargest = 0.0;
    double leadMicros = 0.0, leadLargest = 0.0;
    long long frames = 0, loadFrames = 0, leadFrames = 0;
    for (auto _ : state) {
        ProgramScene scene;
        // The world's frames only; the bot's decisions are not the program's.
        double songWall = 0.0;
        bool shown = false, started = false;
        long long played = 0;
        for (int i = 0; i < kSongFrames && !scene.Ended(); ++i) {
            const double us = scene.TimedFrame();
            if (!shown) {
                // The frame that shows the battle is the last of the loading.
                loadMicros += us;
                loadLargest = std::max(loadLargest, us);
                ++loadFrames;
                shown = app::IsBattleShown();
                continue;
            }
            songWall += us;
            ++played;
            if (!started) started = ProgramScene::Battle() && ProgramScene::Battle()->IsMusicStarted();
            if (started) {
                largest = std::max(largest, us);
            } else {
                leadMicros += us;
                leadLargest = std::max(leadLargest, us);
                ++leadFrames;
            }
        }
        if (!scene.Ended()) {
            state.SkipWithError("the song did not reach its result panel");
            return;
        }
        playMicros += songWall;
        frames += played;
        const double wall = songWall / 1e6;
        factors.push_back(wall > 0 ? static_cast<double>(played) * kFrame / wall : 0.0);
        state.SetIterationTime(wall);
    }
    const auto runs = static_cast<double>(state.iterations());
    std::sort(factors.begin(), factors.end());
    const double factor = factors.empty() ? 0.0 : factors[factors.size() / 2];
    state.counters["x_real_time"] = factor;
    state.counters["x_real_time_min"] = factors.empty() ? 0.0 : factors.front();
    state.counters["max_frame_us"] = largest;
    // Where the wall time goes: the loading, the count-down and lead-in before the music, and
    // the mean frame of the play.
    state.counters["load_ms"] = loadMicros / 1e3 / runs;
    state.counters["load_frames"] = static_cast<double>(loadFrames) / runs;
    state.counters["load_max_frame_us"] = loadLargest;
    state.counters["lead_in_frames"] = static_cast<double>(leadFrames) / runs;
    state.counters["lead_in_ms"] = leadMicros / 1e3 / runs;
    state.counters["lead_in_max_frame_us"] = leadLargest;
    state.counters["mean_play_frame_us"] = frames > 0 ? playMicros / static_cast<double>(frames) : 0.0;
    state.counters["song_frames"] = static_cast<double>(frames) / runs;
    std::fprintf(stderr, "The tutorial played through the program's scene %.0f times faster than real time "
                         "(loading apart); largest frame %.0f us.\n", factor, largest);
}

void StartToBattle(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    double startMs = 0.0, teardownMs = 0.0, frames = 0.0, firstMs = -1.0;
    for (auto _ : state) {
        const Clock::time_point begin = Clock::now();
        auto scene = std::make_unique<ProgramScene>();
        int frame = 0;
        while (frame < kLoadFrames && !app::IsBattleShown()) {
            scene->Frame();
            ++frame;
        }
        const Clock::time_point shown = Clock::now();
        scene.reset();
        const Clock::time_point gone = Clock::now();
        if (frame >= kLoadFrames) {
            state.SkipWithError("the battle was never shown");
            return;
        }
        const double ms = std::chrono::duration<double, std::milli>(shown - begin).count();
        state.SetIterationTime(ms / 1e3);
        startMs += ms;
        if (firstMs < 0.0) firstMs = ms;
        teardownMs += std::chrono::duration<double, std::milli>(gone - shown).count();
        frames += frame;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["start_to_battle_ms"] = startMs / n;
    state.counters["first_start_to_battle_ms"] = firstMs;
    state.counters["frames_to_battle"] = frames / n;
    state.counters["teardown_ms"] = teardownMs / n;
}

}  // namespace

BENCHMARK(DenseChart)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(DenseChartEvents)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChartEventsCost)->UseManualTime()->Iterations(5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BuiltInSong)->UseManualTime()->Iterations(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeSong)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(StartToBattle)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
