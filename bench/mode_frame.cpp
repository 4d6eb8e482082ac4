// The modes' battle frames on the virtual clock: the two-player duel (both halves' notes real,
// both players scripted), the notes-upward mode and the shooting mode (one finger held still,
// the built-in gun firing at every note of its lane), each with a dense chart that keeps well
// over 200 notes on the highway. Each iteration is one whole frame of the world in the mode's
// own scene. Reported per frame: the median and 99th percentile time, the live notes, and the
// heap allocations (0 is the aim in steady play).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "DenseChart.h"
#include "SongRun.h"
#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/highway/BoxBase.h"
#include "game/modes/duel/TwoDuelerGameController.h"
#include "game/modes/duel/TwoDuelerScene.h"
#include "game/modes/shooting/GunController.h"
#include "game/modes/shooting/ShottingGameController.h"
#include "game/modes/shooting/ShottingScene.h"
#include "game/modes/upward/DTUGameController.h"
#include "game/modes/upward/DTUScene.h"
#include "game/state/common/AppConstants.h"

namespace {

using namespace bb;

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kSongId = "bench-mode-song";

enum class Mode { Duel, Upward, Shooting };

// One song in a mode's scene in a fresh world; the shooting mode's guns come from the built
// content beside the program.
class ModeRun : public bench::SongRun {
public:
    ModeRun(const std::string& chart, float seconds, Mode mode)
        : SongRun(kSongId, chart, seconds, "beatbout-mode-bench", true), duel_(mode == Mode::Duel), mode_(mode) {
        if (mode == Mode::Upward) level()->gameNoteDirection = NoteDirection::DOWN_TO_UP;
        level()->StartGame(mode == Mode::Shooting ? GameMode::FreePlayShottingGame : GameMode::FreePlay, kSongId);
        level()->isModeTwoDueler = duel_;
        Begin(duel_                 ? static_cast<GameController*>(TwoDuelerScene::Build())
              : mode == Mode::Upward ? static_cast<GameController*>(DTUScene::Build())
                                     : static_cast<GameController*>(ShottingScene::Build()));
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

private:
    glm::vec2 LanePoint(int lane, bool upper) const {
        const float x = battle->GetDefaultBoxPos(upper)[static_cast<std::size_t>(lane)]->transform().position().x;
        const glm::vec3 p = battle->mainCamera->WorldToScreenPoint({x, battle->PerfectLineY(upper), 0.f});
        return {p.x, p.y};
    }

    bool duel_ = false;
    Mode mode_ = Mode::Duel;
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
        const long long frames = bench::MeasureFrames(state, run, [&run] { run.ScriptedPlayers(); });
        if (frames > 0 && gun) state.counters["shots"] = gun->shotCount() - shotsBefore;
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
