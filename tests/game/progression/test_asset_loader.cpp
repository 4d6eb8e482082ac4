// The progression content loader: kinds by name, references by id with shared children, and
// every broken entry refused with its reason while the rest still loads. The built-in files
// load whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <memory>
#include <string>

#include "engine/core/scene/Resources.h"
#include "game/progression/achievements/AchievementKinds.h"
#include "game/progression/assets/ProgressionAssets.h"
#include "game/progression/filters/CatalogueFilters.h"
#include "game/progression/filters/CountableFilters.h"
#include "game/progression/filters/RecordFilters.h"
#include "game/progression/ProgressionFixture.h"

namespace bb::test {
namespace {

// Adds one reader to the progression fixture. The tests judge a load from two sides: the returned
// asset set, which hands objects out by id and kind, and the inherited log, which holds the reason
// for each refusal.
class AssetLoaderTest : public ProgressionTest {
protected:
    // Wraps the entries in the outer object, so callers pass bare entries parted by commas. A
    // broken entry still gives a result and shows up in Refused(); a null result is kept for a
    // document that cannot be read as a whole.
    std::shared_ptr<ProgressionAssets> Read(const std::string& assets) {
        return ProgressionAssets::FromJson("{\"assets\": [" + assets + "]}", "test");
    }
};

TEST_F(AssetLoaderTest, EntriesBecomeTheirKindsWithTheirFields) {
    auto assets = Read(R"(
        {"id": "miss", "kind": "MissFilter", "totalMiss": 3, "compareModes": "EQUALS"},
        {"id": "week", "kind": "WeekFilter", "weekId": "week2", "useWeekId": true},
        {"id": "story", "kind": "StoryModeWeekFilter", "weekFilter": "week", "missFilter": "miss"},
        {"id": "day", "kind": "PlayAtDayOfWeekFilter", "dayOfWeek": "Friday", "fromHour": 6, "toHour": 9.5},
        {"id": "count", "kind": "VolatineCountableFilter", "count": 4, "compareModes": "MORE_THAN", "targets": ["miss", "day"]},
        {"id": "a", "kind": "HiddenAchievement", "title": "T", "content": "C", "usedSongOrWeekSprite": true,
         "filters": ["story", "count"]},
        {"id": "all", "kind": "AchievementCollection", "allAchievements": ["a"]})");
    ASSERT_NE(assets, nullptr);
    EXPECT_TRUE(assets->Refused().empty());
    auto story = assets->Get<StoryModeWeekFilter>("story");
    ASSERT_NE(story, nullptr);
    // This compares pointers, not contents: the reference inside "story" has to be the very object
    // Get returns for "week". A loader that built a fresh child for each reference would fail here
    // even with equal fields.
    EXPECT_EQ(story->weekFilter, assets->Get<WeekFilter>("week")) << "one object per id";
    EXPECT_EQ(story->missFilter->totalMiss, 3);
    EXPECT_EQ(story->missFilter->compareModes, CompareMode::EQUALS);
    auto day = assets->Get<PlayAtDayOfWeekFilter>("day");
    // The day is written by name but stored as a number; Friday becomes 5, as in a week where
    // Sunday is 0.
    EXPECT_EQ(day->dayOfWeek, 5);
    EXPECT_FLOAT_EQ(day->toHour, 9.5f);
    auto count = assets->Get<VolatineCountableFilter>("count");
    EXPECT_EQ(count->targets.size(), 2u);
    auto a = assets->Get<HiddenAchievement>("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->filters.size(), 2u);
    EXPECT_TRUE(a->usedSongOrWeekSprite);
    // The id exists, but it was loaded as a HiddenAchievement. Get checks the kind as well as the
    // id and answers null on a mismatch, so callers must test the result even for an id they know
    // is present.
    EXPECT_EQ(assets->Get<GeneralAchievement>("a"), nullptr) << "another kind";
    ASSERT_NE(assets->Get<AchievementCollection>("all"), nullptr);
    EXPECT_EQ(assets->Get<AchievementCollection>("all")->allAchievements.front(), a);
}

TEST_F(AssetLoaderTest, BrokenEntriesAreRefusedWithTheirReasonAndTheRestLoads) {
    struct Case {
        const char* entry;
        const char* reason;
    };
    // Each row breaks one rule, and the order of checks shows in the reasons. "lots" is no number
    // at all, while 99999999999 is a whole number too big for a 32-bit int, so it gets the range
    // message instead. Several rows name "good", the sound entry added below: it resolves, yet it
    // is a GoodFilter where a WeekFilter is wanted, or a bare string where a list of ids is
    // wanted.
    const Case cases[] = {
        {R"({"id": "x", "kind": "JumpFilter"})", "unknown kind"},
        {R"({"id": "x", "kind": "ScoreFilter", "score": "lots"})", "\"score\" is not a whole number"},
        {R"({"id": "x", "kind": "ScoreFilter", "score": 99999999999})", "\"score\" is out of range"},
        {R"({"id": "x", "kind": "MissFilter", "compareModes": "ABOUT"})", "\"compareModes\" is not one of its names"},
        {R"({"id": "x", "kind": "AccuracyFilter", "accuracy": 400})", "\"accuracy\" is out of range"},
        {R"({"id": "x", "kind": "StoryModeWeekFilter", "weekFilter": "nowhere"})", "refers to a missing entry"},
        {R"({"id": "x", "kind": "StoryModeWeekFilter", "weekFilter": "good"})", "of another kind"},
        {R"({"id": "x", "kind": "GeneralAchievement", "filters": "good"})", "\"filters\" is not a list of ids"},
        {R"({"id": "x", "kind": "GeneralAchievement", "title": 7})", "\"title\" is not a text"},
        {R"({"id": "x", "kind": "ChallengeAchievement", "filters": ["good"]})", "\"songFilter\" names no entry"},
        {R"({"id": "x", "kind": "NoneVolatineCountableFilter", "count": 2})", "needs \"targets\""},
        {R"({"id": "x", "kind": "ActionEventFilter"})", "\"eventId\" is missing"},
    };
    for (const Case& c : cases) {
        // Without this, a reason logged for an earlier row could satisfy the check for the current
        // one.
        log.Clear();
        // The broken entry stands first, so a loader that stopped at its first failure would lose
        // "good" and be caught by the last check of the loop.
        auto assets = Read(std::string(c.entry) + R"(, {"id": "good", "kind": "GoodFilter", "good": 2})");
        ASSERT_NE(assets, nullptr);
        EXPECT_TRUE(assets->Refused().count("x")) << c.entry;
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.reason)) << c.entry;
        EXPECT_NE(assets->Get<GoodFilter>("good"), nullptr) << c.entry;
    }
    // Entries without an id or of no kind are left out, each logged.
    auto assets = Read(R"({"kind": "GoodFilter"}, 5, {"id": "good", "kind": "GoodFilter"})");
    // Refused() is asked by id, and these two entries have none to ask for, so the log is where
    // their loss can be seen.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no \"id\""));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "not an object"));
    EXPECT_NE(assets->Get<GoodFilter>("good"), nullptr);
    // "[1, 2]" is valid JSON but has no "assets" list, and the next text is cut off in the middle.
    // Both fail as documents, which gives null rather than an empty set.
    EXPECT_EQ(ProgressionAssets::FromJson("[1, 2]", "test"), nullptr);
    EXPECT_EQ(ProgressionAssets::FromJson("{\"assets\": [", "test"), nullptr);
}

// The same fault, an id that does not load, has two outcomes. In an achievement's "filters" it
// refuses the achievement; in a collection's "allAchievements" it costs just that item, and the
// collection survives.
TEST_F(AssetLoaderTest, AListLeavesOutWhatDoesNotLoadAndAFilterListRefusesItsOwner) {
    auto assets = Read(R"(
        {"id": "ok", "kind": "GeneralAchievement"},
        {"id": "bad", "kind": "GeneralAchievement", "filters": ["missing"]},
        {"id": "miss", "kind": "MissFilter"},
        {"id": "all", "kind": "AchievementCollection", "allAchievements": ["ok", "bad", "miss", "ghost"]})");
    EXPECT_TRUE(assets->Refused().count("bad"));
    auto all = assets->Get<AchievementCollection>("all");
    ASSERT_NE(all, nullptr);
    // Of the four ids one remains: "bad" was itself refused, "miss" is a filter and not an
    // achievement, and "ghost" has no entry. The size is asserted because the next line indexes
    // the list.
    ASSERT_EQ(all->allAchievements.size(), 1u);
    EXPECT_EQ(all->allAchievements[0]->id, "ok");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "left out of all"));
}

