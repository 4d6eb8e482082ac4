// The battle's frame on the virtual clock: a dense chart keeps well over 200 notes on the
// highway (over 860 in the crowded case) while notes spawn, move, play themselves or are hit by
// a scripted player, and miss.
// Each benchmark iteration is one whole frame of the world (input, audio mixing, the battle,
// its notes, routines). Reported per frame: the median and 99th percentile time, the live
// notes, and the heap allocations counted by the replaced global operator new (0 is the aim in
// steady play). WholeSongHeadless plays a whole song headless and reports, and prints, how
// many times faster than real time it ran.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "DenseChart.h"
#include "SongRun.h"
#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "game/battle/flow/BattleScene.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/highway/BoxBase.h"
#include "game/state/common/AppConstants.h"

namespace {

using namespace bb;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kSongId = "bench-song";

// One story battle of the song in a fresh world.
class BattleRun : public bench::SongRun {
public:
    BattleRun(const std::string& chart, float seconds) : SongRun(kSongId, chart, seconds, "beatbout-bench") {
        level()->StartGame(GameMode::StoryMode, kSongId);
        BattleScene::Register();
        Begin(BattleScene::Build());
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

private:
    glm::vec2 LanePoint(int lane) const {
        const auto& receptor = battle->listTouchEffect[static_cast<std::size_t>(lane)];
        const glm::vec3 p = battle->mainCamera->WorldToScreenPoint(receptor->transform().position());
        return {p.x, p.y};
    }

    bool down_[4] = {false, false, false, false};
};

// Frames of a dense song: notes live ~5 s at 2 units per second, a chord every `step` seconds
// (0.08 s keeps ~290 notes on the highway, 0.024 s ~880).
void RunFrames(benchmark::State& state, bool withPlayer, int groups = 2400, double step = 0.08) {
    const float baseSpeed = AppConstants::BASE_NOTE_SPEED;
    AppConstants::BASE_NOTE_SPEED = 2.f;
    BattleRun run(bench::DenseChart(groups, step), static_cast<float>(1.0 + groups * step + 5.0));
    bench::MeasureFrames(state, run, [&run, withPlayer] {
        if (withPlayer) run.ScriptedPlayer();
    });
    AppConstants::BASE_NOTE_SPEED = baseSpeed;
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
