// The ordered song list: week order, mode filters, renumbered play weeks, week overrides.
#include <gtest/gtest.h>

#include <ostream>

#include "LevelStateFixture.h"

using namespace bb;
using namespace bb::test;

namespace {

// Catalogue order on purpose not week order: x12 stands early, the free-play-only f1 sits
// before c1 in the same week, b2 has no note-up chart.
std::shared_ptr<SongData> Catalogue() {
    // The authored weeks 0, 1, 2, 3, 9 and 12 have gaps, so the renumbering has something to
    // close: the play weeks in the cases below run from 0 to 5 without a hole.
    return MakeCatalogue({
        {.id = "t", .week = 0, .weekId = "w0"},
        {.id = "a1", .week = 1, .weekId = "w1"},
        {.id = "x12", .week = 12, .weekId = "w12"},
        {.id = "a2", .week = 1, .weekId = "w1"},
        {.id = "b1", .week = 2, .weekId = "w2"},
        {.id = "b2", .week = 2, .noteUp = false, .weekId = "w2"},
        {.id = "f1", .week = 3, .freePlayOnly = true, .weekId = "w3"},
        {.id = "c1", .week = 3, .weekId = "w3"},
        {.id = "z9", .week = 9, .weekId = "w9"},
    });
}

// ids and weeks are parallel: weeks[i] is the renumbered play week of ids[i]. Story lists leave
// out f1 and note-up lists leave out b2.
struct OrderCase {
    const char* name;
    int weekOrder;
    GameMode mode;
    NoteDirection direction;
    std::vector<std::string> ids;
    std::vector<int> weeks;
};
// Prints the case name in failure messages; it must stay in the namespace of OrderCase to be
// found.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// Read the order digit by digit from the left; digit d names authored week d-1. 321 gives week 2
// (b1, b2), week 1 (a1, a2) and week 0 (t) as play weeks 0, 1 and 2, then x12, c1 and z9 as 3, 4
// and 5. Digits whose week has no songs use up no number, so in the identity order x12 gets 4,
// straight after c1.
const OrderCase kOrderCases[] = {
    {"IdentityStory", 123456789, GameMode::StoryMode, NoteDirection::UP_TO_DOWN,
     {"t", "a1", "a2", "b1", "b2", "c1", "x12", "z9"}, {0, 1, 1, 2, 2, 3, 4, 5}},
    {"SecondWeekFirstStory", 213456789, GameMode::StoryMode, NoteDirection::UP_TO_DOWN,
     {"a1", "a2", "t", "b1", "b2", "c1", "x12", "z9"}, {0, 0, 1, 2, 2, 3, 4, 5}},
    // Weeks no digit names follow in catalogue order.
    {"ReversedThreeStory", 321, GameMode::StoryMode, NoteDirection::UP_TO_DOWN,
     {"b1", "b2", "a1", "a2", "t", "x12", "c1", "z9"}, {0, 0, 1, 1, 2, 3, 4, 5}},
    {"IdentityFreePlay", 123456789, GameMode::FreePlay, NoteDirection::UP_TO_DOWN,
     {"t", "a1", "a2", "b1", "b2", "f1", "c1", "x12", "z9"}, {0, 1, 1, 2, 2, 3, 3, 4, 5}},
    {"SwappedFreePlayNoteUp", 213, GameMode::FreePlay, NoteDirection::DOWN_TO_UP,
     {"a1", "a2", "t", "b1", "x12", "f1", "c1", "z9"}, {0, 0, 1, 2, 3, 4, 4, 5}},
    {"SwappedStoryNoteUp", 213456789, GameMode::StoryMode, NoteDirection::DOWN_TO_UP,
     {"a1", "a2", "t", "b1", "c1", "x12", "z9"}, {0, 0, 1, 2, 3, 4, 5}},
    // A repeated digit appends its week again.
    {"RepeatedDigitStory", 1123, GameMode::StoryMode, NoteDirection::UP_TO_DOWN,
     {"t", "t", "a1", "a2", "b1", "b2", "x12", "c1", "z9"}, {0, 0, 1, 1, 2, 2, 3, 4, 5}},
    // The minus sign is no digit.
    {"NegativeOrderStory", -21, GameMode::StoryMode, NoteDirection::UP_TO_DOWN,
     {"a1", "a2", "t", "x12", "b1", "b2", "c1", "z9"}, {0, 0, 1, 2, 3, 3, 4, 5}},
};

class OrderedList : public LevelStateTest, public ::testing::WithParamInterface<OrderCase> {};

// Each rebuild is followed by one in the other mode, as happens when the player goes from the
// story to free play and back; the list must come out the same every time.
TEST_P(OrderedList, EveryRebuildGivesTheSameOrderAndWeeks) {
    const OrderCase& c = GetParam();
    // Set before the level is made, because its wake already builds the list from this value.
    AppConstants::WEEK_ORDER = c.weekOrder;
    LevelController* level = MakeLevel(Catalogue());
    // One rebuild is not enough to prove the order. Rebuilding writes play weeks into the shared
    // records: with 213 a1 goes from week 1 to 0, so a second pass that grouped by week instead of
    // authoredWeek would take it for the tutorial week and shuffle the list further.
    for (int round = 0; round < 4; ++round) {
        level->gameMode = c.mode;
        level->gameNoteDirection = c.direction;
        level->UpdateListSong();
        ASSERT_EQ(Ids(level->listSong), c.ids) << "rebuild " << round;
        ASSERT_EQ(Weeks(level->listSong), c.weeks) << "rebuild " << round;

        // The other mode keeps a different set of songs and so numbers weeks differently. Its
        // leftovers in the records must not leak into the next round.
        level->gameMode = c.mode == GameMode::StoryMode ? GameMode::FreePlay : GameMode::StoryMode;
        level->gameNoteDirection = NoteDirection::UP_TO_DOWN;
        level->UpdateListSong();
    }
}

INSTANTIATE_TEST_SUITE_P(WeekOrders, OrderedList, ::testing::ValuesIn(kOrderCases),
                         [](const auto& tp) { return std::string(tp.param.name); });

class OrderedListState : public LevelStateTest {};

// The list shares the catalogue's records, so renumbering changes what other users of the
// catalogue see in week. authoredWeek keeps the original value, and a song that the mode leaves
// out is not renumbered at all.
TEST_F(OrderedListState, HoldsTheCatalogueRecordsAndLeftOutSongsKeepTheirWeek) {
    AppConstants::WEEK_ORDER = 213456789;
    auto catalogue = Catalogue();
    LevelController* level = MakeLevel(catalogue);
    ASSERT_EQ(level->listSong.front(), catalogue->FindSong("a1")) << "no copies";
    EXPECT_EQ(catalogue->FindSong("a1")->week, 0) << "the play week shows in the catalogue record";
    EXPECT_EQ(catalogue->FindSong("a1")->authoredWeek, 1);
    EXPECT_EQ(catalogue->FindSong("f1")->week, 3) << "left out of the story list";
}

TEST_F(OrderedListState, WakeBuildsTheListAndTheDefaultDifficulty) {
    AppConstants::DEFAULT_DIFFICULTY = 2;
    LevelController* level = MakeLevel(Catalogue());
    EXPECT_EQ(level->gameMode, GameMode::StoryMode);
    EXPECT_EQ(level->gameDifficultMode, DifficultMode::hard);
    // Nine catalogue songs less the free-play-only f1.
    EXPECT_EQ(level->listSong.size(), 8u);

    // Both values are changed after the wake, so neither can take effect until
    // OnRemoteConfigLoaded applies them again. With 321 the list starts with authored week 2,
    // hence b1.
    AppConstants::WEEK_ORDER = 321;
    AppConstants::DEFAULT_DIFFICULTY = 0;
    level->OnRemoteConfigLoaded();
    EXPECT_EQ(level->listSong.front()->id, "b1");
    EXPECT_EQ(level->gameDifficultMode, DifficultMode::easy);
}

// logged tells whether the remote value had to be corrected, so that a valid limit and a corrected
// value with the same result stay distinct.
struct DifficultyCase {
    int remote;
    DifficultMode used;
    bool logged;
};

TEST_F(OrderedListState, ARemoteDefaultDifficultyIsBoundedToTheThree) {
    // 0 and 2 are the valid ends and pass silently. -1 is raised to easy, 3 and 1000000 are
    // lowered to hard, and each correction leaves a warning.
    const DifficultyCase cases[] = {
        {-1, DifficultMode::easy, true},  {0, DifficultMode::easy, false}, {2, DifficultMode::hard, false},
        {3, DifficultMode::hard, true},   {1000000, DifficultMode::hard, true},
    };
    LevelController* level = MakeLevel(Catalogue());
    for (const DifficultyCase& c : cases) {
        // Opened anew for each case, or the warning for -1 would also be found when 0 is checked.
        eng::LogCapture log;
        AppConstants::DEFAULT_DIFFICULTY = c.remote;
        level->OnRemoteConfigLoaded();
        EXPECT_EQ(level->gameDifficultMode, c.used) << c.remote;
        EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "default difficulty out of range"), c.logged) << c.remote;
    }
}

