// Stage animation lists: each object runs once, in turn, as what it is (an animated object for
// its first clip, a dialogue box until it closes, a streamed or local video for its length),
// the start list before play may start and the end list after the song; skipping passes what
// may be passed and still runs what may not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "game/battle/EventsTestSupport.h"
#include "engine/sdk/platform/VideoPlayer.h"
#include "game/Game.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/flow/InGameAnimationControl.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/music/playback/StreamVideoPlayer.h"
#include "game/screens/dialog/Dialog.h"

namespace bb::test {
namespace {

// Each test builds hidden stage objects, hands them to an animation list and counts frames until
// one is shown, one is hidden or the list ends. The expected counts take 60 frames to a second, so
// a 1.5 second video should last about 90. A length is counted from the frame its object was first
// seen shown or playing, and the tolerances of a few frames cover the steps the list needs between
// two objects.
class AnimationListTest : public EventsTest {
protected:
    // A hidden object whose animator's first clip lasts `seconds` at the state's `speed`.
    eng::GameObject* Animated(const std::string& name, float seconds, float speed = 1.f, bool canIgnore = true) {
        eng::GameObject* go = Hidden(name, canIgnore);
        // The clip plays 4 frames a second, so 1 second gives 4 frames and 0.5 gives 2. The cast
        // drops any remainder: 0.6 would also give 2, so keep `seconds` a multiple of 0.25.
        // `speed` is not counted in here, so 1 second at speed 2 still has 4 frames and ends after
        // half a second.
        const int frames = static_cast<int>(seconds * 4.f);
        std::string list;
        for (int i = 0; i < frames; ++i) list += i ? ", \"f\"" : "\"f\"";
        auto controller = eng::AnimatorController::FromJson(R"({"states": [{"name": "play", "frames": [)" + list +
                                                                R"(], "frameRate": 4, "loop": false, "speed": )" +
                                                                std::to_string(speed) + "}]}",
                                                            name);
        // All frames share one sprite, because only the number of frames matters to these tests,
        // not what they show.
        controller->SetSprites({{"f", eng::Sprite::Create(eng::Texture::Solid(4, 4, 0xffffffffu, "f"), {0, 0, 4, 4})}});
        go->AddComponent<eng::Animator>()->SetController(controller);
        return go;
    }

    // The object is a child of the stage and is left inactive, so when a test later finds it
    // active, the list has shown it. Called directly, this gives an object with no animator,
    // dialogue or video; the caller adds the part that decides its kind.
    eng::GameObject* Hidden(const std::string& name, bool canIgnore = true) {
        eng::GameObject* go = eng::GameObject::Create(name, battle->mapData->gameObject());
        go->AddComponent<InGameAnimationControl>()->canIgnore = canIgnore;
        go->SetActive(false);
        return go;
    }

    // A stream card of `seconds` in the data folder, or an address that does not exist.
    std::string StreamAddress(float seconds, bool exists = true) {
        const std::filesystem::path file = Dir() / "intro-card.json";
        // The unnamed stream is closed at the end of this statement, so the card is fully written
        // before its address is handed out.
        if (exists) std::ofstream(file) << R"({"name": "intro", "length": )" << seconds << "}";
        // The failing address names another file, one that is not written here, so `seconds` has
        // no effect when `exists` is false.
        return "file://" + (exists ? file : Dir() / "missing-card.json").string();
    }

    // Replaces the whole end list, ends the song and stops just before the list is due. Tests
    // therefore poll for the first object right after this call and expect it within 3 or 4
    // frames.
    void EndWith(std::vector<eng::GameObject*> list) {
        battle->mapData->listEndAnimation.clear();
        for (eng::GameObject* go : list) battle->mapData->listEndAnimation.emplace_back(go);
        battle->EndSong();
        // EndSong has to clear this flag, since ListDone reads the same flag to tell that the list
        // has finished. A failed assertion here leaves only this helper, and the calling test goes
        // on.
        ASSERT_FALSE(battle->isReadyToStart);
        Tick(Frames(1.f) - 2);  // the end list starts one second after the song
    }

    // Frames until `done`, at most `limit`.
    int FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each tick, so one that already holds gives 0 and costs no
        // frame, and a following call counts on from that same frame. With a limit of 4 it is
        // tested after 0, 1, 2 and 3 ticks.
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Tick();
        }
        // Reaching the limit means the condition was not seen, so the bound a test puts on the
        // result must be below the limit, or a timeout would pass.
        return limit;
    }

