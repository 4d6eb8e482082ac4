// Challenge stages and the road map: live breaks, the end decision, the stored flags, the
// road-map rule over a graph with a shared child, and the handlers on the bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UI.h"
#include "game/progression/ChallengeBrokenActivity.h"
#include "game/progression/PlayingChallengeSongActivity.h"
#include "game/progression/challenges/BaseChallenge.h"
#include "game/progression/challenges/ChallengeEventHandler.h"
#include "game/progression/challenges/ChallengeGameLiveUpdate.h"
#include "game/progression/challenges/ChallengeRoadMap.h"
#include "game/progression/filters/LiveFilters.h"
#include "game/progression/filters/RecordFilters.h"
#include "game/progression/ProgressionFixture.h"

namespace bb::test {
namespace {

// Builds a condition of any filter type with a target and a comparison. The target is the
// right-hand side: a MissFilter with 3 and LESS_THAN holds for 0, 1 and 2 misses and fails at 3.
template <class F>
std::shared_ptr<F> Condition(int target, CompareMode mode) {
    auto f = std::make_shared<F>();
    f->SetTarget(target);
    f->compareModes = mode;
    return f;
}

// Base fixture for stages, nodes and the road map without any screen. The builders are static
// because they need no fixture state; got-over flags go to the store under node and stage ids, and
// reported events are read back through Count.
class ChallengeTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        MakeLevel(WeeksCatalogue({1, 3}));
    }
    void TearDown() override {
        // Tests set these statics through SetPlaying, and they would otherwise carry over into the
        // next test.
        BaseChallenge::PlayingChallenge.reset();
        BaseChallenge::PlayingChallengeAchievement.reset();
        ProgressionTest::TearDown();
    }

    // An empty filter list makes a stage without conditions, used where only the stored flags
    // matter.
    static ChallengeAchievementPtr Stage(const std::string& id, const std::string& song, std::vector<FilterPtr> filters,
                                         DifficultMode difficulty = DifficultMode::normal) {
        auto stage = std::make_shared<ChallengeAchievement>();
        stage->id = id;
        stage->songFilter = std::make_shared<SongFilter>();
        stage->songFilter->targetSpecificSong = true;
        stage->songFilter->songId = song;
        stage->difficultMode = difficulty;
        stage->filters = std::move(filters);
        return stage;
    }
    // The node type is a parameter so that the same builder also makes an EmptyChallenge, which
    // behaves differently when a song is finished.
    template <class N = GeneralChallenge>
    static ChallengePtr Node(const std::string& id, std::vector<ChallengeAchievementPtr> stages,
                             std::vector<ChallengePtr> next = {}) {
        auto node = std::make_shared<N>();
        node->id = id;
        node->challengeAchievements = std::move(stages);
        node->nextChallenges = std::move(next);
        return node;
    }
    // A record of the playing stage's song and difficulty in challenge mode.
    static std::shared_ptr<MatchRecorder> StageRecord(const ChallengeAchievement& stage) {
        auto r = Record(stage.SongId(), 1, MatchGameMode::Challenge);
        // The difficulty has to be that of the stage, or the record would not count as a play of
        // it.
        r->Difficulty = stage.DifficultMode();
        return r;
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(challengeCalls.begin(), challengeCalls.end(), call));
    }
    // Picks out activities still waiting on the bus by kind, which is how the tests see that the
    // handler pushed a broken stage without subscribing to it.
    std::vector<std::shared_ptr<IGameActivity>> PendingOf(const std::string& kind) const {
        std::vector<std::shared_ptr<IGameActivity>> out;
        for (const auto& a : bus->PendingActivities())
            if (a->KindName() == kind) out.push_back(a);
        return out;
    }
};