TEST_F(OrderedListState, NoteUpListAndDirectionChange) {
    LevelController* level = MakeLevel(Catalogue());
    // This list keeps the catalogue order and skips only songs with no note-up chart, so f1 is in
    // it. It raises needUpdateListSong because the ordered list has been replaced and must be
    // rebuilt before it is used again.
    level->LoadListSongForNoteUpMode();
    EXPECT_EQ(Ids(level->listSong), (std::vector<std::string>{"t", "a1", "x12", "a2", "b1", "f1", "c1", "z9"}))
        << "catalogue order";
    EXPECT_TRUE(level->needUpdateListSong);

    // Lowered by hand so that the next calls show which of them raises it: choosing the direction
    // already in use must not, a real change must.
    level->needUpdateListSong = false;
    level->SelectGameNoteDirection(NoteDirection::UP_TO_DOWN);
    EXPECT_FALSE(level->needUpdateListSong) << "same direction: nothing to do";
    level->SelectGameNoteDirection(NoteDirection::DOWN_TO_UP);
    EXPECT_TRUE(level->needUpdateListSong);
    // GetSong searches the current list and not the catalogue, so b2 cannot be found while the
    // note-up list is loaded.
    EXPECT_EQ(level->GetSong("b2"), nullptr);
}

// The event id is the prefix of the saved key: spring- and current-week-unlock together hold 1,
// which becomes the current week. e1 in week 5 stands before e2 in week 0 to show that event songs
// are neither sorted nor renumbered.
TEST_F(OrderedListState, EventModeUsesTheEventSongsAsTheyAre) {
    auto event = MakeCatalogue({{.id = "e1", .week = 5}, {.id = "e2", .week = 0}});
    event->eventData.eventId = "spring-";
    eng::Prefs::SetInt("spring-current-week-unlock", 1);
    LevelController* level = MakeLevel(Catalogue());
    level->eventSongData = event;
    level->EnterEventMode();
    EXPECT_EQ(level->gameMode, GameMode::EventMode);
    EXPECT_EQ(level->eventId, "spring-");
    EXPECT_EQ(level->currentWeek, 1);
    EXPECT_EQ(Ids(level->listSong), (std::vector<std::string>{"e1", "e2"}));
    EXPECT_EQ(Weeks(level->listSong), (std::vector<int>{5, 0})) << "event weeks are not renumbered";

    // Leaving must undo all of it: mode, event id, current week and the story list. A leftover
    // event id would put the event prefix on story scores.
    level->QuitEventMode();
    EXPECT_EQ(level->gameMode, GameMode::StoryMode);
    EXPECT_EQ(level->eventId, "");
    EXPECT_EQ(level->currentWeek, 0);
    EXPECT_EQ(level->listSong.front()->id, "t");
}