    static bool Shown(eng::GameObject* go) { return go->activeSelf(); }
    bool ListDone() const { return battle->isReadyToStart; }
};

// The object marked as played stands between the two others, so a list that ran it would show it
// in the gap that the second wait watches, and would also stretch that gap by about 60 frames.
TEST_F(AnimationListTest, EachRunsInTurnForItsClipAndOnlyOnce) {
    eng::GameObject* first = Animated("first", 1.f);
    eng::GameObject* played = Animated("played", 1.f);
    played->GetComponent<InGameAnimationControl>()->isPlayed = true;
    eng::GameObject* fast = Animated("fast", 1.f, 2.f);
    EndWith({first, played, fast});

    ASSERT_LE(FramesUntil([&] { return Shown(first); }, 4), 3);
    EXPECT_NEAR(FramesUntil([&] { return !Shown(first); }), 60, 2) << "the clip's length";
    bool playedShown = false;
    const int fastFrames = FramesUntil([&] {
        playedShown = playedShown || Shown(played);
        return Shown(fast);
    });
    // The gap is counted from the frame `first` was hidden, so the next object must follow almost
    // at once.
    EXPECT_LE(fastFrames, 2);
    EXPECT_NEAR(FramesUntil([&] { return !Shown(fast); }), 30, 2) << "twice the speed, half the time";
    EXPECT_FALSE(playedShown) << "an animation already played is not run again";
    EXPECT_LE(FramesUntil([&] { return ListDone(); }), 2);
    EXPECT_TRUE(first->GetComponent<InGameAnimationControl>()->isPlayed);
}

// An object without a playable part and a destroyed one must not stall the list. The valid
// animation behind them shows that the list goes on, and the end must come within 40 frames, of
// which that clip takes about 30.
TEST_F(AnimationListTest, ObjectsOfNoKindAreReportedAndPassed) {
    eng::GameObject* plain = Hidden("plain");
    eng::GameObject* gone = Hidden("gone");
    eng::GameObject* after = Animated("after", 0.5f);
    eng::LogCapture log;
    eng::Object::Destroy(gone);
    EndWith({plain, gone, after});
    EXPECT_LE(FramesUntil([&] { return Shown(after); }, 5), 4);
    EXPECT_FALSE(Shown(plain));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Co animation null hoac khong hop le"));
    EXPECT_LT(FramesUntil([&] { return ListDone(); }), 40);
}

// One choice of stage and the words the box must then show. The stage's own dialogue is expected
// only when a stage other than the default is picked and the stage allows changes; otherwise the
// song's is.
struct DialogueCase {
    const char* label;
    const char* selectedMapId;
    bool stageAllowsChanges;
    const char* expectedLine;
};

// GoogleTest finds this overload by the parameter's type and prints the label for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const DialogueCase& c, std::ostream* os) { *os << c.label; }

class DialogueTest : public AnimationListTest, public ::testing::WithParamInterface<DialogueCase> {};

TEST_P(DialogueTest, LoadsTheStagesOrTheSongsDialogueAndWaitsForItToClose) {
    const DialogueCase& c = GetParam();
    // Both texts are registered in every case, so a wrong choice shows up as the wrong words and
    // not as a missing text.
    Dialog::RegisterText("maps/battle-basicDialogue", ":op:The song's own words");
    Dialog::RegisterText("maps/week1Dialogue", ":op:The picked stage's words");
    battle->selectedMapId = c.selectedMapId;
    battle->mapData->isAllowChangeCharacter = c.stageAllowsChanges;
    eng::GameObject* box = Hidden("dialogue");
    auto* dialog = box->AddComponent<Dialog>();
    eng::GameObject* after = Animated("after", 0.5f);
    EndWith({box, after});

    ASSERT_LE(FramesUntil([&] { return Shown(box); }, 4), 3);
    ASSERT_EQ(dialog->lines.size(), 1u);
    // Only the words are looked for, because the registered text also carries a prefix. The size
    // check above must stop the test first, or lines[0] could be read from an empty list.
    EXPECT_NE(dialog->lines[0].find(c.expectedLine), std::string::npos) << dialog->lines[0];
    Tick(Frames(3.f));
    EXPECT_TRUE(Shown(box)) << "the box waits for the player";
    EXPECT_FALSE(Shown(after)) << "the next animation waits for the box";
    dialog->Skip();  // past the last line: the box closes
    EXPECT_LE(FramesUntil([&] { return Shown(after); }, 4), 2);
}

