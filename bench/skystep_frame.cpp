// The ball mode's frame on the virtual clock, logic and physics: the ball rolling and hopping
// over a chart of a player's note every 0.25 s (the opponent singing its own in between), steered
// by a dragged finger onto every platform, in the mode's own scene. Each iteration is one whole
// frame of the world (drawing on the null back end). Reported per frame: the median and 99th
// percentile time, the heap allocations (0 is the aim in steady play) and the landings so far.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "AllocationCounter.h"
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

using bench::AllocationCounter;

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
    BallRun(int notes, double step) {
        dir_ = std::filesystem::temp_directory_path() / ("beatbout-sky-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / (std::string(kSongId) + ".json")) << BallChart(notes, step);
        const float seconds = static_cast<float>(1.0 + notes * step / 2.0 + 5.0);
        eng::Log::SetMinLevel(eng::LogLevel::Warning);
        eng::Screen::SetSize(720, 1280);
        eng::DataFolder::SetPath(dir_);
        eng::Prefs::Use(&store_);
        eng::Analytics::Use(&analytics_);
        eng::Resources::Reset();
        eng::Resources::SetRoot(dir_);
        WireGame();
        world_ = std::make_unique<eng::World>();
        eng::Resources::RegisterBuiltIn<MapData>(std::string("maps/") + kSongId, [seconds] {
            std::shared_ptr<MapData> stage = BattleScene::PlainStage();
            const auto frames = static_cast<std::size_t>(std::llround(seconds * eng::kAudioSampleRate));
            const std::vector<float> silence(frames * 2, 0.f);
            stage->musicInst = eng::AudioClip::FromSamples(kSongId, silence, 2);
            return stage;
        });
        auto catalogue = std::make_shared<SongData>();
        catalogue->listSong.push_back(std::make_shared<Song>(kSongId, kSongId, kSongId, "Bench", true, false, true, false));
        auto* level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
        level->StartGame(GameMode::SkyStepFreePlay, kSongId);
        game = SkyStepScene::Build();
        for (int i = 0; i < 20000 && !(game->player && game->player->isMoving); ++i) world_->Tick();
    }
    ~BallRun() {
        game = nullptr;
        world_.reset();
        eng::Resources::Reset();
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    void Tick() { world_->Tick(); }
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
    std::filesystem::path dir_;
    eng::PrefsStore store_;
    eng::LocalAnalytics analytics_;
    std::unique_ptr<eng::World> world_;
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
    std::vector<double> micros;
    micros.reserve(1 << 16);
    long long frames = 0, allocations = 0;
    for (auto _ : state) {
        if (run.Over()) {
            state.SkipWithError("the ball stopped during the run");
            break;
        }
        run.Steer();
        AllocationCounter::Start();
        const auto begin = std::chrono::steady_clock::now();
        run.Tick();
        const auto end = std::chrono::steady_clock::now();
        allocations += AllocationCounter::Stop();
        const double us = std::chrono::duration<double, std::micro>(end - begin).count();
        state.SetIterationTime(us / 1e6);
        if (micros.size() < micros.capacity()) micros.push_back(us);
        ++frames;
    }
    if (frames > 0) {
        std::sort(micros.begin(), micros.end());
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
        state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
        state.counters["landed"] = run.game->player->landedCount;
        state.counters["missed"] = run.game->player->missedCount;
    }
}

}  // namespace

BENCHMARK(BallFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
