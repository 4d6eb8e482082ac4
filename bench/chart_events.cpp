// The battle's frame with a chart carrying 200,000 timed events against the same chart with
// none. During the measured frames events come due four times a second (names the stage has
// no action for, raised to the dispatcher all the same); the rest wait later in the chart. A
// frame should cost what comes due in it, not what waits: EventsOverNone reports the ratio of
// the two medians, measured one after the other in the same run (the aim is at most 1.1).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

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
#include "game/music/events/DataEventHandler.h"
#include "game/music/playback/MusicController.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"

namespace {

using namespace bb;

constexpr const char* kSongId = "bench-events";
constexpr int kWarmFrames = 60 * 3;
constexpr int kFrames = 60 * 40;
constexpr double kSongSeconds = 50.0;

// A chord of four notes every quarter second, player and opponent in turn.
std::string Chart() {
    std::string text = R"({"songName":"Bench","singer":"Bench","num_note":800,"bpm":120,"speed_offset":0,)"
                       R"("min_length":1,"max_length":4,"score_star_1":1,"score_star_2":2,"score_star_3":3,)"
                       R"("track_1":[{"start_time":0,"end_time":1,"speed":1,"offset_time":0,"notes":[)";
    for (int g = 0; g < 190; ++g) {
        const std::string t = std::to_string(1.0 + g * 0.25);
        if (g) text += ",";
        text += "[";
        for (int lane = 0; lane < 4; ++lane) {
            if (lane) text += ",";
            text += R"({"num":1,"note_id":)" + std::to_string(lane) + R"(,"mustHitSection":)" +
                    (g % 2 == 0 ? "true" : "false") + R"(,"length":0,"size_y":0.5,"start_time":)" + t +
                    R"(,"bpm":0,"notes":[{"note_id":)" + std::to_string(lane) + R"(,"start_time":)" + t +
                    R"(,"vol":1,"length":0,"sub_size_y":0}],"extra_notes":[]})";
        }
        text += "]";
    }
    return text + "]}]}";
}

// The event list: a zoom the stage reacts to at 0.5 s, markers four a second through the song,
// and the rest of `count` markers after it.
std::string EventList(int count) {
    std::string text = R"({"song": {"events": [[500, [["Add Camera Zoom", "0", "0.01"]]])";
    int written = 1;
    for (double t = 1.0; t < kSongSeconds && written < count; t += 0.25, ++written)
        text += ",[" + std::to_string(static_cast<long long>(t * 1000)) + R"(, [["Marker", "", ""]]])";
    for (long long ms = static_cast<long long>(kSongSeconds * 1000) + 10000; written < count; ms += 5, ++written)
        text += ",[" + std::to_string(ms) + R"(, [["Marker", "", ""]]])";
    return text + "]}}";
}

struct Frames {
    std::vector<double> micros;
    std::size_t read = 0;  // chart events the battle's handler holds
};

// Frame times in microseconds of a battle whose chart carries `events` events.
Frames MeasureFrames(int events) {
    const auto dir = std::filesystem::temp_directory_path() / ("beatbout-events-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Events");
    if (events > 0) std::ofstream(dir / "Events" / (std::string(kSongId) + "-v2.json")) << EventList(events);
    eng::Log::SetMinLevel(eng::LogLevel::Warning);
    eng::Screen::SetSize(720, 1280);
    eng::DataFolder::SetPath(dir);
    eng::PrefsStore store;
    eng::LocalAnalytics analytics;
    eng::Prefs::Use(&store);
    eng::Analytics::Use(&analytics);
    eng::Resources::Reset();
    eng::Resources::SetRoot(dir);
    WireGame();
    Frames out;
    std::vector<double>& micros = out.micros;
    {
        auto world = std::make_unique<eng::World>();
        const std::string chart = Chart();
        eng::Resources::RegisterBuiltIn<MapData>(std::string("maps/") + kSongId, [chart] {
            std::shared_ptr<MapData> stage = BattleScene::PlainStage();
            stage->noteDatas = {chart, chart, chart};
            const auto frames = static_cast<std::size_t>(std::llround(kSongSeconds * eng::kAudioSampleRate));
            stage->musicInst = eng::AudioClip::FromSamples(kSongId, std::vector<float>(frames * 2, 0.f), 2);
            return stage;
        });
        auto catalogue = std::make_shared<SongData>();
        catalogue->listSong.push_back(std::make_shared<Song>(kSongId, kSongId, kSongId, "Bench", true, false, true, false));
        auto* level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
        level->StartGame(GameMode::StoryMode, kSongId);
        BattleScene::Register();
        GameController* battle = BattleScene::Build();
        for (int i = 0; i < 20000 && !battle->IsMusicStarted(); ++i) world->Tick();
        for (int i = 0; i < kWarmFrames; ++i) world->Tick();
        if (DataEventHandler* data = DataEventHandler::ins.get())
            out.read = data->listNoteEventsData.size() + data->listNoteEventsDataV2.size();
        micros.reserve(kFrames);
        for (int i = 0; i < kFrames; ++i) {
            const auto begin = std::chrono::steady_clock::now();
            world->Tick();
            micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count());
        }
    }
    eng::Resources::Reset();
    eng::Analytics::Use(nullptr);
    eng::Prefs::Use(nullptr);
    eng::DataFolder::SetPath({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return out;
}

double Percentile(std::vector<double> v, int percent) {
    std::sort(v.begin(), v.end());
    return v[v.size() * static_cast<std::size_t>(percent) / 100];
}

void ChartEventsFrame(benchmark::State& state) {
    const int events = static_cast<int>(state.range(0));
    std::vector<double> micros;
    std::size_t read = 0;
    for (auto _ : state) {
        Frames run = MeasureFrames(events);
        micros = std::move(run.micros);
        read = run.read;
        double total = 0;
        for (double us : micros) total += us;
        state.SetIterationTime(total / 1e6 / static_cast<double>(micros.size()));
    }
    state.counters["events_read"] = static_cast<double>(read);
    state.counters["median_us"] = Percentile(micros, 50);
    state.counters["p99_us"] = Percentile(micros, 99);
}

void EventsOverNone(benchmark::State& state) {
    double none = 0, many = 0;
    for (auto _ : state) {
        none = Percentile(MeasureFrames(0).micros, 50);
        many = Percentile(MeasureFrames(200000).micros, 50);
        state.SetIterationTime((none + many) / 2e6);
    }
    state.counters["none_median_us"] = none;
    state.counters["events_median_us"] = many;
    state.counters["ratio"] = none > 0 ? many / none : 0.0;
}

}  // namespace

BENCHMARK(ChartEventsFrame)->Arg(0)->Arg(200000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(EventsOverNone)->UseManualTime()->Iterations(1)->Unit(benchmark::kMicrosecond);