const DialogueCase kDialogueCases[] = {
    {"NoPickedStage", "", true, "The song's own words"},
    {"DefaultStageIsNoPick", "default-map", true, "The song's own words"},
    {"PickedStage", "week1", true, "The picked stage's words"},
    {"PickedStageNotAllowed", "week1", false, "The song's own words"},
};

INSTANTIATE_TEST_SUITE_P(Animations, DialogueTest, ::testing::ValuesIn(kDialogueCases),
                         [](const auto& tp) { return std::string(tp.param.label); });

TEST_F(AnimationListTest, StreamedVideoPlaysForItsLength) {
    eng::GameObject* video = Hidden("intro video");
    video->AddComponent<eng::VideoStreamPlayer>()->address = StreamAddress(1.5f);
    auto* stream = video->AddComponent<StreamVideoPlayer>();
    eng::GameObject* after = Animated("after", 0.5f);
    EndWith({video, after});

    ASSERT_LE(FramesUntil([&] { return Shown(video); }, 4), 3);
    EXPECT_EQ(battle->introVideoPlayer.get(), stream);
    // The inner player may not exist yet when the object is shown, so the pointer is tested before
    // it is used. Counting the length starts only once it plays, which keeps loading time out of
    // the 90 frames.
    ASSERT_LE(FramesUntil([&] { return stream->videoPlayer && stream->videoPlayer->isPlaying(); }, 10), 5);
    EXPECT_NEAR(FramesUntil([&] { return !Shown(video); }), 90, 3);
    EXPECT_FALSE(battle->introVideoPlayer);
    EXPECT_FALSE(stream->videoPlayer->isPlaying()) << "paused when it ends";
    EXPECT_LE(FramesUntil([&] { return Shown(after); }, 4), 2);
}

// The window going away holds the video where it stands; coming back plays the rest of it.
TEST_F(AnimationListTest, StreamedVideoWaitsWhileTheWindowIsAway) {
    eng::GameObject* video = Hidden("intro video");
    video->AddComponent<eng::VideoStreamPlayer>()->address = StreamAddress(1.5f);
    auto* stream = video->AddComponent<StreamVideoPlayer>();
    EndWith({video});
    ASSERT_LE(FramesUntil([&] { return stream->videoPlayer && stream->videoPlayer->isPlaying(); }, 10), 5);
    // 30 of the 90 frames are played here, which leaves the 60 that are expected after the return.
    Tick(30);
    OnApplicationPause(true);
    ASSERT_TRUE(stream->videoPlayer->isPaused());
    const double heldAt = stream->videoPlayer->time();
    Tick(120);  // longer than the rest of the video
    EXPECT_TRUE(Shown(video)) << "the list waits with it";
    EXPECT_DOUBLE_EQ(stream->videoPlayer->time(), heldAt);
    OnApplicationPause(false);
    EXPECT_LE(FramesUntil([&] { return stream->videoPlayer->isPlaying(); }, 4), 2);
    EXPECT_NEAR(FramesUntil([&] { return !Shown(video); }), 60, 4);
    EXPECT_FALSE(battle->introVideoPlayer);
}

TEST_F(AnimationListTest, StreamThatFailsIsPassedAtOnce) {
    eng::GameObject* video = Hidden("intro video");
    video->AddComponent<eng::VideoStreamPlayer>()->address = StreamAddress(1.5f, false);
    video->AddComponent<StreamVideoPlayer>();
    eng::GameObject* after = Animated("after", 0.5f);
    EndWith({video, after});
    ASSERT_LE(FramesUntil([&] { return Shown(video); }, 4), 3);
    // The limit of 60 is below the 90 frames the video would have lasted, so waiting out its
    // length would fail here too.
    EXPECT_LE(FramesUntil([&] { return Shown(after); }, 60), 4) << "no wait for a stream that failed";
    EXPECT_FALSE(Shown(video));
    EXPECT_FALSE(battle->introVideoPlayer);
}

