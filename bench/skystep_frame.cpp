// The ball mode's frame on the virtual clock, logic and physics: the ball rolling and hopping
// over a chart of a player's note every 0.25 s (the opponent singing its own in between), steered
// by a dragged finger onto every platform, in the mode's own scene. Each iteration is one whole
// frame of the world (drawing on the null back end). Reported per frame: the median and 99th
// percentile time, the heap allocations (0 is the aim in steady play) and the landings so far.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "SongRun.h"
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
#include "game/battle/stage/content/MapData.h"
#include "game/modes/skystep/SkyStepScene.h"
#include "game/modes/skystep/ball/Player.h"
#include "game/modes/skystep/flow/SkyStepGameController.h"
#include "game/music/playback/MusicController.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"


namespace {

using namespace bb;

constexpr const char* kSongId = "bench-sky-song";
constexpr float kGroundY = -0.3f;

std::string BallChart(int notes, double step) {
    std::string groups;
    for (int i = 0; i < notes; ++i) {
        const bool player = i % 2 == 0;
        if (i) groups += ",";
        groups += R"([{"note_id":)" + std::to_string(i % 4) + R"(,"start_time":)" + std::to_string(1.0 + i * step / 2.0) +
                  R"(,"length":0,"mustHitSection":)" + (player ? "true" : "false") + R"(,"notes":[{}],"extra_notes":[]}])";
    }
    return R"({"bpm":120,"track_1":[{"notes":[)" + groups + "]}]}";
}

class BallRun {
public:
    BallRun(int notes, double step) : bench_("beatbout-sky-bench", false) {
        std::ofstream(bench_.dir() / (std::string(kSongId) + ".json")) << BallChart(notes, step);
        const float seconds = static_cast<float>(1.0 + notes * step / 2.0 + 5.0);
        // No chart on the stage: the ball mode reads the one written above.
        bench::BenchWorld::OneSongOnAPlainStage(kSongId, "", seconds)->StartGame(GameMode::SkyStepFreePlay, kSongId);
        game = SkyStepScene::Build();
        for (int i = 0; i < 20000 && !(game->player && game->player->isMoving); ++i) Tick();
    }
    ~BallRun() { game = nullptr; }

    void Tick() { bench_.world().Tick(); }
    bool Over() const { return !game->player->isMoving; }

    // A finger on the road, moved so the ball aims at the platform it hops to.
    void Steer() {
        Player& ball = *game->player;
        eng::Camera* camera = ball.mainCamera.get();
        if (!camera) return;
        const float ahead = ball.transform().position().z + 6.f;
        const float aim = ball.toPlatform ? ball.toPlatform->position().x : 0.f;
        const glm::vec3 ground{down_ ? ball.pressPoint.x + aim / ball.sensitivity : 0.f, kGroundY, ahead};
        const glm::vec3 screen = camera->WorldToScreenPoint(ground);
        eng::Input::InjectTouch(1, down_ ? eng::TouchPhase::Moved : eng::TouchPhase::Began, {screen.x, screen.y});
        down_ = true;
    }

    SkyStepGameController* game = nullptr;

private:
    bench::BenchWorld bench_;
    bool down_ = false;
};

void BallFrame(benchmark::State& state) {
    BallRun run(2400, 0.25);
    if (!run.game->player->isMoving) {
        state.SkipWithError("the ball never started");
        return;
    }
    for (int i = 0; i < 60 * 5; ++i) {
        run.Steer();
        run.Tick();
    }
    const long long frames = bench::MeasureFrameLoop(
        state, "BallFrame", "the ball stopped during the run", [&run] { return run.Over(); }, [&run] { run.Steer(); },
        [&run] { run.Tick(); }, [] {});
    if (frames > 0) {
        state.counters["landed"] = run.game->player->landedCount;
        state.counters["missed"] = run.game->player->missedCount;
    }
}

}  // namespace

BENCHMARK(BallFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
