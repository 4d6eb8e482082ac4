// The battle's frame on the virtual clock: a dense chart keeps well over 200 notes on the
// highway (over 860 in the crowded case) while notes spawn, move, play themselves or are hit by
// a scripted player, and miss.
// Each benchmark iteration is one whole frame of the world (input, audio mixing, the battle,
// its notes, routines). Reported per frame: the median and 99th percentile time, the live
// notes, and the heap allocations counted by the replaced global operator new (0 is the aim in
// steady play). WholeSongHeadless plays a whole song headless and reports, and prints, how
// many times faster than real time it ran.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <unistd.h>

#include "DenseChart.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "game/GameWiring.h"
#include "game/battle/flow/BattleScene.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/playback/ISongClockSource.h"
#include "game/music/playback/MusicController.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"

// ---------------------------------------------------------------- allocation counting

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long long> g_allocations{0};

void* CountedAlloc(std::size_t size, std::size_t align) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (size == 0) size = 1;
    void* p = align > alignof(std::max_align_t) ? std::aligned_alloc(align, (size + align - 1) / align * align)
                                                : std::malloc(size);
    return p;
}
}  // namespace

void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = CountedAlloc(size, 0)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size, 0); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return CountedAlloc(size, 0); }
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlloc(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlloc(size, static_cast<std::size_t>(align))) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

using namespace bb;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kSongId = "bench-song";


