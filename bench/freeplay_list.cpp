// The free-play list over a catalogue of 10,000 songs, in the program's own list scene with the
// null drawing back end (every frame is built and submitted for drawing):
//   Keystroke   one character typed into the search box, or one Backspace, and the frame that
//               filters the catalogue and rebuilds the visible rows (aim: at most 2 ms)
//   TabSwitch   a tab of the strip chosen (all songs, then each week in turn) and its frame
//   Scrolling   the list scrolled a little every frame, rows rebound as they enter; heap
//               allocations per frame (aim: 0)
// BEATBOUT_ALLOC_SITES=N prints the N busiest call stacks of the scrolling frames' allocations.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/backend/NullRenderBackend.h"
#include "engine/render/backend/RenderSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/ui/UI.h"
#include "game/screens/freeplay/FreePlayController.h"
#include "game/screens/freeplay/FreePlayScene.h"
#include "game/screens/freeplay/FreePlayTabHeader.h"
#include "game/screens/freeplay/FreePlayTabHeaderController.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/ListSongController.h"
#include "game/state/catalogue/SongData.h"

namespace {

using bench::AllocationCounter;
using Clock = std::chrono::steady_clock;

// Songs are dealt to weeks by index modulo kWeeks, so each week gets exactly 1,250 of the 10,000.
constexpr int kSongs = 10000;
constexpr int kWeeks = 8;

// Builds the songs from their index alone, so every run gets the same catalogue. Song 35 takes
// word 3, then word 35 / 16 = 2, and becomes "Hạ Mùa 35", with singer (35 / 7) % 8 = 5, "Volt
// Luơn", and week 3. The trailing index keeps names unique although the word pairs repeat every
// 256 songs.
std::shared_ptr<bb::SongData> BigCatalogue() {
    static const char* const kWords[] = {"Biển", "Gió", "Mùa", "Hạ", "Đêm", "Xanh", "Sông", "Nắng", "Mưa", "Phố",
                                         "Trăng", "Lúa", "Đồi", "Mây", "Sao", "Thu"};
    static const char* const kSingers[] = {"Dưa Leo", "Tí Nhịp", "Quạt Máy", "Gió Lào", "Hủ Tiếu", "Volt Luơn",
                                           "Coach Pim", "Bibi"};
    auto data = std::make_shared<bb::SongData>();
    for (int i = 0; i < kSongs; ++i) {
        // The literals 16 here and 8 for the singers must match the table lengths: a shorter table
        // would be read past its end.
        const std::string name = std::string(kWords[i % 16]) + " " + kWords[(i / 16) % 16] + " " + std::to_string(i);
        auto song = std::make_shared<bb::Song>("song-" + std::to_string(i), "f" + std::to_string(i), name,
                                               kSingers[(i / 7) % 8], i % 3 == 0, false, true, true);
        song->week = song->authoredWeek = i % kWeeks;
        song->weekId = "week" + std::to_string(song->week);
        song->opCharacterIcon = "icons/op-ti-nhip";
        data->listSong.push_back(song);
    }
    return data;
}

// Owns the world and the process-wide settings one benchmark needs, so only one may be alive at a
// time. The scene builder captures this, so the object has to stay where it was constructed.
class ListScene {
public:
    ListScene() {
        eng::Log::SetMinLevel(eng::LogLevel::Error);
        bb::AppConstants::ResetToDefaults();
        // The global preferences now point at a member of this object; the destructor detaches
        // them before that member dies.
        eng::Prefs::Use(&prefs_);
        eng::Resources::Reset();
        eng::Resources::SetRoot(BEATBOUT_CONTENT_DIR);
        eng::Screen::SetSize(720, 1280);
        world_ = std::make_unique<eng::World>();
        world_->GetSystem<eng::RenderSystem>().SetBackend(std::make_unique<eng::NullRenderBackend>());
        level_ = eng::GameObject::Create("LevelController")->AddComponent<bb::LevelController>(BigCatalogue());
        // The controller holding the catalogue is created before the scene is loaded, so it has to
        // survive the load.
        eng::DontDestroyOnLoad(level_->gameObject());
        const std::string scene = bb::SceneController::SCENE_LEVEL_SELECT;
        // controller_ is filled in when the builder runs, not here. The scene name is captured by
        // value because the local string ends with the constructor.
        world_->RegisterScene(scene, [this, scene] { controller_ = bb::FreePlayScene::Build(scene); });
        world_->LoadScene(scene);
        world_->RunFrames(5);
        // front() needs a non-empty result, so the built scene must hold at least one input field
        // and one recycling list.
        field_ = eng::FindObjectsOfType<eng::InputField>().front();
        list_ = eng::FindObjectsOfType<eng::RecyclingListView>().front();
        // Injected text and Backspace reach the search box only while it has the focus.
        field_->ActivateInputField();
        world_->RunFrames(2);
    }
    // The world goes first, while the preferences and resources its objects may use are still in
    // place. The song list is static and would otherwise carry over into the next benchmark's
    // scene.
    ~ListScene() {
        world_->Shutdown();
        world_.reset();
        bb::ListSongController::listAllSongs.clear();
        eng::Resources::Reset();
        eng::Prefs::Use(nullptr);
        eng::Screen::SetSize(1280, 720);
    }

