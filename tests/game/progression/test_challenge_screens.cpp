// The road map screen and the challenge panels on small road maps: the nesting of node views
// with forks and shared nodes, the connectors, the guard against a loop, the stage popup's play
// button against the ad outcomes, the preparation of a song whose pack fails, the result
// panel's buttons and the unlock from the broken panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/ads/ScriptedAdNetwork.h"
#include "engine/ui/UI.h"
#include "game/progression/ProgressionFixture.h"
#include "game/progression/challenges/BaseChallenge.h"
#include "game/progression/filters/LiveFilters.h"
#include "game/progression/filters/RecordFilters.h"
#include "game/progression/screens/challenge/ChallengeAchievementDetail.h"
#include "game/progression/screens/challenge/ChallengeBrokenGameResult.h"
#include "game/progression/screens/challenge/ChallengeController.h"
#include "game/progression/screens/challenge/ChallengeGameResult.h"
#include "game/progression/screens/challenge/ChallengeItemController.h"
#include "game/progression/screens/challenge/ChallengeScreens.h"
#include "game/screens/home/MenuKit.h"
#include "game/services/ads/AdsManager.h"
#include "game/services/packs/AssetDeliveryDownload.h"

namespace bb::test {
namespace {

using Show = eng::ScriptedShow;

// Base fixture for the screen tests. Stage and Node make the data, Map turns a start node into a
// shown road map, and Views, ParentView and Alpha read the built views back. MakeAds brings in the
// scripted ad network. Nodes are linked by shared pointers, so a test can place one node under
// several parents or close a loop.
class ChallengeScreensTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        MakeLevel(WeeksCatalogue({1, 3}));
        canvas = MenuKit::CreateScreen("Canvas", {0.f, 0.f, 0.f, 1.f}, {0.f, 0.f, 0.f, 1.f});
    }
    void TearDown() override {
        // The playing challenge and stage are static and outlive the test. Left set, they would
        // make the next test start with a stage from this one.
        BaseChallenge::PlayingChallenge.reset();
        BaseChallenge::PlayingChallengeAchievement.reset();
        for (auto& node : made) node->nextChallenges.clear();  // loops in the fixtures hold themselves
        // The ad networks were registered by the address of a member of this fixture, so they are
        // taken out before that member is destroyed.
        eng::AdNetworks::Use(nullptr, nullptr);
        ProgressionTest::TearDown();
    }

    // A stage tied to one song, won with fewer than ten misses: 0 or 3 misses win, while 12 or 20
    // lose. The id doubles as the title.
    ChallengeAchievementPtr Stage(const std::string& id, const std::string& song = "w1s0") {
        auto stage = std::make_shared<ChallengeAchievement>();
        stage->id = id;
        stage->title = id;
        stage->songFilter = std::make_shared<SongFilter>();
        stage->songFilter->targetSpecificSong = true;
        stage->songFilter->songId = song;
        auto misses = std::make_shared<MissFilter>();
        misses->SetTarget(10);
        misses->compareModes = CompareMode::LESS_THAN;
        stage->filters = {misses};
        return stage;
    }
    // A node with a single stage named after it, so node A holds "stage-A" and its events read
    // like "started A stage-A". Children are passed in already built, which means graphs are
    // written from the bottom up and a loop has to be closed afterwards by assigning
    // nextChallenges.
    ChallengePtr Node(const std::string& id, std::vector<ChallengePtr> next = {}) {
        auto node = std::make_shared<GeneralChallenge>();
        node->id = id;
        node->challengeAchievements = {Stage("stage-" + id)};
        node->nextChallenges = std::move(next);
        made.push_back(node);
        return node;
    }
    // The road map is assigned before Show, because callers inspect the node views as soon as this
    // returns, without running a frame.
    ChallengeController* Map(ChallengePtr start) {
        ChallengeController* map = ChallengeScreens::BuildRoadMap(canvas, true);
        map->challengeRoadMap = std::make_shared<ChallengeRoadMap>();
        map->challengeRoadMap->start = std::move(start);
        map->Show();
        return map;
    }
    // Finds the views of a node by id, in the order of NodeViews. A node with several parents
    // gives several entries. The pointers do not own the views, so the tests ask again after each
    // further Show instead of keeping old ones.
    static std::vector<ChallengeItemController*> Views(ChallengeController& map, const std::string& id) {
        std::vector<ChallengeItemController*> out;
        for (const auto& view : map.NodeViews())
            if (view && view->Id() == id) out.push_back(view.get());
        return out;
    }
    // Climbs past transforms that carry no item controller, such as the container holding a fork,
    // up to the nearest enclosing node view. The view of the start node has none above it and
    // gives null.
    static ChallengeItemController* ParentView(ChallengeItemController& view) {
        eng::Transform* up = view.transform().parent();
        while (up && !up->gameObject()->GetComponent<ChallengeItemController>()) up = up->parent();
        return up ? up->gameObject()->GetComponent<ChallengeItemController>() : nullptr;
    }
    static float Alpha(const eng::Ref<eng::Image>& image) { return image->color().a; }
    // Recorded calls are plain strings of event, node id and stage id, and only an exact match
    // counts.
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(challengeCalls.begin(), challengeCalls.end(), call));
    }

    // The record copies the song and difficulty of the stage, so that it counts as a play of that
    // very stage and only the number of misses decides.
    std::shared_ptr<GameFinishedActivity> Finished(const ChallengeAchievement& stage, int misses) {
        auto record = Record(stage.SongId(), 1, MatchGameMode::Challenge);
        record->Difficulty = stage.DifficultMode();
        record->MissCount = misses;
        return std::make_shared<GameFinishedActivity>(record);
    }
    // One scripted network fills both network roles. Tests script their outcomes before calling
    // this, because the frames run here already give the manager time to ask for ads.
    AdsManager* MakeAds() {
        eng::AdNetworks::Use(&network, &network);
        AdsManager* ads = eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        world.RunFrames(3);
        return ads;
    }

    eng::GameObject* canvas = nullptr;
    // Holds each node made, so that TearDown can reach and cut the links even after the test's own
    // pointers are gone.
    std::vector<ChallengePtr> made;
    eng::ScriptedAdNetwork network;
};