// One battle in a fresh world: the song on a plain stage carrying the chart and a silent
// instrumental of `seconds`.
class BattleRun {
public:
    BattleRun(const std::string& chart, float seconds) {
        dir_ = std::filesystem::temp_directory_path() / ("beatbout-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng::Log::SetMinLevel(eng::LogLevel::Warning);
        eng::Screen::SetSize(720, 1280);
        eng::DataFolder::SetPath(dir_);
        eng::Prefs::Use(&store_);
        eng::Analytics::Use(&analytics_);
        eng::Resources::Reset();
        eng::Resources::SetRoot(dir_);
        WireGame();
        world_ = std::make_unique<eng::World>();
        eng::Resources::RegisterBuiltIn<MapData>(std::string("maps/") + kSongId, [chart, seconds] {
            std::shared_ptr<MapData> stage = BattleScene::PlainStage();
            stage->noteDatas = {chart, chart, chart};
            const auto frames = static_cast<std::size_t>(std::llround(seconds * eng::kAudioSampleRate));
            const std::vector<float> silence(frames * 2, 0.f);
            stage->musicInst = eng::AudioClip::FromSamples(kSongId, silence, 2);
            return stage;
        });
        auto catalogue = std::make_shared<SongData>();
        catalogue->listSong.push_back(std::make_shared<Song>(kSongId, kSongId, kSongId, "Bench", true, false, true, false));
        level_ = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
        level_->StartGame(GameMode::StoryMode, kSongId);
        BattleScene::Register();
        battle = BattleScene::Build();
        for (int i = 0; i < 20000 && !battle->IsMusicStarted(); ++i) world_->Tick();
    }
    ~BattleRun() {
        battle = nullptr;
        world_.reset();
        eng::Resources::Reset();
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Tick() { world_->Tick(); }
    float MusicTime() const { return battle->musicController->GetCurrentTimePlay(); }
    int LiveNotes() const {
        int n = 0;
        battle->ForEachNoteObjectInUse([&n](eng::GameObject*) { ++n; });
        return n;
    }
    bool Over() const {
        return battle->gameState == GameState::PRE_GAME_OVER || battle->gameState == GameState::GAME_OVER;
    }

    // Touches every player note as it meets the line (fingers = lanes, lifted a frame later).
    void ScriptedPlayer() {
        const float now = MusicTime() + static_cast<float>(kFrame);
        for (int lane = 0; lane < 4; ++lane) {
            if (down_[lane]) {
                eng::Input::InjectTouch(lane, eng::TouchPhase::Ended, LanePoint(lane));
                down_[lane] = false;
            }
        }
        battle->ForEachNoteObjectInUse([&](eng::GameObject* o) {
            BoxBase* b = o->GetComponent<BoxBase>();
            if (!b || b->isOpponent || b->isTouched) return;
            const float at = b->noteStartTime + AppConstants::MUSIC_TIME_OFFSET + AppConstants::NOTE_TIME_OFFSET;
            if (std::fabs(at - now) <= static_cast<float>(kFrame) / 2.f && !down_[b->lane]) {
                eng::Input::InjectTouch(b->lane, eng::TouchPhase::Began, LanePoint(b->lane));
                down_[b->lane] = true;
            }
        });
    }

    GameController* battle = nullptr;

private:
    glm::vec2 LanePoint(int lane) const {
        const auto& receptor = battle->listTouchEffect[static_cast<std::size_t>(lane)];
        const glm::vec3 p = battle->mainCamera->WorldToScreenPoint(receptor->transform().position());
        return {p.x, p.y};
    }

    std::filesystem::path dir_;
    eng::PrefsStore store_;
    eng::LocalAnalytics analytics_;
    std::unique_ptr<eng::World> world_;
    LevelController* level_ = nullptr;
    bool down_[4] = {false, false, false, false};
};

// Frames of a dense song: notes live ~5 s at 2 units per second, a chord every `step` seconds
// (0.08 s keeps ~290 notes on the highway, 0.024 s ~880).
void RunFrames(benchmark::State& state, bool withPlayer, int groups = 2400, double step = 0.08) {
    const float baseSpeed = AppConstants::BASE_NOTE_SPEED;
    AppConstants::BASE_NOTE_SPEED = 2.f;
    BattleRun run(bench::DenseChart(groups, step), static_cast<float>(1.0 + groups * step + 5.0));
    // Fill the highway and let every pool reach its steady size.
    for (int i = 0; i < 60 * 12; ++i) {
        if (withPlayer) run.ScriptedPlayer();
        run.Tick();
    }
    std::vector<double> frameMicros;
    frameMicros.reserve(1 << 16);
    long long frames = 0, allocations = 0, liveSum = 0, liveMin = 1 << 30;
    for (auto _ : state) {
        if (run.Over()) {
            state.SkipWithError("the song ended during the run");
            break;
        }
        if (withPlayer) run.ScriptedPlayer();
        g_allocations.store(0);
        g_counting.store(true);
        const auto begin = std::chrono::steady_clock::now();
        run.Tick();
        const auto end = std::chrono::steady_clock::now();
        g_counting.store(false);
        allocations += g_allocations.load();
        const double us = std::chrono::duration<double, std::micro>(end - begin).count();
        state.SetIterationTime(us / 1e6);
        if (frameMicros.size() < frameMicros.capacity()) frameMicros.push_back(us);
        const int live = run.LiveNotes();
        liveSum += live;
        liveMin = std::min<long long>(liveMin, live);
        ++frames;
    }
    AppConstants::BASE_NOTE_SPEED = baseSpeed;
    if (frames == 0) return;
    std::sort(frameMicros.begin(), frameMicros.end());
    state.counters["median_us"] = frameMicros[frameMicros.size() / 2];
    state.counters["p99_us"] = frameMicros[frameMicros.size() * 99 / 100];
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["live_notes_min"] = static_cast<double>(liveMin);
    state.counters["live_notes_avg"] = static_cast<double>(liveSum) / static_cast<double>(frames);
}

void BattleFrameSelfPlaying(benchmark::State& state) { RunFrames(state, false); }
void BattleFrameWithPlayer(benchmark::State& state) { RunFrames(state, true); }
// Over 860 notes on the highway at once.
void BattleFrameWithPlayerCrowded(benchmark::State& state) { RunFrames(state, true, 3000, 0.024); }

// A whole three-minute song of ordinary density, played headless by the scripted player.
void WholeSongHeadless(benchmark::State& state) {
    constexpr int kGroups = 720;
    constexpr double kStep = 0.25;
    const float seconds = static_cast<float>(1.0 + kGroups * kStep + 3.0);
    double factor = 0.0;
    for (auto _ : state) {
        BattleRun run(bench::DenseChart(kGroups, kStep), seconds);
        const float startedAt = run.MusicTime();
        const auto begin = std::chrono::steady_clock::now();
        while (!run.Over()) {
            run.ScriptedPlayer();
            run.Tick();
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        const double played = run.MusicTime() - startedAt;
        factor = wall > 0 ? played / wall : 0.0;
        state.SetIterationTime(wall);
    }
    state.counters["x_real_time"] = factor;
    std::fprintf(stderr, "A %.0f s song ran headless %.0f times faster than real time.\n", static_cast<double>(seconds),
                factor);
}

}  // namespace

BENCHMARK(BattleFrameSelfPlaying)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BattleFrameWithPlayer)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BattleFrameWithPlayerCrowded)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(WholeSongHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
