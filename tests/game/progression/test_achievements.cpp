// Achievements: which kinds match which activities, every filter evaluated, the mode unlocks,
// the collection's order and the handler on the bus with its popup.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/progression/ActionEvent.h"
#include "game/progression/AnimationActionActivity.h"
#include "game/progression/achievements/AchievementCollection.h"
#include "game/progression/achievements/AchievementEventHandler.h"
#include "game/progression/achievements/AchievementKinds.h"
#include "game/progression/filters/CatalogueFilters.h"
#include "game/progression/filters/CountableFilters.h"
#include "game/progression/filters/LiveFilters.h"
#include "game/progression/filters/RecordFilters.h"
#include "game/progression/screens/AchievementNotificationController.h"
#include "game/progression/screens/AchievementScreens.h"
#include "game/progression/ProgressionFixture.h"

namespace bb::test {
namespace {

// The comparison is strict: MissUnder(3) takes 0 to 2 misses and refuses 3, and MissUnder(1) asks
// for a song without a miss.
std::shared_ptr<MissFilter> MissUnder(int n) {
    auto f = std::make_shared<MissFilter>();
    f->totalMiss = n;
    f->compareModes = CompareMode::LESS_THAN;
    return f;
}

// Passes only for an action with this id. An action with another id and a finished song are both
// refused.
std::shared_ptr<ActionEventFilter> Action(const std::string& id) {
    auto f = std::make_shared<ActionEventFilter>();
    f->eventId = id;
    return f;
}

// The title repeats the id, so popup rows can be compared by either. Collected states and counters
// are stored under the id, so achievements within one test need ids of their own.
template <class A>
std::shared_ptr<A> Make(const std::string& id, std::vector<FilterPtr> filters) {
    auto a = std::make_shared<A>();
    a->id = id;
    a->title = id;
    a->filters = std::move(filters);
    return a;
}

// Supplies the three activities the achievements are matched against: a finished song, a lost one
// and an action from an animation. Song records are made for free play, and a test varies only the
// song and the number of misses.
class AchievementTest : public ProgressionTest {
protected:
    std::shared_ptr<GameFinishedActivity> Finished(const std::string& song, int misses = 0) {
        auto r = Record(song, 1, MatchGameMode::FreePlay);
        r->MissCount = misses;
        return std::make_shared<GameFinishedActivity>(r);
    }
    std::shared_ptr<GameOverActivity> Lost(const std::string& song) {
        auto r = Record(song, 1, MatchGameMode::FreePlay);
        // The record itself is marked as not passed, so it agrees with the kind of activity that
        // carries it.
        r->Passed = false;
        return std::make_shared<GameOverActivity>(r);
    }
    std::shared_ptr<AnimationActionActivity> Acted(const std::string& id) {
        return std::make_shared<AnimationActionActivity>(std::make_shared<ActionEvent>(id));
    }
};

TEST_F(AchievementTest, EachKindMatchesOnlyItsActivitiesAndTheTutorialFinishCollectsNothing) {
    struct Case {
        const char* what;
        std::shared_ptr<BaseAchievement> achievement;
        std::shared_ptr<IGameActivity> activity;
        bool matches;
    };
    // An achievement with no filters takes every activity its kind allows, so in those rows the
    // kind alone decides: a lost song matches "l1" but not "g4". The rows with MissUnder(3) sit on
    // both sides of its limit, 0 misses and 3.
    const Case cases[] = {
        {"general: finished song", Make<GeneralAchievement>("g1", {MissUnder(3)}), Finished("a"), true},
        {"general: too many misses", Make<GeneralAchievement>("g2", {MissUnder(3)}), Finished("a", 3), false},
        {"general: tutorial finished", Make<GeneralAchievement>("g3", {}), Finished(Song::TutorialId), false},
        {"general: lost song", Make<GeneralAchievement>("g4", {}), Lost("a"), false},
        {"general: its action", Make<GeneralAchievement>("g5", {Action("gust")}), Acted("gust"), true},
        {"general: another action", Make<GeneralAchievement>("g6", {Action("gust")}), Acted("bow"), false},
        {"general: a song is no action", Make<GeneralAchievement>("g7", {Action("gust")}), Finished("a"), false},
        {"hidden: finished song", Make<HiddenAchievement>("h1", {MissUnder(3)}), Finished("a"), true},
        {"hidden: never an action", Make<HiddenAchievement>("h2", {Action("gust")}), Acted("gust"), false},
        {"hidden: tutorial finished", Make<HiddenAchievement>("h3", {}), Finished(Song::TutorialId), false},
        {"lost: lost song", Make<LostGameAchievement>("l1", {}), Lost("a"), true},
        {"lost: the tutorial lost", Make<LostGameAchievement>("l2", {}), Lost(Song::TutorialId), true},
        {"lost: finished song", Make<LostGameAchievement>("l3", {}), Finished("a"), false},
        {"no activity", Make<GeneralAchievement>("n1", {}), nullptr, false},
    };
    for (const Case& c : cases) {
        // A successful match also stores the achievement, which the next line checks. Each row has
        // its own id because a shared one would already read as collected in a later row.
        EXPECT_EQ(c.achievement->Match(c.activity.get()), c.matches) << c.what;
        EXPECT_EQ(c.achievement->Collected(), c.matches) << c.what << " is stored only when matched";
    }
}

// The AND of all filters, each evaluated: a failing first filter still lets the count count.
TEST_F(AchievementTest, EveryFilterIsEvaluatedEvenAfterOneFailed) {
    // The first song has 4 misses: MissUnder(1) fails, but the count still goes to 1. The second
    // has none: the first filter passes and the count reaches 2, so the whole matches. Had
    // evaluation stopped at the first failure, the second song would bring the count only to 1 and
    // nothing would match.
    auto counted = std::make_shared<NoneVolatineCountableFilter>();
    counted->count = 2;
    counted->compareModes = CompareMode::EQUALS;
    counted->targets = {MissUnder(100)};
    auto achievement = Make<GeneralAchievement>("two-clean", {MissUnder(1), counted});
    EXPECT_FALSE(achievement->Match(Finished("a", 4).get()));
    // The counter is kept under the id of the achievement that owns the filter.
    EXPECT_EQ(Achievements().GetCounter("two-clean"), 1);
    EXPECT_TRUE(achievement->Match(Finished("b", 0).get()));
    EXPECT_EQ(achievement->Progress().Current, 2);
    EXPECT_EQ(achievement->Progress().Target, 2);
    // Without a counting filter the target is 0, which the list's cells take as having no progress
    // bar.
    EXPECT_EQ(Make<GeneralAchievement>("plain", {MissUnder(1)})->Progress().Target, 0);
}

TEST_F(AchievementTest, TextsAndIconComeFromTheFilters) {
    // The catalogue has to exist before the texts are asked for, since the song's name and singer
    // are looked up in it. With one song in week 0 and two in week 1, songIndex 1 comes to the
    // first song of week 1.
    MakeLevel(WeeksCatalogue({1, 2}));
    auto song = std::make_shared<SongFilter>();
    song->songIndex = 1;
    auto mode = std::make_shared<GameModeFilter>();
    mode->gameMode = MatchGameMode::StoryMode;
    auto achievement = Make<GeneralAchievement>("k", {song, mode});
    // Each placeholder is filled by the filter that knows the value: the song filter gives name
    // and singer, and the mode filter gives the mode with its colour tag.
    achievement->title = "~songName~ by ~singer~";
    achievement->content = "Finish in ~mode~";
    EXPECT_EQ(achievement->Title(), "Song w1s0 by Singer 1");
    EXPECT_EQ(achievement->Content(), "Finish in <color=#00FF00>Story</color>");
    EXPECT_TRUE(achievement->HasAvatarAchievementFilter());
}

TEST_F(AchievementTest, ModeUnlocksComeFirstAreHiddenFromTheListAndCollectOnce) {
    AppConstants::TWO_PLAYER_UNLOCK_WEEK = 2;  // the week of index 1; the other modes open later
    // Ten weeks, of which only the one of index 1 has two songs, so its first song can be finished
    // without clearing the week.
    MakeLevel(WeeksCatalogue({1, 2, 1, 1, 1, 1, 1, 1, 1, 1}));
    AchievementCollection collection;
    // This one needs a song without a miss. The songs below have 7, 30 and 4, so it never mixes
    // into the results.
    collection.allAchievements = {Make<GeneralAchievement>("mine", {MissUnder(1)})};
    std::vector<std::string> ids;
    for (const AchievementPtr& a : collection.AllAchievements()) ids.push_back(a->Id());
    // The five unlocks are put in front by AllAchievements; the test added only "mine" to the
    // collection's own list.
    EXPECT_EQ(ids, (std::vector<std::string>{"TwoDuelerModeAchievement", "ShottingModeAchievement",
                                             "SkyStepModeAchievement", "ChallengeAchievement",
                                             "NodeUpModeAchievement", "mine"}));
    const AchievementPtr duel = collection.AllAchievements().front();
    // Being left out of the list does not keep an achievement from being matched, as the cleared
    // week below shows.
    EXPECT_FALSE(duel->Show());
    EXPECT_EQ(duel->Title(), "Two Dueler mode is unlocked");
    EXPECT_EQ(duel->Content(), "You unlock Two Dueler mode! Let's enjoy!");
    EXPECT_NE(duel->Icon(), nullptr);
    // The title says "Note Up" where the id says "NodeUp", so neither can be derived from the
    // other.
    EXPECT_EQ(GeneralAchievement::NodeUpModeAchievement()->Title(), "Note Up mode is unlocked");

    auto song = [](int i, bool clear, int misses) {
        auto r = Record("w1s" + std::to_string(i), 1, MatchGameMode::StoryMode);
        r->ClearWeek = clear;
        r->MissCount = misses;  // any number of misses opens a mode
        return std::make_shared<GameFinishedActivity>(r);
    };
    // Finishing a song of the right week is not enough; the record must also say that the week was
    // cleared.
    EXPECT_TRUE(collection.Match(song(0, false, 7).get()).empty());
    const std::vector<AchievementPtr> got = collection.Match(song(1, true, 30).get());
    // Clearing this week opens one mode. The others wait for later weeks and stay uncollected.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0]->Id(), "TwoDuelerModeAchievement");
    // Collected: the same week cleared again collects nothing more.
    EXPECT_TRUE(collection.Match(song(1, true, 4).get()).empty());
}

TEST_F(AchievementTest, TheCollectionMatchesOnlyUncollectedAchievementsInOrder) {
    AchievementCollection collection;
    collection.allAchievements = {Make<GeneralAchievement>("one", {MissUnder(5)}),
                                  Make<HiddenAchievement>("two", {MissUnder(2)}),
                                  Make<LostGameAchievement>("three", {})};
    std::vector<std::string> ids;
    // One miss passes both limits, 5 and 2, while "three" waits for a lost song.
    for (const AchievementPtr& a : collection.Match(Finished("x", 1).get())) ids.push_back(a->Id());
    EXPECT_EQ(ids, (std::vector<std::string>{"one", "two"}));
    // No misses would pass both limits again, but the two are already stored and are skipped. The
    // loss that follows then finds only "three".
    EXPECT_TRUE(collection.Match(Finished("x", 0).get()).empty());
    EXPECT_EQ(collection.Match(Lost("x").get()).size(), 1u);
}

// Through the bus: the handler collects and the popup shows the new ones, in collection order.
TEST_F(AchievementTest, TheHandlerShowsWhatAnActivityCollectedInItsPopup) {
    AchievementEventHandler* handler = AchievementScreens::AddCollector();
    auto collection = std::make_shared<AchievementCollection>();
    collection->allAchievements = {Make<GeneralAchievement>("first", {MissUnder(5)}),
                                   Make<GeneralAchievement>("second", {MissUnder(2)})};
    // Put in place before the handler's first frame, so that the activities below are matched
    // against these two achievements.
    handler->achievementCollection = collection;
    world.RunFrames(1);  // the handler registers when it starts
    AchievementNotificationController* popup = handler->achievementNotificationController.get();
    ASSERT_NE(popup, nullptr);

    // Nine misses pass neither limit. The activity is handled all the same and logs a count of 0,
    // but the popup is not opened.
    bus->PushActivity(Finished("x", 9));
    world.RunFrames(1);
    EXPECT_TRUE(log.Contains("Show achievements: 0"));
    EXPECT_FALSE(popup->gameObject()->activeSelf());

    bus->PushActivity(Finished("x", 1));
    world.RunFrames(1);
    EXPECT_TRUE(log.Contains("Handle activity: "));
    EXPECT_TRUE(log.Contains("Show achievements: 2"));
    ASSERT_TRUE(popup->gameObject()->activeInHierarchy());
    std::vector<std::string> rows;
    for (auto* row : popup->Rows()) rows.push_back(row->Achievement()->Title());
    EXPECT_EQ(rows, (std::vector<std::string>{"first", "second"}));

    // Each row shrinks away after six seconds; the popup stays until closed.
    world.RunFrames(60 * 7);
    // The rows are still in the list after shrinking: their scale goes to zero and they are not
    // removed.
    for (auto* row : popup->Rows()) EXPECT_NEAR(row->transform().localScale().x, 0.f, 1e-4f);
    EXPECT_TRUE(popup->gameObject()->activeSelf());
    // The box is the parent of the rows' container. The pointer is kept because the same box is
    // measured again after the next collection.
    eng::Transform* box = popup->collectedAchievementContainer->transform().parent();
    EXPECT_NEAR(box->localScale().x, 0.f, 1e-4f) << "nothing stays standing over the play";

    // A new collection shows the box again, at full size.
    bus->PushActivity(Finished("y", 0));
    // Added after the push but before the frame. Matching happens when the bus dispatches, so the
    // new achievement is still in time.
    collection->allAchievements.push_back(Make<GeneralAchievement>("third", {MissUnder(9)}));
    world.RunFrames(1);
    // "first" and "second" are collected already, so only "third" is new, and its row replaces the
    // two old ones instead of joining them.
    ASSERT_EQ(popup->Rows().size(), 1u);
    EXPECT_EQ(popup->Rows()[0]->Achievement()->Id(), "third");
    EXPECT_NEAR(box->localScale().x, 1.f, 1e-4f);
    popup->Hide();
    EXPECT_FALSE(popup->gameObject()->activeSelf());
}

}  // namespace
}  // namespace bb::test
