// The modes' battle frames on the virtual clock: the two-player duel (both halves' notes real,
// both players scripted), the notes-upward mode and the shooting mode (one finger held still,
// the built-in gun firing at every note of its lane), each with a dense chart that keeps well
// over 200 notes on the highway. Each iteration is one whole frame of the world in the mode's
// own scene. Reported per frame: the median and 99th percentile time, the live notes, and the
// heap allocations (0 is the aim in steady play).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"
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
#include "game/battle/flow/GameController.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/stage/content/MapData.h"
#include "game/modes/duel/TwoDuelerGameController.h"
#include "game/modes/duel/TwoDuelerScene.h"
#include "game/modes/shooting/GunController.h"
#include "game/modes/shooting/ShottingGameController.h"
#include "game/modes/shooting/ShottingScene.h"
#include "game/modes/upward/DTUGameController.h"
#include "game/modes/upward/DTUScene.h"
#include "game/music/playback/MusicController.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"

using bench::AllocationCounter;

namespace {

using namespace bb;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kSongId = "bench-mode-song";

// One song in a mode's scene in a fresh world, on a plain stage carrying the chart and a silent
// instrumental of `seconds`.
enum class Mode { Duel, Upward, Shooting };

class ModeRun {
public:
    ModeRun(const std::string& chart, float seconds, Mode mode) : duel_(mode == Mode::Duel), mode_(mode) {
        const bool duel = duel_;
        dir_ = std::filesystem::temp_directory_path() / ("beatbout-mode-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        eng::Log::SetMinLevel(eng::LogLevel::Warning);
        eng::Screen::SetSize(720, 1280);
        eng::DataFolder::SetPath(dir_);
        eng::Prefs::Use(&store_);
        eng::Analytics::Use(&analytics_);
        eng::Resources::Reset();
        eng::Resources::SetRoot(dir_);
        // The built content beside the program, for the shooting mode's guns.
        std::error_code exeError;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", exeError);
        if (!exeError) eng::Resources::AddSearchRoot(exe.parent_path() / ".." / "content");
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
        auto* level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
        if (mode == Mode::Upward) level->gameNoteDirection = NoteDirection::DOWN_TO_UP;
        level->StartGame(mode == Mode::Shooting ? GameMode::FreePlayShottingGame : GameMode::FreePlay, kSongId);
        level->isModeTwoDueler = duel;
        battle = duel                     ? static_cast<GameController*>(TwoDuelerScene::Build())
                 : mode == Mode::Upward ? static_cast<GameController*>(DTUScene::Build())
                                        : static_cast<GameController*>(ShottingScene::Build());
        for (int i = 0; i < 20000 && !battle->IsMusicStarted(); ++i) world_->Tick();
    }
    ~ModeRun() {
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

    // Touches each note it plays as the note meets its line: in the duel every note, on its
    // half's line (fingers 0..3 below, 4..7 above); upward, the player's notes.
    void ScriptedPlayers() {
        if (mode_ == Mode::Shooting) {
            // One finger down on lane 1 for good: the sight stays there and fires at what comes.
            if (!down_[0]) {
                points_[0] = LanePoint(1, false);
                eng::Input::InjectTouch(0, eng::TouchPhase::Began, points_[0]);
                down_[0] = true;
            }
            return;
        }
        const float now = MusicTime() + static_cast<float>(kFrame);
        for (int finger = 0; finger < 8; ++finger)
            if (down_[finger]) {
                eng::Input::InjectTouch(finger, eng::TouchPhase::Ended, points_[finger]);
                down_[finger] = false;
            }
        battle->ForEachNoteObjectInUse([&](eng::GameObject* o) {
            BoxBase* b = o->GetComponent<BoxBase>();
            if (!b || b->isTouched || (!duel_ && b->isOpponent)) return;
            const float at = b->noteStartTime + AppConstants::MUSIC_TIME_OFFSET + AppConstants::NOTE_TIME_OFFSET;
            const int finger = b->lane + (duel_ && b->isNoteDownToUp ? 4 : 0);
            if (std::fabs(at - now) > static_cast<float>(kFrame) / 2.f || down_[finger]) return;
            points_[finger] = LanePoint(b->lane, b->isNoteDownToUp);
            eng::Input::InjectTouch(finger, eng::TouchPhase::Began, points_[finger]);
            down_[finger] = true;
        });
    }

    GameController* battle = nullptr;

private:
    glm::vec2 LanePoint(int lane, bool upper) const {
        const float x = battle->GetDefaultBoxPos(upper)[static_cast<std::size_t>(lane)]->transform().position().x;
        const glm::vec3 p = battle->mainCamera->WorldToScreenPoint({x, battle->PerfectLineY(upper), 0.f});
        return {p.x, p.y};
    }

    bool duel_ = false;
    Mode mode_ = Mode::Duel;
    std::filesystem::path dir_;
    eng::PrefsStore store_;
    eng::LocalAnalytics analytics_;
    std::unique_ptr<eng::World> world_;
    bool down_[8] = {};
    glm::vec2 points_[8] = {};
};

void RunFrames(benchmark::State& state, Mode mode, int groups, double step) {
    // Slow notes stay long on the highway: the frame carries a crowd.
    const float baseSpeed = AppConstants::BASE_NOTE_SPEED, duelSpeed = AppConstants::TWO_PLAYER_BASE_NOTE_SPEED;
    AppConstants::BASE_NOTE_SPEED = 2.f;
    AppConstants::TWO_PLAYER_BASE_NOTE_SPEED = 2.f;
    {
        ModeRun run(bench::DenseChart(groups, step), static_cast<float>(1.0 + groups * step + 5.0), mode);
        GunController* gun = mode == Mode::Shooting ? static_cast<ShottingGameController*>(run.battle)->Gun() : nullptr;
        if (mode == Mode::Shooting && !gun) state.counters["no_gun"] = 1;
        const int shotsBefore = gun ? gun->shotCount() : 0;
        for (int i = 0; i < 60 * 12; ++i) {
            run.ScriptedPlayers();
            run.Tick();
        }
        std::vector<double> micros;
        micros.reserve(1 << 16);
        long long frames = 0, allocations = 0, liveSum = 0, liveMin = 1 << 30;
        for (auto _ : state) {
            if (run.Over()) {
                state.SkipWithError("the song ended during the run");
                break;
            }
            run.ScriptedPlayers();
            AllocationCounter::Start();
            const auto begin = std::chrono::steady_clock::now();
            run.Tick();
            const auto end = std::chrono::steady_clock::now();
            allocations += AllocationCounter::Stop();
            const double us = std::chrono::duration<double, std::micro>(end - begin).count();
            state.SetIterationTime(us / 1e6);
            if (micros.size() < micros.capacity()) micros.push_back(us);
            const int live = run.LiveNotes();
            liveSum += live;
            liveMin = std::min<long long>(liveMin, live);
            ++frames;
        }
        if (frames > 0) {
            std::sort(micros.begin(), micros.end());
            state.counters["median_us"] = micros[micros.size() / 2];
            state.counters["p99_us"] = micros[micros.size() * 99 / 100];
            state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
            state.counters["live_notes_min"] = static_cast<double>(liveMin);
            state.counters["live_notes_avg"] = static_cast<double>(liveSum) / static_cast<double>(frames);
            if (gun) state.counters["shots"] = gun->shotCount() - shotsBefore;
        }
    }
    AppConstants::BASE_NOTE_SPEED = baseSpeed;
    AppConstants::TWO_PLAYER_BASE_NOTE_SPEED = duelSpeed;
}

// Both halves' notes are real: a chord every 0.05 s keeps some 350 on the two highways.
void DuelFrame(benchmark::State& state) { RunFrames(state, Mode::Duel, 3000, 0.05); }
// Every note rises to the upper line: a chord every 0.08 s keeps some 290 on it.
void UpwardFrame(benchmark::State& state) { RunFrames(state, Mode::Upward, 2400, 0.08); }
// Every note falls to the tap line; the gun shoots lane 1's as they meet the sight.
void ShootingFrame(benchmark::State& state) { RunFrames(state, Mode::Shooting, 2400, 0.08); }

}  // namespace

BENCHMARK(DuelFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(UpwardFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ShootingFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