TEST_F(ChallengeTest, OnlyLosableConditionsBreakAStageDuringPlay) {
    // One row: the conditions of the stage, the change made to a fresh record, and whether the
    // stage is lost at that point.
    struct Case {
        const char* what;
        std::vector<FilterPtr> filters;
        std::function<void(MatchRecorder&)> play;
        bool broken;
    };
    auto accuracy = std::make_shared<AccuracyFilter>();
    // This filter is set through its own accuracy field, so the Condition helper does not fit it.
    accuracy->accuracy = 90.f;
    accuracy->compareModes = CompareMode::MORE_THAN;
    auto lanes = std::make_shared<LimitLaneFilter>();
    // The row using this filter presses two lanes against a limit of one, and still nothing breaks
    // while the song runs.
    lanes->limitLane = 1;
    // A condition breaks a stage early only when further play cannot mend it. A score of 10 can
    // still pass 5000, but a count of 3 can never come back to exactly 2 or to under 3. One lost
    // condition is enough, even beside another that is still open.
    const Case cases[] = {
        {"two misses under three", {Condition<MissFilter>(3, CompareMode::LESS_THAN)},
         [](MatchRecorder& r) { r.MissCount = 2; }, false},
        {"the third miss", {Condition<MissFilter>(3, CompareMode::LESS_THAN)},
         [](MatchRecorder& r) { r.MissCount = 3; }, true},
        {"a score still short of its target",
         {Condition<ScoreFilter>(5000, CompareMode::MORE_THAN)}, [](MatchRecorder& r) { r.Score = 10; }, false},
        {"one good past an exact count", {Condition<GoodFilter>(2, CompareMode::EQUALS)},
         [](MatchRecorder& r) { r.GoodCount = 3; }, true},
        {"any of several", {Condition<ScoreFilter>(5000, CompareMode::MORE_THAN),
                            Condition<CoolFilter>(1, CompareMode::LESS_THAN)},
         [](MatchRecorder& r) { r.CoolCount = 1; }, true},
        {"accuracy is decided at the end", {accuracy}, [](MatchRecorder& r) { r.Accuracy = 10.f; }, false},
        {"no live condition", {lanes}, [](MatchRecorder& r) { r.OnPressedLane(0), r.OnPressedLane(1); }, false},
    };
    for (const Case& c : cases) {
        auto stage = Stage("s", "w1s0", c.filters);
        // A new record for each row, so that only the counter the row changes differs from the
        // defaults.
        MatchRecorder record;
        c.play(record);
        EXPECT_EQ(stage->IsBroke(record), c.broken) << c.what;
    }
    auto stage = Stage("s", "w1s0", {lanes});
    // Conditions that are not checked live add no line to the live text either, so a stage with
    // only such conditions shows nothing.
    EXPECT_EQ(stage->LiveUpdate(MatchRecorder{}), "");
}

TEST_F(ChallengeTest, StageTextsJoinTheirConditionsAndNameTheStageSong) {
    auto stage = Stage("s", "w1s2", {Condition<MissFilter>(3, CompareMode::LESS_THAN),
                                      Condition<ScoreFilter>(100, CompareMode::MORE_THAN)});
    // The placeholders are filled from the song the stage names, here w1s2, so the title needs no
    // playing song or record.
    stage->title = "~songName~ by ~singer~";
    EXPECT_EQ(stage->Title(), "Song w1s2 by Singer 1");
    EXPECT_EQ(stage->SongId(), "w1s2");
    // The description colours just the comparison sign, as no play has been judged yet. The texts
    // made from a record colour the whole line, red for a failed condition and green for one that
    // holds.
    EXPECT_EQ(stage->Description(), "Miss <color=#FF0000><</color> 3\nScore <color=#FF0000>></color> 100");
    MatchRecorder record;
    record.MissCount = 3;
    record.Score = 150;
    // Three misses are not under 3 and give a red line; 150 is over 100 and gives a green one.
    EXPECT_EQ(stage->LiveUpdate(record),
              "<color=#FF0000>Miss < 3: 3</color>\n<color=#00FF00>Score > 100: 150</color>");
    MatchRecordView view(std::make_shared<MatchRecorder>(record));
    // The text after the song has the same lines as the live one, each with a dash in front.
    EXPECT_EQ(stage->EndUpdate(view),
              "- <color=#FF0000>Miss < 3: 3</color>\n- <color=#00FF00>Score > 100: 150</color>");
    EXPECT_TRUE(stage->Show());
}