// start A; A -> (B, C); B -> D; C -> D: the fork under A, D under each of B and C.
TEST_F(ChallengeScreensTest, AForkNestsUnderItsParentAndASharedNodeIsBuiltUnderEach) {
    // The same D pointer goes into both B and C, which is what makes it a shared node and not two
    // nodes with equal ids.
    ChallengePtr d = Node("D");
    ChallengePtr b = Node("B", {d});
    ChallengePtr c = Node("C", {d});
    ChallengePtr a = Node("A", {b, c});
    ChallengeController* map = Map(a);
    // Four nodes give five views: A, B, C, and D once for each of its parents.
    ASSERT_EQ(map->NodeViews().size(), 5u);
    ChallengeItemController* viewA = Views(*map, "A").at(0);
    ChallengeItemController* viewB = Views(*map, "B").at(0);
    ChallengeItemController* viewC = Views(*map, "C").at(0);
    EXPECT_EQ(ParentView(*viewB), viewA);
    EXPECT_EQ(ParentView(*viewC), viewA);
    EXPECT_EQ(viewB->transform().parent(), viewC->transform().parent()) << "B and C share one fork";
    // The common parent of B and C is not A's own transform, so a container sits between a node
    // and its fork.
    EXPECT_NE(viewB->transform().parent(), &viewA->transform());
    const auto viewsD = Views(*map, "D");
    ASSERT_EQ(viewsD.size(), 2u);
    // This relies on the order of NodeViews, where the copy of D under B comes before the one
    // under C.
    EXPECT_EQ(ParentView(*viewsD[0]), viewB);
    EXPECT_EQ(ParentView(*viewsD[1]), viewC);
    // Connectors: B left joins right only, C right joins left only, D alone joins neither.
    EXPECT_EQ(Alpha(viewB->left), ChallengeItemController::kHiddenAlpha);
    EXPECT_EQ(Alpha(viewB->right), 1.f);
    EXPECT_EQ(Alpha(viewC->left), 1.f);
    EXPECT_EQ(Alpha(viewC->right), ChallengeItemController::kHiddenAlpha);
    EXPECT_EQ(Alpha(viewsD[0]->left), ChallengeItemController::kHiddenAlpha);
    EXPECT_EQ(Alpha(viewsD[0]->right), ChallengeItemController::kHiddenAlpha);
    // The connector downwards is there only for a node with children: A has two, D has none.
    EXPECT_TRUE(viewA->bottom->activeSelf());
    EXPECT_FALSE(viewsD[0]->bottom->activeSelf());
    // Only the start plays at first.
    EXPECT_FALSE(viewA->lockObject->activeSelf());
    EXPECT_TRUE(viewB->lockObject->activeSelf());
    EXPECT_TRUE(viewsD[0]->lockObject->activeSelf());

    // Passing is stored under the node id. The second Show has to apply the road map rule again
    // for B and C to open.
    a->ChallengeAchievements()[0]->SetPassed("A");
    map->Show();
    EXPECT_FALSE(Views(*map, "B").at(0)->lockObject->activeSelf());
    EXPECT_FALSE(Views(*map, "C").at(0)->lockObject->activeSelf());
    EXPECT_TRUE(Views(*map, "D").at(0)->lockObject->activeSelf());
    // C alone opens the shared node, whichever branch was built last.
    c->ChallengeAchievements()[0]->SetGetOverByAds("C");
    map->Show();
    // B is still not got over, yet its copy of D must open too, since the lock belongs to the node
    // and not to the branch the view hangs in.
    for (ChallengeItemController* view : Views(*map, "D")) EXPECT_FALSE(view->lockObject->activeSelf());
}