TEST_F(AnimationListTest, LocalVideoPlaysForItsClipOnItsOwnSprite) {
    eng::GameObject* video = Hidden("local video");
    auto* sprite = video->AddComponent<eng::SpriteRenderer>();
    auto* player = video->AddComponent<eng::VideoPlayer>();
    // With no start of its own, the player can be found playing only because the list started it.
    // The renderer is likewise not set here, yet must end up being the sprite on the same object.
    player->playOnAwake = false;
    player->setClip(eng::VideoClip::Make("clip", 0.75));
    EndWith({video});
    ASSERT_LE(FramesUntil([&] { return Shown(video); }, 4), 3);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->targetRenderer.get(), sprite);
    EXPECT_NEAR(FramesUntil([&] { return !Shown(video); }), 45, 2);
}

TEST_F(AnimationListTest, StartListRunsBeforePlayMayStart) {
    eng::GameObject* first = Animated("first", 0.5f);
    eng::GameObject* second = Animated("second", 0.5f);
    battle->mapData->listStartAnimation = {first, second};
    // The stage loader's last step, for a stage with start animations.
    battle->mapDataLoader->hooks.startAfterLoad(*battle->mapData);
    EXPECT_FALSE(battle->isReadyToStart);
    ASSERT_LE(FramesUntil([&] { return Shown(first); }, 3), 2) << "no wait before the start list";
    EXPECT_TRUE(battle->gameUI->gButtonSkip->activeSelf()) << "the player may skip it";
    EXPECT_NEAR(FramesUntil([&] { return Shown(second); }), 30, 2);
    EXPECT_NEAR(FramesUntil([&] { return ListDone(); }), 30, 2);
}

// --- skipping

TEST_F(AnimationListTest, SkipPassesWhatMayBePassedAndRunsTheRest) {
    // At 3 seconds this would run for 180 frames, so seeing the next object within 2 frames of the
    // skip can only come from the skip.
    eng::GameObject* longIntro = Animated("long", 3.f);
    eng::GameObject* mustSee = Animated("must see", 0.5f, 1.f, false);
    eng::GameObject* later = Animated("later", 0.5f);
    EndWith({longIntro, mustSee, later});
    ASSERT_LE(FramesUntil([&] { return Shown(longIntro); }, 4), 3);
    Tick(10);

    battle->SkipAnimation();

    EXPECT_LE(FramesUntil([&] { return Shown(mustSee); }, 4), 2);
    EXPECT_FALSE(Shown(longIntro)) << "the one running is put away";
    // `later` may be skipped, but the skip reaches only as far as the first object that may not
    // be. It therefore waits for the 30 frames of `must see` and then runs its own 30.
    EXPECT_NEAR(FramesUntil([&] { return Shown(later); }), 30, 2)
        << "after the one that may not be skipped, the rest run too";
    EXPECT_NEAR(FramesUntil([&] { return ListDone(); }), 30, 2);
    EXPECT_FALSE(battle->gameUI->gButtonSkip->activeSelf());
}

TEST_F(AnimationListTest, SkipOfAllSkippableEndsTheListAtOnce) {
    eng::GameObject* a = Animated("a", 3.f);
    eng::GameObject* b = Animated("b", 3.f);
    EndWith({a, b});
    ASSERT_LE(FramesUntil([&] { return Shown(a); }, 4), 3);
    battle->SkipAnimation();
    EXPECT_LE(FramesUntil([&] { return ListDone(); }, 4), 2);
    EXPECT_FALSE(Shown(a));
    EXPECT_FALSE(Shown(b));
    // An object passed without being shown still counts as played, so it would not run in a later
    // list.
    EXPECT_TRUE(b->GetComponent<InGameAnimationControl>()->isPlayed);
}

TEST_F(AnimationListTest, SkippingAVideoStopsIt) {
    eng::GameObject* video = Hidden("intro video");
    video->AddComponent<eng::VideoStreamPlayer>()->address = StreamAddress(5.f);
    auto* stream = video->AddComponent<StreamVideoPlayer>();
    EndWith({video});
    ASSERT_LE(FramesUntil([&] { return stream->videoPlayer && stream->videoPlayer->isPlaying(); }, 10), 8);
    battle->SkipAnimation();
    EXPECT_LE(FramesUntil([&] { return ListDone(); }, 4), 2);
    EXPECT_FALSE(Shown(video));
    EXPECT_FALSE(battle->introVideoPlayer);
    EXPECT_FALSE(stream->videoPlayer->isPlaying());
}

}  // namespace
}  // namespace bb::test