TEST_F(ChallengeTest, AFinishedSongPassesTheStageWhenEveryConditionHolds) {
    auto stage = Stage("s", "w1s0", {Condition<MissFilter>(3, CompareMode::LESS_THAN),
                                      Condition<ScoreFilter>(100, CompareMode::MORE_THAN)});
    ChallengePtr node = Node("n", {stage});
    // Match judges the stage being played, so it has to be set before any activity is passed in.
    node->SetPlaying(stage);
    auto record = StageRecord(*stage);
    record->MissCount = 1;
    record->Score = 50;
    // One miss is fine, but a score of 50 is not over 100, and a single failed condition keeps the
    // stage from passing.
    EXPECT_FALSE(node->Match(std::make_shared<GameFinishedActivity>(record).get()));
    EXPECT_FALSE(stage->IsGetOver("n"));
    // The same record is changed in place, so both conditions hold from here on and the next two
    // lines differ only in the kind of activity.
    record->Score = 500;
    EXPECT_FALSE(node->Match(std::make_shared<GameOverActivity>(record).get())) << "a lost song passes nothing";
    EXPECT_TRUE(node->Match(std::make_shared<GameFinishedActivity>(record).get()));
    EXPECT_TRUE(stage->IsGetOver("n"));
    EXPECT_FALSE(stage->Collected()) << "a stage is never collected";
    // Of the three calls to Match only the last one passed, so the event is reported once.
    EXPECT_EQ(Count("collected n s"), 1);
}

TEST_F(ChallengeTest, TheFlagsOfGettingOverByAdAndByPlay) {
    auto stage = Stage("s", "w1s0", {});
    EXPECT_FALSE(stage->IsGetOver("n"));
    // Getting over by an ad and by play both count for IsGetOver; IsGetOverByAds tells them apart.
    stage->SetGetOverByAds("n");
    EXPECT_TRUE(stage->IsGetOver("n"));
    EXPECT_TRUE(stage->IsGetOverByAds("n"));
    EXPECT_FALSE(stage->IsGetOver("other")) << "flags are kept per node";
    // Passing by play replaces the ad flag, so the stage no longer counts as bought.
    stage->SetPassed("n");
    EXPECT_TRUE(stage->IsGetOver("n"));
    EXPECT_FALSE(stage->IsGetOverByAds("n"));

    // An empty node is never passed by play, only got over by an ad.
    auto empty = Node<EmptyChallenge>("e", {Stage("t", "w1s0", {})});
    empty->SetPlaying(empty->ChallengeAchievements().front());
    // The stage has no conditions and the record matches it, so the refusal comes from the type of
    // the node and not from the stage.
    EXPECT_FALSE(empty->Match(std::make_shared<GameFinishedActivity>(StageRecord(*empty->ChallengeAchievements()[0])).get()));
    EXPECT_FALSE(empty->IsGotOver());
    empty->ChallengeAchievements()[0]->SetGetOverByAds("e");
    EXPECT_TRUE(empty->IsGotOver());
}