// The nodes form a diamond, start to left and right and both to shared, with one link from shared
// back to start. Just that closing link is dropped; the four nodes and the map still load.
TEST_F(AssetLoaderTest, NodesShareChildrenAndACycleIsRefusedWithItsPath) {
    auto assets = Read(R"(
        {"id": "song", "kind": "SongFilter", "songIndex": 0},
        {"id": "stage", "kind": "ChallengeAchievement", "songFilter": "song", "difficultMode": "hard"},
        {"id": "start", "kind": "GeneralChallenge", "challengeAchievements": ["stage"], "nextChallenges": ["left", "right"]},
        {"id": "left", "kind": "GeneralChallenge", "nextChallenges": ["shared"]},
        {"id": "right", "kind": "GeneralChallenge", "nextChallenges": ["shared"]},
        {"id": "shared", "kind": "EmptyChallenge", "nextChallenges": ["start"]},
        {"id": "map", "kind": "ChallengeRoadMap", "start": "start"})");
    auto map = assets->Get<ChallengeRoadMap>("map");
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->StartChallenge()->NextChallenges().size(), 2u);
    const ChallengePtr left = map->StartChallenge()->NextChallenges()[0];
    const ChallengePtr right = map->StartChallenge()->NextChallenges()[1];
    ASSERT_EQ(left->NextChallenges().size(), 1u);
    EXPECT_EQ(left->NextChallenges()[0], right->NextChallenges()[0]) << "one shared child";
    EXPECT_NE(std::dynamic_pointer_cast<EmptyChallenge>(left->NextChallenges()[0]), nullptr);
    EXPECT_TRUE(left->NextChallenges()[0]->NextChallenges().empty()) << "the link back to the start is refused";
    // The path names "left" because start lists it before "right", so the loop is met on that side
    // first. Reordering the entries or the links may change this text.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "cycle of references: start -> left -> shared -> start"));
    EXPECT_EQ(assets->Get<ChallengeAchievement>("stage")->difficultMode, DifficultMode::hard);

    // Filters that refer to each other are refused, both of them.
    auto loop = Read(R"(
        {"id": "a", "kind": "VolatineCountableFilter", "targets": ["b"]},
        {"id": "b", "kind": "VolatineCountableFilter", "targets": ["a"]})");
    // Unlike a link between challenge nodes, a filter's target cannot simply be dropped: the cycle
    // takes down both owners.
    EXPECT_TRUE(loop->Refused().count("a"));
    EXPECT_TRUE(loop->Refused().count("b"));
}

