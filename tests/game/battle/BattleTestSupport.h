#pragma once
// A battle scene on the virtual clock: a fresh world, an in-memory key-value store, a private
// data folder, the chart fixtures as content, a catalogue of the fixture songs, and stages made
// in code that carry a silent instrumental of the song's length. Input is scripted: touches
// (or lane keys) go in at the frame whose music time is nearest to the moment asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioTestFiles.h"
#include "engine/core/Core.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Resources.h"
#include "engine/core/scene/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/camera/Camera.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestDir.h"
#include "game/GameWiring.h"
#include "game/battle/flow/BattleScene.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/stage/content/MapData.h"
#include "game/progression/MatchRecorder.h"
#include "game/music/playback/ISongClockSource.h"
#include "game/music/playback/MusicController.h"
#include "game/progression/GameActivityCenter.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"

namespace bb::test {

inline constexpr double kFrame = 1.0 / 60.0;
// When a note meets the perfect line, in music time.
inline float LineTime(float noteStart) {
    return noteStart + AppConstants::MUSIC_TIME_OFFSET + AppConstants::NOTE_TIME_OFFSET;
}

struct FixtureSong {
    const char* id;
    float seconds;  // length of its music
};

// The fixture charts, in catalogue (and play) order.
inline constexpr FixtureSong kSongs[] = {
    {"battle-basic", 10.f},
    {"battle-dense", 11.f},
    {"battle-nobpm", 5.f},
    {"battle-edges", 5.f},
    {"battle-spawn", 11.f},
};

// One player note of a chart, as a script sees it.
struct ScriptNote {
    int lane = 0;
    float start = 0.f;
    float length = 0.f;  // seconds; a hold is kept down until its end
};

class BattleTest : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        AppConstants::ResetToDefaults();
        eng::Screen::SetSize(720, 1280);
        eng::DataFolder::SetPath(Dir());
        eng::Prefs::Use(&store_);
        // A returning player: the scene's hub ran the one-time unlock set-up in an earlier
        // session, so the songs a test locks or unlocks stay as it left them.
        eng::Prefs::SetInt(GameStatic::SETUP_SONG_DATA_VERSION_KEY, AppConstants::SONG_LIST_SETUP_VERSION);
        eng::Analytics::Use(&analytics_);
        eng::Random::Default().Seed(11);
        eng::Resources::Reset();
        eng::Resources::SetRoot(BEATBOUT_TEST_FIXTURES "/fixtures");
        WireGame();
        world_ = std::make_unique<eng::World>();
        for (const FixtureSong& song : kSongs) {
            const float seconds = song.seconds;
            eng::Resources::RegisterBuiltIn<MapData>(std::string("maps/") + song.id, [seconds, id = song.id] {
                std::shared_ptr<MapData> stage = BattleScene::PlainStage();
                stage->path = std::string("maps/") + id;
                stage->musicInst = eng::test::ConstantClip(
                    static_cast<std::int64_t>(std::llround(seconds * eng::kAudioSampleRate)), 0.f, id);
                return stage;
            });
        }
    }

    void TearDown() override {
        world_.reset();
        eng::Input::ClearLaneKeyPoints();
        eng::Resources::Reset();
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        AppConstants::ResetToDefaults();
        StorageTestDir::TearDown();
    }

    // The level state on `songId` in `mode`, then the battle scene built around it.
    // `asFirstSong` puts the song at the head of the ordered list (which cannot be lost).
    GameController* StartSong(const std::string& songId, GameMode mode = GameMode::StoryMode,
                              bool asFirstSong = false) {
        auto catalogue = std::make_shared<SongData>();
        for (const FixtureSong& s : kSongs) {
            auto song = std::make_shared<Song>(s.id, s.id, s.id, "Test", true, false, true, false);
            song->week = song->authoredWeek = 1;
            if (asFirstSong && songId == s.id)
                catalogue->listSong.insert(catalogue->listSong.begin(), song);
            else
                catalogue->listSong.push_back(song);
        }
        level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
        level->StartGame(mode, songId);
        BattleScene::Register();  // the result panels preload the next play of it
        battle = BattleScene::Build();
        return battle;
    }

    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) world_->Tick();
    }
    // One frame of `seconds` of real time.
    void TickBy(double seconds) { world_->Tick(seconds); }

    // Ticks until `done`; false when the frames run out first.
    bool TickUntil(const std::function<bool()>& done, int maxFrames = 20000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            world_->Tick();
        }
        return done();
    }

    float MusicTime() const { return battle->musicController->GetCurrentTimePlay(); }

    // Runs until the music has been started by the play routine.
    void RunToMusicStart() {
        ASSERT_TRUE(TickUntil([this] { return battle->IsMusicStarted(); })) << "the music never started";
    }

    // The screen point of a lane's receptor.
    glm::vec2 LanePoint(int lane) const {
        const auto& receptor = battle->listTouchEffect.at(static_cast<std::size_t>(lane));
        const glm::vec3 p = battle->mainCamera->WorldToScreenPoint(receptor->transform().position());
        return {p.x, p.y};
    }

    // What happens at one music time: fingers going down and coming up.
    struct Step {
        float at = 0.f;
        int lane = 0;
        bool down = true;
    };

    // Plays the steps with touches (finger id = lane) or the lane keys, each in the frame whose
    // music time is nearest to it, until `until` holds; `onFrame` runs before every frame.
    void Play(std::vector<Step> steps, bool useKeys, const std::function<bool()>& until,
              const std::function<void()>& onFrame = nullptr, int maxFrames = 20000) {
        std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
        static constexpr SDL_Keycode kKeys[] = {SDLK_d, SDLK_f, SDLK_j, SDLK_k};
        std::size_t next = 0;
        for (int frame = 0; frame < maxFrames && !until(); ++frame) {
            if (onFrame) onFrame();
            // The music moves on by one frame during the next tick; events given now reach it.
            const float nextTime = MusicTime() + static_cast<float>(kFrame);
            while (next < steps.size() && battle->isPlaying() && battle->IsMusicStarted() &&
                   steps[next].at <= nextTime + static_cast<float>(kFrame) / 2.f) {
                const Step& s = steps[next++];
                if (useKeys)
                    eng::Input::InjectKey(kKeys[s.lane], s.down);
                else
                    eng::Input::InjectTouch(s.lane, s.down ? eng::TouchPhase::Began : eng::TouchPhase::Ended,
                                            LanePoint(s.lane));
            }
            world_->Tick();
        }
    }

    // A touch on every note at the moment it meets the line, held to the end of a hold.
    static std::vector<Step> ExactSteps(const std::vector<ScriptNote>& notes, float offset = 0.f) {
        std::vector<Step> steps;
        for (const ScriptNote& n : notes) {
            const float down = LineTime(n.start) + offset;
            steps.push_back({down, n.lane, true});
            const float up = n.length > 0.f ? LineTime(n.start + n.length) + 0.1f : down + 2.f * static_cast<float>(kFrame);
            steps.push_back({up, n.lane, false});
        }
        return steps;
    }

    // Every note object the highway has in use.
    std::vector<BoxBase*> LiveNotes() const {
        std::vector<BoxBase*> out;
        battle->ForEachNoteObjectInUse([&out](eng::GameObject* o) {
            if (BoxBase* b = o->GetComponent<BoxBase>()) out.push_back(b);
        });
        return out;
    }

    bool SongOver() const {
        return battle->gameState == GameState::PRE_GAME_OVER || battle->gameState == GameState::GAME_OVER;
    }

    template <class T> std::shared_ptr<T> PendingActivity() const {
        GameActivityCenter* bus = GameActivityCenter::Instance.get();
        if (!bus) return nullptr;
        for (const auto& a : bus->PendingActivities())
            if (auto t = std::dynamic_pointer_cast<T>(a)) return t;
        return nullptr;
    }

    LevelController* level = nullptr;
    GameController* battle = nullptr;

private:
    eng::PrefsStore store_;
    eng::LocalAnalytics analytics_;
    std::unique_ptr<eng::World> world_;
};

// The player notes of battle-basic; the first is spawned while the highway runs in before the
// music starts.
inline const std::vector<ScriptNote> kBasicPlayerNotes = {
    {2, 0.5f}, {0, 1.0f}, {1, 2.5f}, {2, 2.5f}, {3, 3.5f, 0.8f}, {2, 6.0f}, {0, 6.5f}, {0, 7.0f}, {1, 7.0f}, {3, 7.0f}, {1, 8.0f},
};

}  // namespace bb::test