TEST_F(OrderedListState, EnterEventModeWithoutEventCatalogueKeepsTheStory) {
    eng::LogCapture log;
    LevelController* level = MakeLevel(Catalogue());
    // With no event catalogue the call only warns; mode and list stay as they were, so the player
    // is not left with an empty list.
    level->EnterEventMode();
    EXPECT_EQ(level->gameMode, GameMode::StoryMode);
    EXPECT_EQ(level->listSong.size(), 8u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "EnterEventMode"));
}

struct WeekOverrideCase {
    const char* name;
    std::string text;
    std::vector<std::string> ids;
};
void PrintTo(const WeekOverrideCase& c, std::ostream* os) { *os << c.name; }

// The text is a week id, a colon and song ids separated by commas. w2:c1,a1 takes out b1 and b2
// and puts c1 and a1 in their place, while both also stay in their own weeks and so appear twice.
// A trailing comma adds nothing, and text after a second colon is dropped.
const WeekOverrideCase kOverrides[] = {
    {"ReplacesTheWeekInPlace", "w2:c1,a1", {"t", "a1", "a2", "c1", "a1", "c1", "x12", "z9"}},
    {"SkipsUnknownIds", "w1:nope,b2,", {"t", "b2", "b1", "b2", "c1", "x12", "z9"}},
    {"IgnoresFurtherParts", "w0:a2:b1", {"a2", "a1", "a2", "b1", "b2", "c1", "x12", "z9"}},
    {"EmptyListRemovesTheWeek", "w1:", {"t", "b1", "b2", "c1", "x12", "z9"}},
    {"AllReplacesTheWholeList", "all:z9,nope,t", {"z9", "t"}},
    // Neither may touch the list: the old code inserted at position -1.
    {"UnknownWeekIdChangesNothing", "w7:a1,b1", {"t", "a1", "a2", "b1", "b2", "c1", "x12", "z9"}},
    {"TextWithoutColonChangesNothing", "w1", {"t", "a1", "a2", "b1", "b2", "c1", "x12", "z9"}},
};

