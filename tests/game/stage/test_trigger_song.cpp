// The built-in song whose stage plays sounds, clips and a dancer on its timed triggers, run
// through the battle scene from the built content: each timed trigger's effects show on the
// frame it fires (a sound through the sound service, the crowd signs played from their start,
// the dancer's clip), and nothing fires between them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/render/animation/Animator.h"
#include "game/battle/BattleTestSupport.h"
#include "game/music/triggers/AnimationClipTrigger.h"
#include "game/music/triggers/AnimationController.h"
#include "game/music/triggers/PlaySoundTrigger.h"

namespace bb::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSong = "den-pin-disco";

// What the stage file's timed triggers do, and when.
struct Fired {
    float time;
    bool sound;
    std::set<std::string> dancerClips;  // the clips the dancer may start
};
const std::vector<Fired> kTimeline = {
    {3.f, true, {"spin"}},
    {8.f, false, {"wave", "spin"}},
    {13.f, true, {"wave", "spin"}},
};

class TriggerSongTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        eng::Resources::SetRoot(fs::path(BEATBOUT_BIN_DIR) / ".." / "content");
    }
    void TearDown() override {
        GameController::notDie = false;
        BattleTest::TearDown();
    }
    void Start() {
        auto catalogue = std::make_shared<SongData>();
        auto song = std::make_shared<Song>(kSong, "den_pin_disco", "Den Pin Disco", "Test", true, false, true, false);
        song->week = song->authoredWeek = 2;
        song->weekId = "week2";
        catalogue->listSong.push_back(song);
        level = eng::GameObject::Create("LevelController")->AddComponent<LevelController>(catalogue);
        level->StartGame(GameMode::FreePlay, kSong);
        BattleScene::Register();
        GameController::notDie = true;  // nobody taps the notes
        battle = BattleScene::Build();
    }
};

TEST_F(TriggerSongTest, EachTimedTriggerPlaysItsSoundClipsAndDancerOnTime) {
    ASSERT_TRUE(fs::is_regular_file(fs::path(BEATBOUT_BIN_DIR) / ".." / "content" / "anims" / "disco-dancer.json"))
        << "build the content first";
    eng::LogCapture log;
    Start();
    ASSERT_TRUE(TickUntil([this] { return battle->mapData != nullptr; }, 600)) << "no stage";
    EXPECT_FALSE(log.Contains(eng::LogLevel::Warning, "Stage")) << "the stage file reads clean";

    const auto sounds = eng::FindObjectsOfType<PlaySoundTrigger>(true);
    const auto clips = eng::FindObjectsOfType<AnimationClipTrigger>(true);
    const auto dancers = eng::FindObjectsOfType<AnimationController>(true);
    ASSERT_EQ(sounds.size(), 1u);
    ASSERT_EQ(sounds[0]->listAudioClip.size(), 1u);
    ASSERT_EQ(clips.size(), 1u);
    ASSERT_EQ(clips[0]->animations.size(), 2u);
    ASSERT_EQ(dancers.size(), 1u);
    const std::shared_ptr<eng::AudioClip> ding = sounds[0]->listAudioClip[0];
    eng::Ref<eng::Animator> crowd = clips[0]->animations[0];
    eng::Ref<eng::Animator> dancer = dancers[0]->GetComponent<eng::Animator>();
    ASSERT_TRUE(crowd && dancer);

    // Effects seen per frame: the sound's one-shot starting in the mixer, the
    // crowd's clip starting over, the dancer leaving its stand.
    struct Seen {
        float time;
        std::string what;
    };
    std::vector<Seen> seen;
    bool dingWas = false;
    float crowdWas = crowd->GetCurrentStateInfo().normalizedTime;
    std::string dancerWas = dancer->CurrentStateName();
    const float end = kTimeline.back().time + 1.5f;
    const bool reached = TickUntil(
        [&] {
            const float now = MusicTime();
            const bool dingNow = eng::AudioMixer::Of(eng::World::Current()).oneShotCount(*ding) > 0;
            if (dingNow && !dingWas) seen.push_back({now, "sound"});
            dingWas = dingNow;
            const float crowdNow = crowd->GetCurrentStateInfo().normalizedTime;
            if (crowdNow < crowdWas) seen.push_back({now, "crowd"});
            crowdWas = crowdNow;
            const std::string dancerNow = dancer->CurrentStateName();
            if (dancerNow != dancerWas && dancerNow != "idle") seen.push_back({now, dancerNow});
            dancerWas = dancerNow;
            return now > end;
        },
        60 * 60);
    ASSERT_TRUE(reached) << "the song stopped at " << MusicTime() << " s";

    size_t at = 0;
    for (const Fired& f : kTimeline) {
        SCOPED_TRACE(f.time);
        // Everything a trigger does shows within two frames of its time.
        std::vector<std::string> here;
        while (at < seen.size() && std::fabs(seen[at].time - f.time) < 0.05f) here.push_back(seen[at++].what);
        ASSERT_FALSE(here.empty()) << "nothing happened at " << f.time << " s; next seen "
                                   << (at < seen.size() ? seen[at].what + " at " + std::to_string(seen[at].time) : "none");
        EXPECT_EQ(std::count(here.begin(), here.end(), "sound"), f.sound ? 1 : 0);
        EXPECT_EQ(std::count(here.begin(), here.end(), "crowd"), 1);
        int danced = 0;
        for (const std::string& what : here)
            if (f.dancerClips.count(what)) ++danced;
        EXPECT_EQ(danced, 1) << "the dancer plays one of its clips";
        EXPECT_EQ(here.size(), (f.sound ? 3u : 2u));
    }
    EXPECT_EQ(at, seen.size()) << "something fired outside the timeline: " << seen[at].what << " at " << seen[at].time;
}

}  // namespace
}  // namespace bb::test
