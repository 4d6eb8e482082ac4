// The achievement filters: comparisons and live verdicts, their texts, the payloads they read,
// the catalogue filters over the level state's list, the story-week sequence and the counts.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/progression/ActionEvent.h"
#include "game/progression/ActionEventArgs.h"
#include "game/progression/LiveMatchPayload.h"
#include "game/progression/MatchRecordView.h"
#include "game/progression/filters/CatalogueFilters.h"
#include "game/progression/filters/CountableFilters.h"
#include "game/progression/filters/LiveFilters.h"
#include "game/progression/filters/RecordFilters.h"
#include "game/progression/ProgressionFixture.h"

namespace bb::test {
namespace {

using CM = CompareMode;

// The kind must be one of the five names below, as any other leaves the pointer null when it is
// used. The target goes through SetTarget because the filters keep it in fields of their own, such
// as totalMiss in MissFilter.
std::shared_ptr<RecordCountFilter> CountFilter(const std::string& kind, int target, CM mode) {
    std::shared_ptr<RecordCountFilter> f;
    if (kind == "Score") f = std::make_shared<ScoreFilter>();
    if (kind == "Perfect") f = std::make_shared<PerfectFilter>();
    if (kind == "Good") f = std::make_shared<GoodFilter>();
    if (kind == "Cool") f = std::make_shared<CoolFilter>();
    if (kind == "Miss") f = std::make_shared<MissFilter>();
    f->SetTarget(target);
    f->compareModes = mode;
    return f;
}

// The names match those of CountFilter, and the other counts of the record stay untouched, which
// lets a test show that a filter reads just its own field.
void SetCount(MatchRecorder& r, const std::string& kind, int value) {
    if (kind == "Score") r.Score = value;
    if (kind == "Perfect") r.PerfectCount = value;
    if (kind == "Good") r.GoodCount = value;
    if (kind == "Cool") r.CoolCount = value;
    if (kind == "Miss") r.MissCount = value;
}

// The record is wrapped in the view that stands for a finished song, since filters decide by the
// kind of payload. The view lives for this one call, so a filter must not keep the pointer.
bool MatchOn(BaseAchievementFilter& filter, const std::shared_ptr<MatchRecorder>& record) {
    MatchRecordView view(record);
    return filter.Match(&view);
}

class FilterTest : public ProgressionTest {};

// Each counting filter reads its own field: match at the end, broken during play.
TEST_F(FilterTest, CountingFiltersCompareTheirFieldAndBreakOnlyWhenTheGoalIsLost) {
    struct Case {
        CM mode;
        int target, value;
        bool matches, broken;
    };
    // A goal is broken once further counting cannot bring it back. LESS_THAN 5 is lost at 5, and
    // EQUALS 0 is lost at 1, but EQUALS 3 at 2 can still be reached. MORE_THAN is not broken at 0,
    // because the count may still rise.
    const Case cases[] = {
        {CM::LESS_THAN, 5, 4, true, false},  {CM::LESS_THAN, 5, 5, false, true},  {CM::LESS_THAN, 5, 6, false, true},
        {CM::EQUALS, 0, 0, true, false},     {CM::EQUALS, 0, 1, false, true},     {CM::EQUALS, 3, 2, false, false},
        {CM::EQUALS, 3, 3, true, false},     {CM::MORE_THAN, 10, 10, false, false}, {CM::MORE_THAN, 10, 11, true, false},
        {CM::MORE_THAN, 10, 0, false, false},
    };
    for (const char* kind : {"Score", "Perfect", "Good", "Cool", "Miss"})
        for (const Case& c : cases) {
            auto filter = CountFilter(kind, c.target, c.mode);
            auto record = std::make_shared<MatchRecorder>();
            SetCount(*record, kind, c.value);
            // Another field at the value must not count for this filter.
            auto other = std::make_shared<MatchRecorder>();
            // The value goes into a foreign field: Miss for the Score filter, Score for the other
            // four. The filter's own field stays 0.
            SetCount(*other, std::string(kind) == "Score" ? "Miss" : "Score", c.value);
            SCOPED_TRACE(std::string(kind) + " mode " + std::to_string(static_cast<int>(c.mode)) + " target " +
                         std::to_string(c.target) + " value " + std::to_string(c.value));
            EXPECT_EQ(MatchOn(*filter, record), c.matches);
            EXPECT_EQ(filter->IsBroke(*record), c.broken);
            if (c.value != 0) {
                // The filter has to judge its own 0. For LESS_THAN 5 with a foreign value of 6
                // that means a match, as 0 is below 5, although 6 in its own field would fail. A
                // value of 0 is skipped because both records would look alike.
                EXPECT_EQ(MatchOn(*filter, other), CommonExtensions::Compare(c.mode, 0, c.target));
            }
        }
}

TEST_F(FilterTest, AccuracyComparesFloatsAndIsNeverBrokenDuringPlay) {
    struct Case {
        CM mode;
        float target, value;
        bool matches;
    };
    // The comparisons are strict: 95 is not more than 95, while 95.5 is.
    const Case cases[] = {{CM::MORE_THAN, 95.f, 95.5f, true}, {CM::MORE_THAN, 95.f, 95.f, false},
                          {CM::LESS_THAN, 50.f, 49.99f, true}, {CM::EQUALS, 100.f, 100.f, true},
                          {CM::LESS_THAN, 50.f, 80.f, false}};
    for (const Case& c : cases) {
        AccuracyFilter filter;
        filter.accuracy = c.target;
        filter.compareModes = c.mode;
        auto record = std::make_shared<MatchRecorder>();
        record->Accuracy = c.value;
        EXPECT_EQ(MatchOn(filter, record), c.matches) << c.target << " vs " << c.value;
        // Accuracy can go up or down until the song ends, so even 80 against "less than 50" does
        // not count as broken.
        EXPECT_FALSE(filter.IsBroke(*record));
    }
}

// The colour shows whether the condition holds at this moment, not whether the goal is lost. A
// score of 3000 against "more than 3000" is red although one more point turns it green.
TEST_F(FilterTest, LiveAndEndLinesTurnGreenOnlyWhileTheConditionHolds) {
    auto miss = CountFilter("Miss", 5, CM::LESS_THAN);
    MatchRecorder record;
    record.MissCount = 4;
    EXPECT_EQ(miss->LiveUpdate(record), "<color=#00FF00>Miss < 5: 4</color>");
    record.MissCount = 5;
    EXPECT_EQ(miss->LiveUpdate(record), "<color=#FF0000>Miss < 5: 5</color>");

    // A "more than" score stays red until it passes.
    auto score = CountFilter("Score", 3000, CM::MORE_THAN);
    record.Score = 3000;
    EXPECT_EQ(score->LiveUpdate(record), "<color=#FF0000>Score > 3000: 3000</color>");
    record.Score = 3001;
    EXPECT_EQ(score->LiveUpdate(record), "<color=#00FF00>Score > 3000: 3001</color>");

    AccuracyFilter accuracy;
    accuracy.accuracy = 80.f;
    accuracy.compareModes = CM::MORE_THAN;
    record.Accuracy = 92.5f;
    // The live line puts a percent sign after both numbers, while the end line below prints the
    // same numbers without it.
    EXPECT_EQ(accuracy.LiveUpdate(record), "<color=#00FF00>Accuracy > 80%: 92.5%</color>");
    // The view gets its own copy of the record, so the later changes through view.Recorder leave
    // the local record as it was.
    auto view = MatchRecordView(std::make_shared<MatchRecorder>(record));
    EXPECT_EQ(accuracy.EndUpdate(view), "<color=#00FF00>Accuracy > 80: 92.5</color>");
    view.Recorder->Accuracy = 70.25f;
    EXPECT_EQ(accuracy.EndUpdate(view), "<color=#FF0000>Accuracy > 80: 70.25</color>");
    view.Recorder->Score = 10;
    EXPECT_EQ(score->EndUpdate(view), "<color=#FF0000>Score > 3000: 10</color>");
}

TEST_F(FilterTest, DescriptionsReadAsThePlayerSeesThem) {
    // The week and song texts further down look into the level's lists, so the level has to exist
    // before those descriptions are asked for.
    MakeLevel(WeeksCatalogue({1, 2}));
    auto red = [](const char* symbol) { return std::string("<color=#FF0000>") + symbol + "</color>"; };
    // A miss count that must equal 0 has a wording of its own. Other targets use the general form
    // of name, red sign and number.
    EXPECT_EQ(CountFilter("Miss", 0, CM::EQUALS)->Description(), "No miss");
    EXPECT_EQ(CountFilter("Miss", 3, CM::LESS_THAN)->Description(), "Miss " + red("<") + " 3");
    EXPECT_EQ(CountFilter("Score", 5000, CM::MORE_THAN)->Description(), "Score " + red(">") + " 5000");
    EXPECT_EQ(CountFilter("Cool", 2, CM::EQUALS)->Description(), "Cool " + red("=") + " 2");
    AccuracyFilter accuracy;
    accuracy.accuracy = 97.5f;
    accuracy.compareModes = CM::MORE_THAN;
    EXPECT_EQ(accuracy.Description(), "Accuracy " + red(">") + " 97.5%");

    TopPercentFilter top;
    top.rating = 10.f;
    // Whole floats are printed without decimals, so 10.f reads as 10, while the 97.5 above keeps
    // its fraction.
    EXPECT_EQ(top.Description(), "Get into 10% of top players");
    EXPECT_EQ(MaxTopPercentFilter().Description(), "Get into 1% of top players");
    LimitLaneFilter lanes;
    lanes.limitLane = 2;
    EXPECT_EQ(lanes.Description(), "Only press on 2 lanes");
    GameModeFilter mode;
    mode.gameMode = MatchGameMode::SkyStepFreePlay;
    EXPECT_EQ(mode.Description(), "Finish song in <color=#00FF00>Sky Step</color> mode");
    // Every occurrence of the keyword is replaced, not just the first.
    EXPECT_EQ(mode.ReplaceKeywords("Win in ~mode~, twice ~mode~"),
              "Win in <color=#00FF00>Sky Step</color>, twice <color=#00FF00>Sky Step</color>");
    DifficultyModeFilter difficulty;
    difficulty.difficultMode = DifficultMode::hard;
    EXPECT_EQ(difficulty.Description(), "Play in hard mode");
    PlayAtDayOfWeekFilter day;
    // Day 6 is Saturday, and hours are floats, so 23.5 stands for half past eleven in the evening.
    day.dayOfWeek = 6;
    day.fromHour = 20.f;
    day.toHour = 23.5f;
    EXPECT_EQ(day.Description(), "Playing from 20 to 23.5 on Saturday");
    ActionEventFilter action;
    action.eventId = "fan-blade-gust";
    EXPECT_EQ(action.Description(), "Hit fan-blade-gust");

    // Week 0 is the first week: the ordinal of 1, never 0.
    WeekFilter week;
    EXPECT_EQ(week.Description(), "Play at 1st week");
    week.week = 1;
    EXPECT_EQ(week.Description(), "Play at 2nd week");
    // Once useWeekId is set, the id decides the text and the index, still 1 here, is ignored.
    week.useWeekId = true;
    week.weekId = "week1";
    EXPECT_EQ(week.Description(), "Play at week1 week");
    StoryModeWeekFilter story;
    story.weekFilter = std::make_shared<WeekFilter>();
    story.weekFilter->week = 2;
    story.missFilter = MissFilter::UnlimitMissFilter();
    EXPECT_EQ(story.Description(), "Play at 3rd week and unlock it in the Story Mode");
    SongFilter song;
    // The song index runs through the whole list across the weeks. With one song in week 0, index
    // 1 is the first song of week 1, w1s0.
    song.songIndex = 1;
    EXPECT_EQ(song.Description(), "Play Song w1s0 song");
}

TEST_F(FilterTest, PayloadsOfAnotherKindMatchNothing) {
    auto record = std::make_shared<MatchRecorder>();
    // A rating of 1 and no misses would satisfy both record filters, so a refusal below can come
    // from the payload's kind alone.
    record->Rating = 1;
    LiveMatchPayload live(record);
    auto event = std::make_shared<ActionEvent>("gust");
    ActionEventArgs action(event);
    MatchRecordView view(record);

    auto miss = CountFilter("Miss", 5, CM::LESS_THAN);
    MaxTopPercentFilter top;
    ActionEventFilter gust;
    gust.eventId = "gust";
    EXPECT_FALSE(miss->Match(&live));
    EXPECT_FALSE(miss->Match(&action));
    // A null payload is a plain mismatch and must not be dereferenced.
    EXPECT_FALSE(miss->Match(nullptr));
    EXPECT_FALSE(top.Match(&action));
    EXPECT_TRUE(top.Match(&view));
    EXPECT_FALSE(gust.Match(&view));
    EXPECT_TRUE(gust.Match(&action));
    gust.eventId = "breeze";
    EXPECT_FALSE(gust.Match(&action));
}

TEST_F(FilterTest, RatingLanesModesAndDifficultiesMatchTheirRecords) {
    struct Case {
        // Cases share filter objects, so a match must leave nothing behind in them. The record is
        // new for each case: mode comes from the table and set fills in the rest.
        const char* what;
        std::shared_ptr<BaseAchievementFilter> filter;
        std::function<void(MatchRecorder&)> set;
        MatchGameMode mode;
        bool matches;
    };
    // The limit is exclusive: with 10, a rating of 9 matches and 10 does not. In TwoDueler mode
    // even a rating of 1 is refused.
    auto top10 = std::make_shared<TopPercentFilter>();
    top10->rating = 10.f;
    auto max = std::make_shared<MaxTopPercentFilter>();
    auto oneLane = std::make_shared<LimitLaneFilter>();
    oneLane->limitLane = 1;
    auto story = std::make_shared<GameModeFilter>();
    story->gameMode = MatchGameMode::StoryMode;
    auto hard = std::make_shared<DifficultyModeFilter>();
    hard->difficultMode = DifficultMode::hard;
    const Case cases[] = {
        {"rating 9 in top 10", top10, [](MatchRecorder& r) { r.Rating = 9; }, MatchGameMode::FreePlay, true},
        {"rating 10 not in top 10", top10, [](MatchRecorder& r) { r.Rating = 10; }, MatchGameMode::FreePlay, false},
        {"two players have no rating", top10, [](MatchRecorder& r) { r.Rating = 1; }, MatchGameMode::TwoDueler, false},
        {"rating 1 is the top", max, [](MatchRecorder& r) { r.Rating = 1; }, MatchGameMode::StoryMode, true},
        {"rating 2 is not", max, [](MatchRecorder& r) { r.Rating = 2; }, MatchGameMode::StoryMode, false},
        {"not for two players", max, [](MatchRecorder& r) { r.Rating = 1; }, MatchGameMode::TwoDueler, false},
        {"one lane pressed often", oneLane,
         [](MatchRecorder& r) {
             // The filter counts different lanes, not presses, so thirty presses on lane 2 still
             // make one lane.
             for (int i = 0; i < 30; ++i) r.OnPressedLane(2);
         },
         MatchGameMode::FreePlay, true},
        {"two lanes", oneLane,
         [](MatchRecorder& r) {
             // Two different lanes exceed the limit of 1, although each was pressed just once.
             r.OnPressedLane(0);
             r.OnPressedLane(3);
         },
         MatchGameMode::FreePlay, false},
        {"story", story, [](MatchRecorder&) {}, MatchGameMode::StoryMode, true},
        {"upward notes are not story", story, [](MatchRecorder&) {}, MatchGameMode::NodeUp, false},
        {"hard", hard, [](MatchRecorder& r) { r.Difficulty = DifficultMode::hard; }, MatchGameMode::FreePlay, true},
        {"normal", hard, [](MatchRecorder& r) { r.Difficulty = DifficultMode::normal; }, MatchGameMode::FreePlay,
         false},
    };
    for (const Case& c : cases) {
        auto record = Record("s", 1, c.mode);
        c.set(*record);
        EXPECT_EQ(MatchOn(*c.filter, record), c.matches) << c.what;
    }
}

TEST_F(FilterTest, DayAndHourAreReadOnTheLocalClock) {
    PlayAtDayOfWeekFilter filter;
    filter.dayOfWeek = 6;  // Saturday
    filter.fromHour = 20.f;
    // The last hour counts in full: with 23 here, 23:59 still matches. At the other end 20:00 is
    // in and 19:59 is out.
    filter.toHour = 23.f;
    struct Case {
        int day, hour, minute;
        bool matches;
    };
    // 26 December 2026 is a Saturday.
    const Case cases[] = {{26, 23, 59, true}, {26, 20, 0, true}, {26, 19, 59, false}, {27, 21, 0, false},
                          {19, 22, 30, true}};
    for (const Case& c : cases) {
        auto record = std::make_shared<MatchRecorder>();
        // The moment is built in local time, so the filter, which reads the local clock, gets back
        // the day and hour of the table.
        record->Date = LocalMoment(c.day, c.hour, c.minute);
        EXPECT_EQ(MatchOn(filter, record), c.matches) << c.day << " " << c.hour << ":" << c.minute;
    }
}

TEST_F(FilterTest, SongFilterFindsItsSongInTheCurrentList) {
    LevelController* level = MakeLevel(WeeksCatalogue({1, 3}));
    SongFilter byIndex;
    byIndex.name = "third";
    // The list is w0s0, w1s0, w1s1, w1s2, so index 2 is w1s1. The name serves the error message
    // below and plays no part in the search.
    byIndex.songIndex = 2;
    ASSERT_NE(byIndex.GetSong(), nullptr);
    EXPECT_EQ(byIndex.GetSong()->id, "w1s1");
    EXPECT_TRUE(MatchOn(byIndex, Record("w1s1", 1, MatchGameMode::FreePlay)));
    EXPECT_FALSE(MatchOn(byIndex, Record("w1s2", 1, MatchGameMode::FreePlay)));
    // The week keyword gives the index counted from 0, unlike the ordinals in the descriptions.
    EXPECT_EQ(byIndex.ReplaceKeywords("~songName~ by ~singer~ (week ~week~)"), "Song w1s1 by Singer 1 (week 1)");

    // Out of range: logged, and the last song of the list stands in.
    byIndex.songIndex = 9;
    ASSERT_NE(byIndex.GetSong(), nullptr);
    EXPECT_EQ(byIndex.GetSong()->id, "w1s2");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Song filter third has index is out of range9"));

    SongFilter byId;
    byId.targetSpecificSong = true;
    byId.songId = "w0s0";
    EXPECT_TRUE(MatchOn(byId, Record("w0s0", 0, MatchGameMode::StoryMode)));
    byId.songId = "nowhere";
    EXPECT_EQ(byId.GetSong(), nullptr);
    EXPECT_FALSE(MatchOn(byId, Record("nowhere", 0, MatchGameMode::StoryMode)));

    // An empty list: nothing matches and the texts are empty.
    level->listSong.clear();
    byIndex.songIndex = 0;
    EXPECT_EQ(byIndex.GetSong(), nullptr);
    EXPECT_FALSE(MatchOn(byIndex, Record("w0s0", 0, MatchGameMode::FreePlay)));
    EXPECT_EQ(byIndex.Description(), "");
    // The keywords are replaced by nothing rather than left in the text, so only the characters
    // around them remain.
    EXPECT_EQ(byIndex.ReplaceKeywords("[~songName~|~singer~|~week~]"), "[||]");
    EXPECT_EQ(byIndex.Icon(), nullptr);
}

TEST_F(FilterTest, WeekFilterByIndexOrById) {
    MakeLevel(WeeksCatalogue({1, 2, 2}));
    WeekFilter byIndex;
    byIndex.week = 2;
    WeekFilter byId;
    byId.useWeekId = true;
    byId.weekId = "week1";
    auto record = Record("w2s0", 2, MatchGameMode::StoryMode);
    EXPECT_TRUE(MatchOn(byIndex, record));
    EXPECT_FALSE(MatchOn(byId, record));
    // The record still has week index 2, so this match shows that the filter by id reads WeekId
    // and not the index.
    record->WeekId = "week1";
    EXPECT_TRUE(MatchOn(byId, record));
}

// The unlock weeks: N names the N-th story week, index N - 1, capped at the last week.
TEST_F(FilterTest, ModeUnlockFiltersNameTheirUnlockWeekCappedAtTheLastOne) {
    AppConstants::NOTE_UP_UNLOCK_WEEK = 3;
    AppConstants::SHOOTING_UNLOCK_WEEK = 40;
    MakeLevel(WeeksCatalogue({1, 1, 1, 1, 1, 1}));  // weeks 0..5
    // The constant counts from 1 and the filter from 0, so unlock week 3 becomes index 2.
    EXPECT_EQ(WeekFilter::NoteUpWeekFilter()->week, 2);
    EXPECT_EQ(WeekFilter::ShootingWeekFilter()->week, 4);
    auto unlock = StoryModeWeekFilter::UnlockNoteUpModeFilter();
    EXPECT_EQ(unlock->weekFilter->week, 2);
    // The largest int with LESS_THAN lets any practical number of misses through, so this filter
    // in effect has no miss limit.
    EXPECT_EQ(unlock->missFilter->totalMiss, std::numeric_limits<int>::max());
    EXPECT_EQ(unlock->missFilter->compareModes, CM::LESS_THAN);
    // A new object on every call.
    EXPECT_NE(StoryModeWeekFilter::UnlockNoteUpModeFilter(), unlock);
}

class StoryWeekFilterTest : public FilterTest {
protected:
    void SetUp() override {
        FilterTest::SetUp();
        MakeLevel(WeeksCatalogue({1, 3}));
    }
    // The limit is exclusive: with 3, a song with two misses is kept and one with three is not.
    static std::shared_ptr<StoryModeWeekFilter> WeekOne(int missLimit) {
        auto filter = std::make_shared<StoryModeWeekFilter>();
        filter->weekFilter = std::make_shared<WeekFilter>();
        filter->weekFilter->week = 1;
        filter->missFilter = std::make_shared<MissFilter>();
        filter->missFilter->totalMiss = missLimit;
        filter->missFilter->compareModes = CM::LESS_THAN;
        return filter;
    }
    // The id follows the catalogue's pattern for week 1, so the songs kept by the filter can be
    // compared with the songs of that week.
    static std::shared_ptr<MatchRecorder> Song(int index, int misses, bool clearWeek = false,
                                                MatchGameMode mode = MatchGameMode::StoryMode) {
        auto record = Record("w1s" + std::to_string(index), 1, mode);
        record->MissCount = misses;
        record->ClearWeek = clearWeek;
        return record;
    }
    bool Play(StoryModeWeekFilter& filter, const std::string& achievement, const std::shared_ptr<MatchRecorder>& r) {
        // The kept songs are stored under the achievement's id, so the id has to be set before the
        // match runs.
        filter.achievementId = achievement;
        return MatchOn(filter, r);
    }
};

// Week 1 has three songs, and all three stay under the limit with 0, 2 and 1 misses. The match
// comes with the third record, which completes the set and carries ClearWeek.
TEST_F(StoryWeekFilterTest, TheWeekIsCompleteWhenEverySongWasKeptAndTheLastClearsIt) {
    auto filter = WeekOne(3);
    EXPECT_FALSE(Play(*filter, "a", Song(0, 0)));
    EXPECT_FALSE(Play(*filter, "a", Song(1, 2)));
    EXPECT_TRUE(Play(*filter, "a", Song(2, 1, true)));
    EXPECT_EQ(Achievements().GetNoMissedSongsInWeek("a", 1).size(), 3u);
}

TEST_F(StoryWeekFilterTest, AMissedSongIsDroppedUntilPlayedAgainUnderTheLimit) {
    auto filter = WeekOne(3);
    Play(*filter, "a", Song(0, 0));
    Play(*filter, "a", Song(1, 0));
    EXPECT_FALSE(Play(*filter, "a", Song(0, 3)));  // the second try of song 0 misses too much
    // ClearWeek alone is not enough. Song 0 was dropped by its three misses, so two of the three
    // songs are kept at this point.
    EXPECT_FALSE(Play(*filter, "a", Song(2, 0, true)));
    EXPECT_EQ(Achievements().GetNoMissedSongsInWeek("a", 1), (std::vector<std::string>{"w1s1", "w1s2"}));
    // The order of the songs does not matter: replaying song 0 fills the gap, and the week
    // completes because this record also clears it.
    EXPECT_TRUE(Play(*filter, "a", Song(0, 0, true)));
}

TEST_F(StoryWeekFilterTest, TryWeeksOtherModesAndOtherWeeksStoreNothing) {
    auto filter = WeekOne(3);
    // No record in this test has a miss, so the try flag, the mode or the week must be what keeps
    // it out.
    auto tryWeek = Song(0, 0);
    tryWeek->TryWeek = true;
    EXPECT_FALSE(Play(*filter, "a", tryWeek));
    EXPECT_FALSE(Play(*filter, "a", Song(1, 0, false, MatchGameMode::NodeUp)));
    EXPECT_FALSE(Play(*filter, "a", Song(1, 0, false, MatchGameMode::FreePlay)));
    auto otherWeek = Record("w0s0", 0, MatchGameMode::StoryMode);
    // Week 0 has a single song, so a filter that ignored the week number could take this record
    // for a completed week.
    otherWeek->ClearWeek = true;
    EXPECT_FALSE(Play(*filter, "a", otherWeek));
    EXPECT_TRUE(Achievements().GetNoMissedSongsInWeek("a", 1).empty());
    EXPECT_TRUE(Achievements().GetNoMissedSongsInWeek("a", 0).empty());
}

// Two achievements on one week with different miss limits keep their songs apart: the strict
// one does not complete on songs only the lenient one kept.
TEST_F(StoryWeekFilterTest, EachAchievementKeepsItsOwnSongsOfTheWeek) {
    auto strict = WeekOne(1);
    auto lenient = WeekOne(5);
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        // The middle song has 3 misses, which is under the lenient limit of 5 but not under the
        // strict limit of 1. The strict list ends with songs 0 and 2, the lenient one with all
        // three.
        const int misses = i == 1 ? 3 : 0;
        const bool strictDone = Play(*strict, "strict", Song(i, misses, last));
        const bool lenientDone = Play(*lenient, "lenient", Song(i, misses, last));
        EXPECT_FALSE(strictDone) << i;
        EXPECT_EQ(lenientDone, last) << i;
    }
    EXPECT_EQ(Achievements().GetNoMissedSongsInWeek("strict", 1), (std::vector<std::string>{"w1s0", "w1s2"}));
}

class CountableTest : public FilterTest {
protected:
    template <class F>
    static std::shared_ptr<F> Counting(int count, CM mode) {
        auto filter = std::make_shared<F>();
        filter->count = count;
        filter->compareModes = mode;
        filter->achievementId = "counted";
        auto hard = std::make_shared<DifficultyModeFilter>();
        hard->difficultMode = DifficultMode::hard;
        filter->targets.push_back(hard);
        return filter;
    }
    static std::shared_ptr<MatchRecorder> Hard(bool hard) {
        auto record = std::make_shared<MatchRecorder>();
        record->Difficulty = hard ? DifficultMode::hard : DifficultMode::easy;
        return record;
    }
};

TEST_F(CountableTest, TheCountAfterEachCountedEventIsComparedWithTheTarget) {
    struct Case {
        CM mode;
        int count;
        std::vector<bool> matches;  // counted events 1, 2, 3, 4
    };
    const Case cases[] = {{CM::LESS_THAN, 3, {true, true, false, false}},
                          {CM::MORE_THAN, 2, {false, false, true, true}},
                          {CM::EQUALS, 3, {false, false, true, false}}};
    for (const Case& c : cases) {
        // All cases store their counter under the same id, so the stored count of one case would
        // otherwise carry over into the next.
        store.DeleteAll();
        // This kind keeps its count in the object, while the stored kind keeps it under the
        // achievement id. Both see the same events, yet the stored counter ends at 4 and not 8, so
        // they do not share a count.
        auto memory = Counting<VolatineCountableFilter>(c.count, c.mode);
        auto stored = Counting<NoneVolatineCountableFilter>(c.count, c.mode);
        for (std::size_t i = 0; i < c.matches.size(); ++i) {
            // An event that fails a target counts nothing.
            EXPECT_FALSE(MatchOn(*memory, Hard(false)));
            EXPECT_FALSE(MatchOn(*stored, Hard(false)));
            // The event is counted before the comparison: EQUALS 3 matches at the third event, and
            // MORE_THAN 2 first matches there too.
            EXPECT_EQ(MatchOn(*memory, Hard(true)), c.matches[i]) << "event " << i + 1;
            EXPECT_EQ(MatchOn(*stored, Hard(true)), c.matches[i]) << "event " << i + 1;
        }
        // Counting goes on past the target, so Current reaches 4 even where the target is 2 or 3.
        EXPECT_EQ(memory->Progress().Current, 4);
        EXPECT_EQ(memory->Progress().Target, c.count);
        EXPECT_EQ(stored->Progress().Current, 4);
        EXPECT_EQ(Achievements().GetCounter("counted"), 4);
    }
}

TEST_F(CountableTest, WithoutAnAchievementIdOrTargetsItCannotCount) {
    auto filter = Counting<NoneVolatineCountableFilter>(1, CM::EQUALS);
    filter->achievementId.clear();
    // Without an id there is no key to store the count under, so the match throws instead of
    // returning false.
    EXPECT_THROW(MatchOn(*filter, Hard(true)), std::logic_error);
    filter->achievementId = "x";
    filter->targets.clear();
    // An empty target list counts nothing. Read as "every target matches" it would hold for any
    // event, so it needs this separate answer.
    EXPECT_FALSE(MatchOn(*filter, Hard(true)));
    EXPECT_EQ(Achievements().GetCounter("x"), 0);
    EXPECT_THROW((void)filter->Description(), std::logic_error);
}

TEST_F(CountableTest, TargetsLendTheirKeywordsAndAvatars) {
    MakeLevel(WeeksCatalogue({2}));
    auto filter = Counting<VolatineCountableFilter>(2, CM::EQUALS);
    // The one target so far is a difficulty, which has no avatar. The song target added below
    // makes the whole filter count as one with an avatar.
    EXPECT_FALSE(filter->IsAvatarAchievementFilter());
    auto song = std::make_shared<SongFilter>();
    song->songIndex = 1;
    auto mode = std::make_shared<GameModeFilter>();
    mode->gameMode = MatchGameMode::Challenge;
    filter->targets = {song, mode};
    EXPECT_TRUE(filter->IsAvatarAchievementFilter());
    // Each target fills in its own keyword and leaves the others for the next: the song gives the
    // name, index 1 being w0s1, and the mode gives the coloured text.
    EXPECT_EQ(filter->ReplaceKeywords("~songName~ in ~mode~"), "Song w0s1 in <color=#00FF00>Challenge</color>");
}

}  // namespace
}  // namespace bb::test