// start -> left, right; left, right -> shared; shared -> last. Each child can be played once
// any of its parents is got over, whichever parent the rule meets first.
TEST_F(ChallengeTest, TheRoadMapOpensANodeWhenAnyParentIsGotOver) {
    auto stage = [](const std::string& id) { return Stage(id, "w1s0", {}); };
    ChallengePtr last = Node("last", {stage("l")});
    ChallengePtr shared = Node("shared", {stage("sh")}, {last});
    // The null entry stands for an empty link in the list of next nodes, which NextChallenges
    // leaves out.
    ChallengePtr left = Node("left", {stage("le")}, {shared, nullptr});
    ChallengePtr right = Node("right", {stage("ri")}, {shared});
    ChallengePtr start = Node("start", {stage("st")}, {left, right});
    ChallengeRoadMap map;
    map.start = start;
    EXPECT_EQ(left->NextChallenges().size(), 1u) << "empty links are ignored";

    struct Case {
        // Nodes passed before the rule is applied; the flags after it say which nodes should then
        // be playable.
        std::vector<ChallengePtr> gotOver;
        bool left, right, shared, last;
    };
    // The third and fourth rows open the shared node through one parent each, so neither the first
    // nor the last parent visited may overrule the other. The last node opens only once the shared
    // node itself is got over.
    const Case cases[] = {
        {{}, false, false, false, false},
        {{start}, true, true, false, false},
        {{start, left}, true, true, true, false},
        {{start, right}, true, true, true, false},
        {{start, left, right, shared}, true, true, true, true},
    };
    for (const Case& c : cases) {
        // Got-over state lives in the store and not in the nodes, so clearing it resets the whole
        // graph and the same nodes serve each row.
        store.DeleteAll();
        for (const ChallengePtr& node : c.gotOver) node->ChallengeAchievements()[0]->SetPassed(node->id);
        // Works out anew which nodes can be played and returns the nodes it reached.
        const std::vector<ChallengePtr> reached = map.ApplyRoadMapRule();
        // The shared node is reached along two paths but must be listed once, which gives five
        // nodes in all.
        EXPECT_EQ(reached.size(), 5u) << "each node once";
        EXPECT_TRUE(start->CanPlay());
        EXPECT_EQ(left->CanPlay(), c.left);
        EXPECT_EQ(right->CanPlay(), c.right);
        EXPECT_EQ(shared->CanPlay(), c.shared) << c.gotOver.size();
        EXPECT_EQ(last->CanPlay(), c.last);
        // A node counts as locked only when it can neither be played nor has been got over.
        EXPECT_EQ(shared->Locked(), !c.shared && !shared->IsGotOver());
    }
    // Parents come before their children.
    const std::vector<ChallengePtr> order = map.ApplyRoadMapRule();
    auto at = [&](const ChallengePtr& n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_LT(at(left), at(shared));
    // Both parents must precede the shared node, not just the one that reaches it first. A plain
    // depth-first walk would give start, left, shared, last, right and fail here.
    EXPECT_LT(at(right), at(shared));
    EXPECT_LT(at(shared), at(last));
}

// Fixture for the components that listen to the bus: the handler that passes or breaks the stage,
// and the live text. The tests never call them directly but push an activity, run a frame and look
// at the text, the pending activities and the recorded events.
class ChallengeHandlerTest : public ChallengeTest {
protected:
    void SetUp() override {
        ChallengeTest::SetUp();
        // A difficulty other than the default, so that a record only matches when it really copies
        // the stage's value.
        stage = Stage("stage", "w1s1", {Condition<MissFilter>(3, CompareMode::LESS_THAN)}, DifficultMode::hard);
        node = Node("node", {stage});
        // The playing stage is set before the components get their first frame, because the live
        // text shows its starting state right then.
        node->SetPlaying(stage);
        auto* go = eng::GameObject::Create("ChallengeScene");
        handler = go->AddComponent<ChallengeEventHandler>();
        eng::GameObject* textObject = eng::GameObject::Create("Info");
        textObject->AddComponent<eng::RectTransform>();
        text = textObject->AddComponent<eng::Text>();
        live = go->AddComponent<ChallengeGameLiveUpdate>();
        // The text has to be assigned before the frame below, in which it is first written.
        live->txtChallengeGameInformation = text;
        world.RunFrames(1);
    }
    // Pushes the state of a running song and gives the handlers the one frame they need to react.
    void Live(const std::shared_ptr<MatchRecorder>& record) {
        bus->PushActivity(std::make_shared<PlayingChallengeSongActivity>(record));
        world.RunFrames(1);
    }

    ChallengeAchievementPtr stage;
    ChallengePtr node;
    ChallengeEventHandler* handler = nullptr;
    ChallengeGameLiveUpdate* live = nullptr;
    eng::Text* text = nullptr;
};

TEST_F(ChallengeHandlerTest, AStageBreaksOneFrameAfterTheMissThatLosesItAndIsReportedOncePerPlay) {
    EXPECT_EQ(text->text(), "<color=#00FF00>Miss < 3: 0</color>") << "the starting state before any hit";
    auto record = StageRecord(*stage);
    record->MissCount = 2;
    Live(record);
    EXPECT_EQ(text->text(), "<color=#00FF00>Miss < 3: 2</color>");
    EXPECT_TRUE(PendingOf("ChallengeBrokenActivity").empty());

    // Pushed by hand and not through Live, so that the test can look at the bus between the push
    // and the frame that handles it.
    record->MissCount = 3;
    bus->PushActivity(std::make_shared<PlayingChallengeSongActivity>(record));
    EXPECT_TRUE(PendingOf("ChallengeBrokenActivity").empty()) << "nothing happens inside the push";
    world.RunFrames(1);
    EXPECT_EQ(text->text(), "<color=#FF0000>Miss < 3: 3</color>");
    // The live text turns red in the same frame in which the broken stage is put on the bus.
    ASSERT_EQ(PendingOf("ChallengeBrokenActivity").size(), 1u);
    EXPECT_EQ(Count("brokePlaying node stage"), 1);

    // More misses of the same play: no second report.
    record->MissCount = 4;
    // The record object is the same as before, and that is what marks it as the same play,
    // whatever its counters say.
    Live(record);
    record->MissCount = 5;
    Live(record);
    EXPECT_EQ(Count("brokePlaying node stage"), 1);
    EXPECT_TRUE(log.Contains("Handle OnPlayingChallengeSongActivity: "));

    // A replay brings a new record: it is reported again once it breaks.
    auto replay = StageRecord(*stage);
    // Three misses again, but in another record object, so the break is reported a second time.
    replay->MissCount = 3;
    Live(replay);
    EXPECT_EQ(Count("brokePlaying node stage"), 2);
    // So does a new stage with the old record.
    auto other = Stage("other", "w1s1", {Condition<MissFilter>(1, CompareMode::LESS_THAN)}, DifficultMode::hard);
    // The record already reported for the old stage has three misses, which also breaks the new
    // limit of fewer than one. The report is therefore remembered per stage and record together.
    node->SetPlaying(other);
    Live(replay);
    EXPECT_EQ(Count("brokePlaying node other"), 1);
}

TEST_F(ChallengeHandlerTest, TheEndOfTheSongPassesOrLosesTheStage) {
    auto record = StageRecord(*stage);
    // No running state was pushed for this record, so the loss is found only at the end and
    // reported as "brokeAtEnd" instead of "brokePlaying".
    record->MissCount = 5;
    bus->PushActivity(std::make_shared<GameFinishedActivity>(record));
    world.RunFrames(1);
    EXPECT_FALSE(stage->IsGetOver("node"));
    EXPECT_EQ(Count("brokeAtEnd node stage"), 1);

    auto passed = StageRecord(*stage);
    // Two misses are under the limit of three, so this second play wins.
    passed->MissCount = 2;
    // Set before the winning play, so that the test can see the play clear it.
    stage->SetGetOverByAds("node");
    bus->PushActivity(std::make_shared<GameFinishedActivity>(passed));
    world.RunFrames(1);
    EXPECT_TRUE(stage->IsGetOver("node"));
    EXPECT_FALSE(stage->IsGetOverByAds("node")) << "passing by play clears the ad flag";
    EXPECT_EQ(Count("collected node stage"), 1);
}

// A finished song of another mode, song or difficulty (kept pending from another scene) is not
// this stage's play.
TEST_F(ChallengeHandlerTest, OnlyThePlayingStagesOwnRecordsCount) {
    struct Case {
        const char* what;
        std::function<void(MatchRecorder&)> change;
    };
    // Each row spoils exactly one of mode, song and difficulty and leaves the other two matching,
    // so each check is tested by itself.
    const Case cases[] = {
        {"free play", [](MatchRecorder& r) { r.SetGameMode(GameMode::FreePlay, NoteDirection::UP_TO_DOWN, false); }},
        {"another song", [](MatchRecorder& r) { r.SongId = "w1s0"; }},
        {"another difficulty", [](MatchRecorder& r) { r.Difficulty = DifficultMode::easy; }},
    };
    for (const Case& c : cases) {
        auto record = StageRecord(*stage);
        c.change(*record);
        bus->PushActivity(std::make_shared<GameFinishedActivity>(record));
        // Nine misses would break the stage at once if the record were its own.
        record->MissCount = 9;
        bus->PushActivity(std::make_shared<PlayingChallengeSongActivity>(record));
        world.RunFrames(1);
        EXPECT_FALSE(stage->IsGetOver("node")) << c.what;
        EXPECT_TRUE(PendingOf("ChallengeBrokenActivity").empty()) << c.what;
    }
    // Checked after all rows: foreign records cause no event of any kind, neither a pass nor a
    // break.
    EXPECT_TRUE(challengeCalls.empty());
}

}  // namespace
}  // namespace bb::test
