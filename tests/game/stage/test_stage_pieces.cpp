// Stage pieces from the stage file: animations before and after the song, the game-over
// animation, the video card, beat pictures and the start/end music, each from its own key,
// and the fallbacks for values that cannot be used.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/scene/World.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/sdk/platform/VideoPlayer.h"
#include "game/battle/stage/setup/BeatPulse.h"
#include "game/battle/stage/content/MapData.h"
#include "game/music/playback/BPMTick.h"

namespace bb::test {
namespace {

// Builds stages from fragments of stage-file JSON and checks the animations, video cards, beat
// pictures and music that the keys produce. Most cases sit in tables: the fixture's Build makes a
// MapData from a key, a small function inspects it, and warnings_ shows what was logged. Good
// entries must load silently, and bad ones must drop out or take a default with a log line while
// the stage itself survives. Further tests check that copies of a stage do not share pieces, and
// drive a beat picture through the world's clock.
class StagePieces : public StageKeysTest {};

// Has an animator but no video, and kCard below has a video but no animator. That lets the same
// two entries serve as good values for one key and as unusable ones for another.
constexpr const char* kCheer = R"({"image": "stages/sample-stage", "animator": "anims/sample-cheer", "order": 7})";
constexpr const char* kCard = R"({"video": {"length": 3, "image": "stages/sample-stage"}, "position": [0.5, 1]})";

// Gives the length of the first clip, or -1 when there is no animator or it has no clips. A clip
// cannot last -1 seconds, so a missing piece shows up as a failed comparison, not a null access.
float AnimatorSeconds(const eng::GameObject& o) {
    auto* animator = o.GetComponent<eng::Animator>();
    if (!animator || animator->clips().empty()) return -1.f;
    return animator->clips().front().length;
}

// Returns -1 without a player, for the same reason as above.
double VideoSeconds(const eng::GameObject& o) {
    auto* video = o.GetComponent<eng::VideoPlayer>();
    return video ? video->length() : -1.0;
}

// One key and its check. The check returns nothing because gtest's ASSERT macros can be used only
// in void functions; a failed one leaves the check, not the whole test.
struct KeyCase {
    const char* name;
    std::string keys;
    std::function<void(const MapData&)> check;
};

TEST_F(StagePieces, EachKeyFillsItsField) {
    // The fragments are joined to kCheer and kCard through std::string, because two C string
    // pointers cannot be added.
    const std::vector<KeyCase> cases = {
        {"start music", R"("backgroundMusicStart": "MusicData/sample-intro")",
         [](const MapData& m) {
             EXPECT_TRUE(m.backgroundMusicStart);
             EXPECT_FALSE(m.backgroundMusicEnd);
         }},
        {"end music", R"("backgroundMusicEnd": "MusicData/sample-outro")",
         [](const MapData& m) {
             EXPECT_TRUE(m.backgroundMusicEnd);
             EXPECT_FALSE(m.backgroundMusicStart);
         }},
        {"start animation plays its clip, hidden until then", std::string(R"("listStartAnimation": [)") + kCheer + "]",
         [](const MapData& m) {
             // The size is asserted, not just expected, because the next line indexes the list.
             ASSERT_EQ(m.listStartAnimation.size(), 1u);
             const eng::GameObject& o = *m.listStartAnimation[0];
             EXPECT_FLOAT_EQ(AnimatorSeconds(o), 0.5f);  // two frames at 4 a second
             EXPECT_FALSE(o.activeSelf());
             EXPECT_EQ(o.GetComponent<eng::SpriteRenderer>()->sortingOrder, 7);
             EXPECT_TRUE(m.listEndAnimation.empty() && m.listLoseAnimation.empty());
         }},
        {"end animation shows a video card on its own picture", std::string(R"("listEndAnimation": [)") + kCard + "]",
         [](const MapData& m) {
             ASSERT_EQ(m.listEndAnimation.size(), 1u);
             const eng::GameObject& o = *m.listEndAnimation[0];
             EXPECT_DOUBLE_EQ(VideoSeconds(o), 3.0);
             auto* video = o.GetComponent<eng::VideoPlayer>();
             EXPECT_FALSE(video->playOnAwake);
             // The video draws onto the sprite renderer of its own object, so the card's picture
             // and the video share one place on the stage.
             EXPECT_EQ(video->targetRenderer.get(), o.GetComponent<eng::SpriteRenderer>());
             // The file gives two numbers for a position, and z is filled in as 0.
             EXPECT_EQ(o.transform().localPosition(), glm::vec3(0.5f, 1.f, 0.f));
             EXPECT_FALSE(o.activeSelf());
         }},
        {"lose animations keep their order", std::string(R"("listLoseAnimation": [)") + kCard + ", " + kCheer + "]",
         [](const MapData& m) {
             ASSERT_EQ(m.listLoseAnimation.size(), 2u);
             EXPECT_DOUBLE_EQ(VideoSeconds(*m.listLoseAnimation[0]), 3.0);
             // The card was listed first and the cheer second, and their different kinds and
             // lengths, 3 s and 0.5 s, tell them apart.
             EXPECT_FLOAT_EQ(AnimatorSeconds(*m.listLoseAnimation[1]), 0.5f);
         }},
        {"own game-over animation", std::string(R"("animCustomGameOver": )") + kCheer,
         [](const MapData& m) {
             ASSERT_TRUE(m.animCustomGameOver);
             EXPECT_FALSE(m.animCustomGameOver->gameObject()->activeSelf());
             EXPECT_FLOAT_EQ(AnimatorSeconds(*m.animCustomGameOver->gameObject()), 0.5f);
         }},
        {"video card behind the song, shown but not playing", std::string(R"("videoPlayer": )") + kCard,
         [](const MapData& m) {
             ASSERT_TRUE(m.videoPlayer);
             EXPECT_DOUBLE_EQ(m.videoPlayer->length(), 3.0);
             // Unlike the start, end and game-over pieces, this card is active from the beginning,
             // so its picture shows while the video waits.
             EXPECT_TRUE(m.videoPlayer->gameObject()->activeSelf());
             EXPECT_FALSE(m.videoPlayer->isPlaying());
         }},
        {"beat pictures", R"("listTick": [{"image": "stages/sample-stage", "scale": [2, 2], "pulse": 0.25}])",
         [](const MapData& m) {
             ASSERT_EQ(m.listTick.size(), 1u);
             auto* pulse = m.listTick[0]->GetComponent<BeatPulse>();
             ASSERT_TRUE(pulse);
             EXPECT_FLOAT_EQ(pulse->pulse, 0.25f);
             // Two scale numbers fill x and y, and z stays 1. The rest scale is the size that the
             // pulse grows from and returns to.
             EXPECT_EQ(pulse->restScale, glm::vec3(2.f, 2.f, 1.f));
             EXPECT_TRUE(m.listTick[0]->activeSelf());
         }},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapData* stage = Build(c.keys);
        ASSERT_TRUE(stage);
        c.check(*stage);
        EXPECT_EQ(warnings_, "");
        // Keeps a warning from one case from failing the cases after it.
        warnings_.clear();
    }
}

// One unusable value. Survivors are counted instead of tested for presence, so a list that should
// keep its good entry and lose the bad one fits the same table.
struct BadCase {
    const char* name;
    std::string keys;
    std::function<size_t(const MapData&)> kept;  // pieces of the key that survived
    size_t expected;
    const char* logged;
};

// Turns a single piece into a count of 0 or 1, so that it can be compared like the length of a
// list.
size_t Count(bool present) { return present ? 1u : 0u; }

TEST_F(StagePieces, UnusableValuesFallBackWithALogLine) {
    auto starts = [](const MapData& m) { return m.listStartAnimation.size(); };
    auto ends = [](const MapData& m) { return m.listEndAnimation.size(); };
    auto loses = [](const MapData& m) { return m.listLoseAnimation.size(); };
    auto ticks = [](const MapData& m) { return m.listTick.size(); };
    // The video lengths probe both ends of the range: 0 and -1 are refused, and so is 601. The
    // path starting with ".." must be refused although it ends in the name of an animator that
    // loads elsewhere in these tests.
    const std::vector<BadCase> cases = {
        {"a list that is not a list", R"("listStartAnimation": "intro")", starts, 0, "not a list"},
        {"a picture with nothing to play", R"("listStartAnimation": [{"image": "stages/sample-stage"}])", starts, 0,
         "nothing to play"},
        {"an entry that is not an object", R"("listEndAnimation": [5])", ends, 0, "not an object"},
        {"a missing animator", R"("listEndAnimation": [{"animator": "anims/none"}])", ends, 0, "animator not found"},
        {"an animator outside the content", R"("listEndAnimation": [{"animator": "../anims/sample-cheer"}])", ends, 0,
         "animator not found"},
        {"a video of no length", R"("listLoseAnimation": [{"video": {"length": 0}}])", loses, 0, "video length"},
        {"a video too long", R"("listLoseAnimation": [{"video": {"length": 601}}])", loses, 0, "video length"},
        {"a video that is a number", R"("listLoseAnimation": [{"video": 4}])", loses, 0, "video length"},
        {"a bad entry leaves the good one", std::string(R"("listStartAnimation": [{"video": {"length": -1}}, )") + kCheer + "]",
         starts, 1, "video length"},
        {"game-over without an animator", std::string(R"("animCustomGameOver": )") + kCard,
         [](const MapData& m) { return Count(m.animCustomGameOver.get() != nullptr); }, 0, "nothing to play"},
        {"video card without a video", std::string(R"("videoPlayer": )") + kCheer,
         [](const MapData& m) { return Count(m.videoPlayer.get() != nullptr); }, 0, "nothing to play"},
        {"a beat picture without a picture", R"("listTick": [{"pulse": 0.2}])", ticks, 0, "nothing to show"},
        {"a missing beat picture", R"("listTick": [{"image": "stages/none"}])", ticks, 0, "picture not found"},
        {"missing start music", R"("backgroundMusicStart": "MusicData/none")",
         [](const MapData& m) { return Count(m.backgroundMusicStart != nullptr); }, 0, "audio not found"},
        {"missing end music", R"("backgroundMusicEnd": "MusicData/none")",
         [](const MapData& m) { return Count(m.backgroundMusicEnd != nullptr); }, 0, "audio not found"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        MapData* stage = Build(c.keys);
        ASSERT_TRUE(stage);
        // A count of 0 means that the entry was dropped whole, not kept half filled. The mixed
        // list expects 1, so a bad entry must not end the reading of the list.
        EXPECT_EQ(c.kept(*stage), c.expected);
        EXPECT_NE(warnings_.find(c.logged), std::string::npos) << warnings_;
        EXPECT_TRUE(stage->myPlayer && stage->opPlayer);  // the rest of the stage still loads
        warnings_.clear();
    }
}

TEST_F(StagePieces, AnOutOfRangePulseFallsBackToItsDefault) {
    for (const char* pulse : {"-0.5", "3", "\"big\""}) {
        SCOPED_TRACE(pulse);
        // The value is pasted in as raw JSON, so the escaped quotes make the third one a string
        // while the first two are numbers.
        MapData* stage = Build(std::string(R"("listTick": [{"image": "stages/sample-stage", "pulse": )") + pulse + "}]");
        ASSERT_TRUE(stage);
        // Here the picture stays and just its pulse is replaced, unlike entries with nothing to
        // show, which are dropped.
        ASSERT_EQ(stage->listTick.size(), 1u);
        EXPECT_FLOAT_EQ(stage->listTick[0]->GetComponent<BeatPulse>()->pulse, 0.1f);
        warnings_.clear();
    }
}

TEST_F(StagePieces, EveryCopyOfTheStageHasItsOwnPieces) {
    MapData* first = Build(std::string(R"("listStartAnimation": [)") + kCheer + "], \"videoPlayer\": " + kCard);
    ASSERT_TRUE(first);
    EXPECT_TRUE(stageTemplate_->listStartAnimation.empty());  // a template holds no objects
    EXPECT_FALSE(stageTemplate_->videoPlayer);
    // The second copy is made from the same template under another object, after the first already
    // has its pieces.
    MapData* second = stageTemplate_->Instantiate(eng::GameObject::Create("other"));
    ASSERT_EQ(second->listStartAnimation.size(), 1u);
    // Compares addresses: equal ones would mean that hiding or playing a piece on one stage also
    // did so on the other.
    EXPECT_NE(second->listStartAnimation[0].get(), first->listStartAnimation[0].get());
    EXPECT_NE(second->videoPlayer.get(), first->videoPlayer.get());
    EXPECT_TRUE(second->listStartAnimation[0]->transform().IsChildOf(&second->transform()));
}

TEST_F(StagePieces, BeatPicturesSwellOnTheClockAndSettleBack) {
    MapData* stage = Build(R"("listTick": [{"image": "stages/sample-stage", "scale": [2, 1], "pulse": 0.5}])");
    ASSERT_TRUE(stage);
    eng::GameObject* tick = stage->listTick[0].get();
    auto* clock = eng::GameObject::Create("clock")->AddComponent<BPMTick>();
    // Listed before the first tick, because the clock subscribes its listed objects when it
    // starts.
    clock->AddToTickList(tick);
    eng::World::Current().Tick(0.0);  // the clock starts and subscribes what it lists
    // Fires the beat by hand, so the swell does not depend on music or timing.
    clock->onTick.Invoke(120);
    // A pulse of 0.5 multiplies the rest scale by 1.5: x goes from 2 to 3 and y from 1 to 1.5,
    // while z stays 1.
    EXPECT_EQ(tick->transform().localScale(), glm::vec3(3.f, 1.5f, 1.f));
    // Taken off the clock so that no further beat can restart the swell while it settles.
    clock->RemoveFromTickList(tick);
    eng::World::Current().Tick(0.05);
    const float settling = tick->GetComponent<BeatPulse>()->punch();
    // After 0.05 s the punch must lie strictly between 0 and its full 0.5, which shows that it
    // fades over time and does not drop at once.
    EXPECT_GT(settling, 0.f);
    EXPECT_LT(settling, 0.5f);
    // Ten more steps bring the total to 0.55 s. The comparison that follows is exact, so the
    // picture must land on its rest scale and not merely come close.
    for (int i = 0; i < 10; ++i) eng::World::Current().Tick(0.05);
    EXPECT_EQ(tick->transform().localScale(), glm::vec3(2.f, 1.f, 1.f));
}

}  // namespace
}  // namespace bb::test