// Among siblings only the outer ends lose a connector: L has none to its left, R none to its
// right, and M keeps both.
TEST_F(ChallengeScreensTest, AForkOfThreePutsTheMiddleNodeAtTheCentreWithBothConnectors) {
    ChallengeController* map = Map(Node("A", {Node("L"), Node("M"), Node("R")}));
    ChallengeItemController* middle = Views(*map, "M").at(0);
    EXPECT_EQ(Alpha(middle->left), 1.f);
    EXPECT_EQ(Alpha(middle->right), 1.f);
    EXPECT_EQ(Alpha(Views(*map, "L").at(0)->left), ChallengeItemController::kHiddenAlpha);
    EXPECT_EQ(Alpha(Views(*map, "R").at(0)->right), ChallengeItemController::kHiddenAlpha);
    // Side by side, left to right.
    auto x = [&](const char* id) { return eng::RectTransform::Of(Views(*map, id).at(0)->gameObject())->GetScreenBounds().center().x; };
    // Positions are compared by the centres of the screen bounds, with no frame run since the map
    // was shown.
    EXPECT_LT(x("L"), x("M"));
    EXPECT_LT(x("M"), x("R"));
}

TEST_F(ChallengeScreensTest, ALoopInTheRoadMapIsBuiltOnceAndLogged) {
    ChallengePtr a = Node("A");
    ChallengePtr b = Node("B", {a});
    // The loop can only be closed here, since B needed A to exist first.
    a->nextChallenges = {b};
    ChallengeController* map = Map(a);
    // Unlike a shared node, which is built under each parent, a node met again below itself is not
    // built a second time: A, then B, then the link back to A is logged and dropped.
    EXPECT_EQ(map->NodeViews().size(), 2u);
    EXPECT_TRUE(log.Contains("ChallengeController :: the road map loops back :: A"));
}

// The play button of the stage popup against the ad outcomes. A stage got over by an ad is
// played only after a rewarded ad; the "watched to play" event goes only with a watched one.
struct PlayCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in its suite.
    const char* name;
    bool gotOverByAds;
    std::optional<Show> rewarded;  // none: no ad loads
    // Whether the game scene load, the playing stage, the game mode and the "started" event are
    // all expected, or none of them.
    bool starts;
    bool watchedEvent;
};

// Replaces the last step of starting a stage with a counter, so everything before the scene load
// runs for real while the test stays in its own scene.
class CountingDetail : public ChallengeAchievementDetail {
public:
    int loads = 0;
    void LoadGameScene() override { ++loads; }
};