    eng::World& world() { return *world_; }
    eng::InputField& field() { return *field_; }
    eng::RecyclingListView& list() { return *list_; }
    bb::FreePlayController& controller() { return *controller_; }

private:
    eng::PrefsStore prefs_;
    std::unique_ptr<eng::World> world_;
    eng::Ref<bb::LevelController> level_;
    eng::Ref<bb::FreePlayController> controller_;
    eng::Ref<eng::InputField> field_;
    eng::Ref<eng::RecyclingListView> list_;
};

double Micros(Clock::time_point from) {
    return std::chrono::duration<double, std::micro>(Clock::now() - from).count();
}

// Sorts the caller's samples in place, so their time order is lost. With no samples no counter is
// set. Indexes round down: 240 samples give p99 at index 237, while 60 give index 59, the last
// one, so p99_us equals max_us there.
void Report(benchmark::State& state, std::vector<double>& micros) {
    std::sort(micros.begin(), micros.end());
    if (micros.empty()) return;
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

void Keystroke(benchmark::State& state) {
    ListScene scene;
    // Typed in, then taken out again key by key: narrowing and widening searches both count.
    const std::string query[] = {"m", "u", "a", " ", "h", "a"};
    int step = 0;
    std::vector<double> micros;
    for (auto _ : state) {
        // Phases 0 to 5 type the six characters and 6 to 11 remove them, so a cycle ends with the
        // text it began with.
        const int phase = step % 12;
        const auto start = Clock::now();
        if (phase < 6)
            eng::Input::InjectText(query[phase]);
        else
            eng::Input::InjectKey(SDLK_BACKSPACE, true);
        scene.world().Tick();
        const double us = Micros(start);
        // The key is released in a frame of its own, after the time was taken, so the next
        // Backspace is a fresh press and the release isn't measured.
        if (phase >= 6) {
            eng::Input::InjectKey(SDLK_BACKSPACE, false);
            scene.world().Tick();
        }
        micros.push_back(us);
        state.SetIterationTime(us / 1e6);
        ++step;
    }
    // Read after the loop: 240 iterations are twenty full cycles, so this counts the rows after
    // the last Backspace, not those of a narrowed search.
    state.counters["rows"] = static_cast<double>(scene.list().count());
    Report(state, micros);
}

void TabSwitch(benchmark::State& state) {
    ListScene scene;
    scene.field().setText("");
    scene.world().RunFrames(2);
    auto* strip = eng::FindObjectsOfType<bb::FreePlayTabHeaderController>().front();
    std::vector<bb::FreePlayTabHeader*> tabs;
    // The cast is unchecked, so every tab in the strip must be a FreePlayTabHeader.
    for (auto& tab : strip->tabs) tabs.push_back(static_cast<bb::FreePlayTabHeader*>(tab.get()));
    std::size_t next = 0;
    std::vector<double> micros;
    for (auto _ : state) {
        bb::FreePlayTabHeader* tab = tabs[next++ % tabs.size()];
        const auto start = Clock::now();
        // Invokes the click handler directly, so pointer input and hit testing are not part of the
        // time.
        tab->onClick.Invoke();
        scene.world().Tick();
        const double us = Micros(start);
        micros.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    Report(state, micros);
}

void Scrolling(benchmark::State& state) {
    ListScene scene;
    scene.field().setText("");
    scene.world().RunFrames(2);
    eng::ScrollRect& scroll = scene.list().scrollRect();
    // A first pass over the distance so every row's texts and icons have been drawn once.
    float position = 1.f;
    // 600 steps cover 0.012 of the scroll range, from 1 down to about 0.988.
    const float step = 0.00002f;
    for (int i = 0; i < 600; ++i) {
        position -= step;
        scroll.setVerticalNormalizedPosition(position);
        scene.world().Tick();
    }
    // Back to the start, so the measured frames retrace the warmed distance.
    position = 1.f;
    scroll.setVerticalNormalizedPosition(position);
    scene.world().RunFrames(2);
    std::vector<double> micros;
    long long allocations = 0;
    long long allocatingFrames = 0;
    int frames = 0;
    for (auto _ : state) {
        position -= step;
        const auto start = Clock::now();
        AllocationCounter::Start();
        scroll.setVerticalNormalizedPosition(position);
        scene.world().Tick();
        // Counting stops before the sample is stored, so growth of micros is not charged to the
        // frame.
        const long long n = AllocationCounter::Stop();
        const double us = Micros(start);
        allocations += n;
        allocatingFrames += n > 0 ? 1 : 0;
        ++frames;
        micros.push_back(us);
        state.SetIterationTime(us / 1e6);
    }
    AllocationCounter::PrintSites("Scrolling", frames);
    state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0.0;
    // Tells bursts from steady allocation: 600 allocations in a single frame also average 1 per
    // frame, but show as 1 here.
    state.counters["allocating_frames"] = static_cast<double>(allocatingFrames);
    Report(state, micros);
}

}  // namespace

BENCHMARK(Keystroke)->UseManualTime()->Iterations(240)->Unit(benchmark::kMicrosecond);
BENCHMARK(TabSwitch)->UseManualTime()->Iterations(60)->Unit(benchmark::kMicrosecond);
// The iteration count matches the 600 warm-up steps in Scrolling; a higher one would run on into
// rows not drawn before.
BENCHMARK(Scrolling)->UseManualTime()->Iterations(600)->Unit(benchmark::kMicrosecond);