// The built-in files, as built into the content folder: nothing refused, every kind and filter
// at least once, a road map with a fork, a shared child and an empty node.
TEST_F(AssetLoaderTest, TheBuiltInFilesLoadWhole) {
    // The root has to be set before the two Load calls, which name their files relative to it.
    eng::Resources::SetRoot(std::filesystem::path(BEATBOUT_BIN_DIR) / ".." / "content");
    auto achievements = ProgressionAssets::Load("progression/achievements");
    auto challenges = ProgressionAssets::Load("progression/challenges");
    ASSERT_NE(achievements, nullptr);
    ASSERT_NE(challenges, nullptr);
    EXPECT_TRUE(achievements->Refused().empty());
    EXPECT_TRUE(challenges->Refused().empty());
    // Refused() being empty is not enough: an item left out of a collection is logged without its
    // owner being refused, so the log is checked too.
    EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "ProgressionAssets"));

    auto collection = achievements->Get<AchievementCollection>("achievements");
    ASSERT_NE(collection, nullptr);
    EXPECT_GE(collection->allAchievements.size(), 12u);
    std::set<std::string> kinds;
    // Records the runtime kind of a filter and then goes down into the filters it holds, so a kind
    // used just inside a countable or story filter counts as well. It is a std::function because
    // the lambda calls itself. It dereferences its argument without a test, so the nested filters
    // must be set.
    std::function<void(const FilterPtr&)> note = [&](const FilterPtr& f) {
        kinds.insert(SimpleTypeName(typeid(*f)));
        if (auto c = std::dynamic_pointer_cast<BaseCountableFilter>(f))
            for (const FilterPtr& t : c->targets) note(t);
        if (auto s = std::dynamic_pointer_cast<StoryModeWeekFilter>(f)) note(s->weekFilter), note(s->missFilter);
    };
    for (const AchievementPtr& a : collection->allAchievements) {
        kinds.insert(SimpleTypeName(typeid(*a)));
        for (const FilterPtr& f : a->filters) note(f);
    }
    // This list is kept by hand; a new kind is not demanded of the built-in files until its name
    // is added here.
    for (const char* kind : {"GeneralAchievement", "HiddenAchievement", "LostGameAchievement", "AccuracyFilter",
                             "ScoreFilter", "PerfectFilter", "GoodFilter", "CoolFilter", "MissFilter",
                             "TopPercentFilter", "MaxTopPercentFilter", "LimitLaneFilter", "GameModeFilter",
                             "DifficultyModeFilter", "SongFilter", "WeekFilter", "StoryModeWeekFilter",
                             "PlayAtDayOfWeekFilter", "ActionEventFilter", "VolatineCountableFilter",
                             "NoneVolatineCountableFilter"})
        EXPECT_TRUE(kinds.count(kind)) << kind;

    auto map = challenges->Get<ChallengeRoadMap>("road-map");
    ASSERT_NE(map, nullptr);
    MakeLevel(WeeksCatalogue({1}));
    const std::vector<ChallengePtr> nodes = map->ApplyRoadMapRule();
    EXPECT_GE(map->StartChallenge()->NextChallenges().size(), 2u) << "a fork";
    int shared = 0, empty = 0;
    for (const ChallengePtr& node : nodes) {
        // Counts the links that point at this node by going through the children of all nodes. A
        // node listed by two others gets 2 and counts as shared; one with a single parent gets 1
        // and does not.
        int parents = 0;
        for (const ChallengePtr& other : nodes)
            for (const ChallengePtr& next : other->NextChallenges()) parents += next == node;
        shared += parents > 1;
        empty += std::dynamic_pointer_cast<EmptyChallenge>(node) != nullptr;
        // This holds for empty nodes too: after the road map's rule has been applied, they must
        // also carry at least one stage.
        EXPECT_FALSE(node->ChallengeAchievements().empty()) << node->id;
    }
    EXPECT_GE(shared, 1);
    EXPECT_GE(empty, 1);
    // The root is static state that outlives this test, so it is put back for those that follow.
    eng::Resources::Reset();
}

}  // namespace
}  // namespace bb::test