class WeekOverride : public LevelStateTest, public ::testing::WithParamInterface<WeekOverrideCase> {};

// Compares the whole list, so songs outside the replaced week are checked to have kept their
// places too.
TEST_P(WeekOverride, ChangesTheListAsWritten) {
    LevelController* level = MakeLevel(Catalogue());
    level->ChangeListSongWeek(GetParam().text);
    EXPECT_EQ(Ids(level->listSong), GetParam().ids);
}

INSTANTIATE_TEST_SUITE_P(Texts, WeekOverride, ::testing::ValuesIn(kOverrides),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(OrderedListState, UnknownWeekIdIsLogged) {
    eng::LogCapture log;
    LevelController* level = MakeLevel(Catalogue());
    level->ChangeListSongWeek("w7:a1");
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no song has week id w7"));
}

TEST_F(OrderedListState, WeekQueries) {
    LevelController* level = MakeLevel(Catalogue());
    // The number is a play week, after renumbering, while the text overload goes by weekId, which
    // renumbering leaves alone.
    EXPECT_EQ(Ids(level->GetWeekSong(1)), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(Ids(level->GetWeekSong(std::string_view("w2"))), (std::vector<std::string>{"b1", "b2"}));
    // 5 is the play week of z9, the highest after renumbering, and not the authored 12. MAX_WEEK
    // then caps it at 3.
    EXPECT_EQ(level->GetMaxWeekLocal(), 5);
    AppConstants::MAX_WEEK = 3;
    EXPECT_EQ(level->GetMaxWeekLocal(), 3);
    LevelController::remoteWeekBannerCount = [] { return 2; };
    EXPECT_EQ(level->GetMaxWeek(), 5);
    level->currentWeek = 5;
    EXPECT_EQ(level->GetWeekBannerIndex(), 1);
    // The singer of each week's first song: the tutorial week, then a1's and b1's.
    for (const char* id : {"t", "a1", "b1", "c1"}) level->GetSong(id)->singer = std::string("singer-") + id;
    // Four names come back, for play weeks 0 to 3 while the local cap is still 3; x12 and z9 in
    // weeks 4 and 5 add none.
    EXPECT_EQ(level->GetListWeekName(),
              (std::vector<std::string>{"singer-t", "singer-a1", "singer-b1", "singer-c1"}));
}

}  // namespace