class PlayButton : public ChallengeScreensTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(PlayButton, TheAdOutcomeDecides) {
    const PlayCase& c = GetParam();
    // Without a scripted ad the answer set by SetWhenEmpty applies from the first request on, so
    // no ad loads at all.
    if (c.rewarded) network.Script(eng::AdFormat::Rewarded, {true, *c.rewarded});
    network.SetWhenEmpty({false});
    MakeAds();
    ChallengePtr node = Node("A");
    ChallengeAchievementPtr stage = node->ChallengeAchievements()[0];
    if (c.gotOverByAds) stage->SetGetOverByAds("A");
    auto* popup = eng::GameObject::Create("Popup")->AddComponent<CountingDetail>();
    popup->Show(node, stage);
    popup->OnPlayButtonClicked();
    // The start is not expected inside the click. The frames give the ad and the preparation of
    // the song time to finish, and give a wrong start time to show up.
    world.RunFrames(150);
    // The log depends on how the stage was got over, not on what the ad does afterwards, so it is
    // expected even when no ad loads.
    EXPECT_EQ(log.Contains(ChallengeAchievementDetail::kRequireAdsLog), c.gotOverByAds);
    EXPECT_EQ(popup->loads, c.starts ? 1 : 0);
    EXPECT_EQ(BaseChallenge::PlayingChallengeAchievement == stage, c.starts);
    EXPECT_EQ(LevelController::ins->gameMode == GameMode::Challenge, c.starts);
    // "adsPlay" and "started" are separate events: a stage that needs no ad starts without the
    // first one.
    EXPECT_EQ(Count("adsPlay A stage-A"), c.watchedEvent ? 1 : 0);
    EXPECT_EQ(Count("started A stage-A"), c.starts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, PlayButton,
    ::testing::Values(PlayCase{"APlayedStageStartsWithoutAnAd", false, std::nullopt, true, false},
                      PlayCase{"AnAdStageStartsAfterAWatchedAd", true, Show::Watched, true, true},
                      PlayCase{"AnAdClosedEarlyStartsNothing", true, Show::ClosedEarly, false, false},
                      PlayCase{"NoAdStartsNothing", true, std::nullopt, false, false}),
    [](const auto& tp) { return std::string(tp.param.name); });


// A pack service that never has the pack.
class MissingPackDelivery : public IAssetPackDelivery {
    // Finished with an error from the moment it is made, so code that polls it meets the failure
    // at its first look and never gets a bundle.
    class Request : public IAssetPackRequest {
    public:
        bool IsDone() const override { return true; }
        AssetDeliveryErrorCode Error() const override { return AssetDeliveryErrorCode::PackUnavailable; }
        float DownloadProgress() const override { return 0.f; }
        AssetPackStatus Status() const override { return AssetPackStatus::Failed; }
        std::shared_ptr<IAssetPackBundle> AssetBundle() const override { return nullptr; }
    };

public:
    // Ignores the pack name and hands out a new failed request on each call, so asking again fails
    // the same way.
    std::shared_ptr<IAssetPackRequest> RetrieveAssetBundleAsync(const std::string&) override {
        return std::make_shared<Request>();
    }
    std::shared_ptr<eng::AsyncOperation> ShowCellularDataConfirmation() override { return nullptr; }
};

TEST_F(ChallengeScreensTest, ASongWhosePackFailsNeverLoadsTheGameScene) {
    AssetDeliveryDownload::SetDelivery(std::make_shared<MissingPackDelivery>());
    // The delivery is static. Restoring it in a destructor also covers the early return of a
    // failing ASSERT below.
    struct Reset {
        ~Reset() { AssetDeliveryDownload::SetDelivery(nullptr); }
    } reset;
    SongPtr song = LevelController::ins->GetSong("w1s1");
    ASSERT_NE(song, nullptr);
    // Marking the song as not included in the build sends the popup to the pack delivery.
    song->isIncludeInBuild = false;
    ChallengePtr node = Node("A");
    // Node gives its stage the song w1s0 by default, so the stage is replaced by one that plays
    // the changed song.
    node->challengeAchievements = {Stage("stage-A", "w1s1")};
    auto* popup = eng::GameObject::Create("Popup")->AddComponent<CountingDetail>();
    popup->Show(node, node->ChallengeAchievements()[0]);
    popup->OnPlayButtonClicked();
    world.RunFrames(400);
    // Shows that the download was really tried. Without this, a count of zero loads would also fit
    // a popup that did nothing.
    EXPECT_TRUE(log.Contains(ChallengeAchievementDetail::kFromServerLog));
    EXPECT_EQ(popup->loads, 0);
}

// The result panel's buttons: Next only on a win, Replay on a loss, the unlock only on a loss
// of a stage not got over yet.
struct ResultCase {
    const char* name;
    // Measured against the limit of ten set in Stage.
    int misses;
    bool passedBefore;
    bool win, next, replay, unlock;
};

class ResultPanel : public ChallengeScreensTest, public ::testing::WithParamInterface<ResultCase> {};

TEST_P(ResultPanel, ShowsTheWaysOnOfTheOutcome) {
    const ResultCase& c = GetParam();
    ChallengePtr node = Node("A");
    ChallengeAchievementPtr stage = node->ChallengeAchievements()[0];
    node->SetPlaying(stage);
    // Stored before the panel is shown, because the offer of an unlock depends on it.
    if (c.passedBefore) stage->SetPassed("A");
    ChallengeGameResult* panel = ChallengeScreens::BuildResultPanel(canvas);
    // The activity is a temporary that dies at the end of this statement, so the panel must take
    // what it needs from it during Show.
    panel->Show(node, stage, *Finished(*stage, c.misses));
    world.RunFrames(2);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(panel->txtGameResult->text(), c.win ? ChallengeGameResult::kWinText : ChallengeGameResult::kLoseText);
    EXPECT_TRUE(panel->btnHome->activeSelf());
    EXPECT_EQ(panel->btnNext->activeSelf(), c.next);
    EXPECT_EQ(panel->btnReplay->activeSelf(), c.replay);
    EXPECT_EQ(panel->btnUnlockAndNext->activeSelf(), c.unlock);
    EXPECT_FALSE(panel->txtResult->text().empty()) << "the conditions against the play";
    EXPECT_FALSE(stage->IsGetOverByAds("A")) << "showing the result never buys the stage";
}

// The two losses differ only in the earlier pass: both offer Replay, but a stage already got over
// has nothing left to unlock.
INSTANTIATE_TEST_SUITE_P(
    Matrix, ResultPanel,
    ::testing::Values(ResultCase{"AWin", 0, false, true, true, false, false},
                      ResultCase{"AWinOfAStagePassedBefore", 3, true, true, true, false, false},
                      ResultCase{"ALoss", 20, false, false, false, true, true},
                      ResultCase{"ALossOfAStagePassedBefore", 20, true, false, false, true, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct UnlockCase {
    const char* name;
    std::optional<Show> rewarded;
    // Decides each expectation after the click: the stored flag, the opened road map, the event
    // and the lock of the next node.
    bool gotOver;
};

class BrokenUnlock : public ChallengeScreensTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(BrokenUnlock, AWatchedAdGetsTheStageOverAndOpensTheRoadMap) {
    const UnlockCase& c = GetParam();
    if (c.rewarded) network.Script(eng::AdFormat::Rewarded, {true, *c.rewarded});
    network.SetWhenEmpty({false});
    MakeAds();
    ChallengePtr next = Node("B");
    ChallengePtr node = Node("A", {next});
    ChallengeAchievementPtr stage = node->ChallengeAchievements()[0];
    node->SetPlaying(stage);
    // Map is not used here because it shows the screen at once, and the test has to see that only
    // a watched ad opens it.
    ChallengeController* map = ChallengeScreens::BuildRoadMap(canvas, true);
    map->challengeRoadMap = std::make_shared<ChallengeRoadMap>();
    map->challengeRoadMap->start = node;
    ChallengeBrokenGameResult* panel = ChallengeScreens::BuildBrokenPanel(canvas);
    // The panel opens the road map through this link, so it is set before the click.
    panel->challengeController = map;
    auto record = Record(stage->SongId(), 1, MatchGameMode::Challenge);
    // Twelve misses are past the limit of ten, and the panel's text has to name that count.
    record->MissCount = 12;
    panel->Show(node, stage, ChallengeMatchResult(record, node));
    EXPECT_TRUE(panel->btnUnlockWithAds->activeSelf());
    EXPECT_NE(panel->txtContent->text().find("12"), std::string::npos) << panel->txtContent->text();

    panel->OnUnlockByAdsButtonClicked();
    world.RunFrames(10);
    EXPECT_EQ(stage->IsGetOverByAds("A"), c.gotOver);
    EXPECT_EQ(map->gameObject()->activeInHierarchy(), c.gotOver);
    EXPECT_EQ(Count("adsGetOver A stage-A"), c.gotOver ? 1 : 0);
    if (c.gotOver) {
        // B opens only if the rule was applied after A was got over, so this also checks the order
        // of the two steps.
        ASSERT_EQ(Views(*map, "B").size(), 1u);
        EXPECT_FALSE(Views(*map, "B").at(0)->lockObject->activeSelf()) << "the next node opens";
    } else {
        // Only the case without an ad is held to the log; an ad closed early passes either way.
        // Comparing an empty optional with a value gives false.
        EXPECT_TRUE(log.Contains(VOXGameResult::kNoAdsLog) || c.rewarded == Show::ClosedEarly);
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, BrokenUnlock,
                         ::testing::Values(UnlockCase{"Watched", Show::Watched, true},
                                           UnlockCase{"ClosedEarly", Show::ClosedEarly, false},
                                           UnlockCase{"NoAd", std::nullopt, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
