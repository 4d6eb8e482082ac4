#pragma once
// What the battle frame benchmarks share: one song in a fresh world on a plain stage carrying a
// chart and a silent instrumental, and the loop of measured frames with its per-frame figures
// (median and 99th percentile time, heap allocations, live notes). Heap allocations are counted
// by AllocationCounter.h, so a program including this includes no other operator new.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/Screen.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "game/GameWiring.h"
#include "game/battle/flow/BattleScene.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/playback/MusicController.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"

namespace bench {

// A fresh world for a bench: its own data folder (removed afterwards), settings, analytics, a
// 720x1280 screen and the game wired; with `builtContent` the content built beside the program
// is found too.
class BenchWorld {
public:
    BenchWorld(const char* folder, bool builtContent) {
        dir_ = std::filesystem::temp_directory_path() / (std::string(folder) + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng::Log::SetMinLevel(eng::LogLevel::Warning);
        eng::Screen::SetSize(720, 1280);
        eng::DataFolder::SetPath(dir_);
        eng::Prefs::Use(&store_);
        eng::Analytics::Use(&analytics_);
        eng::Resources::Reset();
        eng::Resources::SetRoot(dir_);
        if (builtContent) {
            std::error_code exeError;
            const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", exeError);
            if (!exeError) eng::Resources::AddSearchRoot(exe.parent_path() / ".." / "content");
        }
        bb::WireGame();
        world_ = std::make_unique<eng::World>();
    }
    ~BenchWorld() {
        world_.reset();
        eng::Resources::Reset();
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    const std::filesystem::path& dir() const { return dir_; }
    eng::World& world() { return *world_; }

    // A plain stage as maps/<id> with `seconds` of silent instrumental and, when given, `chart`
    // at every difficulty; and a catalogue of that one song.
    static bb::LevelController* OneSongOnAPlainStage(const std::string& id, const std::string& chart, float seconds) {
        eng::Resources::RegisterBuiltIn<bb::MapData>("maps/" + id, [id, chart, seconds] {
            std::shared_ptr<bb::MapData> stage = bb::BattleScene::PlainStage();
            if (!chart.empty()) stage->noteDatas = {chart, chart, chart};
            const auto frames = static_cast<std::size_t>(std::llround(seconds * eng::kAudioSampleRate));
            const std::vector<float> silence(frames * 2, 0.f);
            stage->musicInst = eng::AudioClip::FromSamples(id, silence, 2);
            return stage;
        });
        auto catalogue = std::make_shared<bb::SongData>();
        catalogue->listSong.push_back(std::make_shared<bb::Song>(id, id, id, "Bench", true, false, true, false));
        return eng::GameObject::Create("LevelController")->AddComponent<bb::LevelController>(catalogue);
    }

private:
    std::filesystem::path dir_;
    eng::PrefsStore store_;
    eng::LocalAnalytics analytics_;
    std::unique_ptr<eng::World> world_;
};

class SongRun {
public:
    // `folder` names the temporary data folder; with `builtContent` the content built beside the
    // program is found too. The caller starts the song on level(), builds its scene and hands the
    // scene's controller to Begin.
    SongRun(const char* songId, const std::string& chart, float seconds, const char* folder,
            bool builtContent = false)
        : bench_(folder, builtContent), level_(BenchWorld::OneSongOnAPlainStage(songId, chart, seconds)) {}
    ~SongRun() { battle = nullptr; }
    SongRun(const SongRun&) = delete;
    SongRun& operator=(const SongRun&) = delete;

    bb::LevelController* level() const { return level_; }

    // Runs the world until the scene's music has started.
    void Begin(bb::GameController* controller) {
        battle = controller;
        for (int i = 0; i < 20000 && !battle->IsMusicStarted(); ++i) Tick();
    }

    void Tick() { bench_.world().Tick(); }
    float MusicTime() const { return battle->musicController->GetCurrentTimePlay(); }
    int LiveNotes() const {
        int n = 0;
        battle->ForEachNoteObjectInUse([&n](eng::GameObject*) { ++n; });
        return n;
    }
    bool Over() const {
        return battle->gameState == bb::GameState::PRE_GAME_OVER || battle->gameState == bb::GameState::GAME_OVER;
    }

    bb::GameController* battle = nullptr;

private:
    BenchWorld bench_;
    bb::LevelController* level_ = nullptr;
};

// The measured frames: each benchmark iteration is `beforeFrame` (the scripted players), one
// timed frame (`tick`) with its heap allocations counted, then `afterFrame` (untimed, for the
// caller's own figures). Stops with `overError` when `over` says the run ended early. Reports
// median and 99th percentile time and allocations per frame, and prints the allocation sites
// when asked (AllocationCounter.h); returns the frames measured.
template <class Over, class BeforeFrame, class Tick, class AfterFrame>
long long MeasureFrameLoop(benchmark::State& state, const char* title, const char* overError, Over over,
                           BeforeFrame beforeFrame, Tick tick, AfterFrame afterFrame) {
    std::vector<double> micros;
    micros.reserve(1 << 16);
    long long frames = 0, allocations = 0;
    AllocationCounter::ClearSites();
    for (auto _ : state) {
        if (over()) {
            state.SkipWithError(overError);
            break;
        }
        beforeFrame();
        AllocationCounter::Start();
        const auto begin = std::chrono::steady_clock::now();
        tick();
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCounter::Stop();
        const double us = std::chrono::duration<double, std::micro>(end - begin).count();
        state.SetIterationTime(us / 1e6);
        if (micros.size() < micros.capacity()) micros.push_back(us);
        afterFrame();
        ++frames;
    }
    if (frames == 0) return 0;
    AllocationCounter::PrintSites(title, frames);
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    return frames;
}

// Twelve seconds of play fill the highway and let every pool reach its steady size; then the
// measured frames, with the live notes counted after each.
template <class BeforeFrame>
long long MeasureFrames(benchmark::State& state, SongRun& run, BeforeFrame beforeFrame) {
    for (int i = 0; i < 60 * 12; ++i) {
        beforeFrame();
        run.Tick();
    }
    long long liveSum = 0, liveMin = 1 << 30;
    const long long frames = MeasureFrameLoop(
        state, "battle frames", "the song ended during the run", [&run] { return run.Over(); }, beforeFrame,
        [&run] { run.Tick(); },
        [&] {
            const int live = run.LiveNotes();
            liveSum += live;
            liveMin = std::min<long long>(liveMin, live);
        });
    if (frames == 0) return 0;
    state.counters["live_notes_min"] = static_cast<double>(liveMin);
    state.counters["live_notes_avg"] = static_cast<double>(liveSum) / static_cast<double>(frames);
    return frames;
}

}  // namespace bench
