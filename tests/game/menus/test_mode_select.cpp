// The mode-select screen: the story start and its guards, the try-week ad's outcomes, the
// free-play buttons with registered and missing scenes, the reset to story mode, and the
// difficulty picker's wrap.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"

#include "engine/ui/UI.h"

namespace bb::test {
namespace {

using SC = SceneController;
using Show = eng::ScriptedShow;

// Fixture for the mode-select cases. Each test gets a fresh level whose catalogue has four
// entries; the cases start weeks 1, 2 and 3 from it and treat week 4 as a remote one. Tests reach
// into level directly to choose a week or a mode instead of steering the whole menu there.
class ModeSelectTest : public MenuWorldTest {
protected:
    void SetUp() override {
        MenuWorldTest::SetUp();
        level = MakeLevel(StoryCatalogue({1, 3, 3, 2}));
    }

    // True when the game scene came up with a story song of `week` in play.
    bool StartedWeek(int week, int frames = 600) {
        // Gives up after the frame limit, so a start that never happens fails the test instead of
        // hanging it.
        if (!RunUntil([&] { return ActiveScene() == SC::SCENE_GAME; }, frames)) return false;
        const SongPtr song = level->GetCurrentSong();
        // The song can be null, so it is checked before its week is read. The game scene alone is
        // not enough: a start with another week's song, or in another mode, also returns false.
        return song && song->week == week && level->gameMode == GameMode::StoryMode;
    }

    eng::Ref<LevelController> level;
};

// One press of the story start. The first four values set up the state before the press, and
// starts says whether the game scene must follow.
struct StartCase {
    const char* name;
    int unlocked;     // the stored week unlock
    int week;         // the week picked
    int banners;      // remote weeks after the local ones
    // Written onto the screen before the press. In a refused case the flag must come out as it
    // went in, be it true or false.
    bool isStarting;  // a start already asked for
    bool starts;
};

class StoryStart : public ModeSelectTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StoryStart, OnlyAnUnlockedWeekWithSongsStartsOnce) {
    const StartCase& c = GetParam();
    // The round brackets matter: they ask for c.banners copies of true, where braces would make a
    // list of the two values. Zero banners give an empty vector.
    SetBanners(std::vector<bool>(static_cast<std::size_t>(c.banners), true));
    LevelController::SetCurrentWeekUnlock("", c.unlocked, NoteDirection::UP_TO_DOWN);
    ModeSelectController& screen = EnterModeSelect();
    // The difficulty is set on the picker and not on the level, so the later check for hard proves
    // that the start copies it across.
    screen.selectMode->currentDifficultMode = DifficultMode::hard;
    // The week is set by hand without opening the week picker, which leaves the guards inside the
    // start handler as the only thing that can refuse it.
    level->currentWeek = c.week;
    screen.isStarting = c.isStarting;
    screen.OnClickStartStoryMode();
    // No frame runs between the two presses, so the first must raise isStarting at once; a flag
    // raised only when the scene loads would let the second through.
    screen.OnClickStartStoryMode();  // a second press starts nothing more
    if (!c.starts) {
        // A wrongly accepted press gets three seconds to load its scene; checking straight away
        // would pass even if a load were on its way.
        RunSeconds(3);
        EXPECT_EQ(ActiveScene(), SC::SCENE_MODE_SELECT);
        EXPECT_EQ(built[SC::SCENE_GAME], 0);
        // Compared with the case's own value because a start under way must stay under way, while
        // a refused press must not leave the flag raised and block the next one.
        EXPECT_EQ(screen.isStarting, c.isStarting);
        return;
    }
    EXPECT_TRUE(screen.isStarting);
    ASSERT_TRUE(StartedWeek(c.week)) << "on " << ActiveScene();
    EXPECT_EQ(level->GetCurrentSong(), level->GetWeekSong(c.week).front());
    EXPECT_EQ(level->gameDifficultMode, DifficultMode::hard);
    EXPECT_FALSE(level->IsTryWeek());
    // Counts how often the scene was built, which would show a doubled start that ActiveScene
    // alone hides.
    EXPECT_EQ(built[SC::SCENE_GAME], 1);
}

// The unlock is inclusive: with 2 stored, week 2 starts, and with 1 stored it does not. The remote
// case stores 5 and picks week 4, so it passes the unlock comparison and is refused for its
// missing songs alone.
INSTANTIATE_TEST_SUITE_P(
    Guards, StoryStart,
    ::testing::Values(StartCase{"TheUnlockedWeekStarts", 2, 2, 0, false, true},
                      StartCase{"AWeekBelowTheUnlockStarts", 3, 1, 0, false, true},
                      StartCase{"AWeekAboveTheUnlockDoesNothing", 1, 2, 0, false, false},
                      StartCase{"ARemoteWeekHasNoSongsToStart", 5, 4, 2, false, false},
                      StartCase{"AStartUnderWayIgnoresThePress", 2, 2, 0, true, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct TryCase {
    const char* name;
    // Empty means that no rewarded ad is scripted at all, which differs from an ad that is shown
    // and closed early.
    std::optional<Show> rewarded;  // the primary rewarded ad and how it ends; none: no ad
    bool starts;
    const char* toast;  // "" for none
};

class TryWeek : public ModeSelectTest, public ::testing::WithParamInterface<TryCase> {};

// A locked week can be tried by watching an ad; an ad that fails or is skipped says so and
// brings the week's music back.
TEST_P(TryWeek, TheAdOutcomeDecides) {
    const TryCase& c = GetParam();
    // Queues a single rewarded ad, and the next call makes whatever is asked for after it come
    // back without one. With no value in the case, the very first request already finds nothing.
    if (c.rewarded) network.Script(eng::AdFormat::Rewarded, {true, *c.rewarded});
    network.SetWhenEmpty({false});
    MakeAds();
    world.RunFrames(3);
    // Only week 1 is unlocked while week 3 is picked below, so the week can be played through the
    // ad alone.
    LevelController::SetCurrentWeekUnlock("", 1, NoteDirection::UP_TO_DOWN);
    ModeSelectController& screen = EnterModeSelect();
    screen.OnClickStoryMode();
    level->currentWeek = 3;
    // The week is changed after the picker has opened, so the picker is told to show it again
    // before its music is counted.
    ASSERT_TRUE(screen.weekSelect->ShowWeek());
    RunSeconds(1.5);
    // Taken once the picker's music has started, so that a later rise means the music was started
    // again after the ad.
    const int musicBefore = weekMusicPlays;
    ASSERT_GT(musicBefore, 0) << "the picker plays the week's music";

    screen.OnClickTryWeekWithAds();
    world.RunFrames(10);
    if (c.starts) {
        ASSERT_TRUE(StartedWeek(3)) << "on " << ActiveScene();
        // The same week and mode as an ordinary start; this flag is what tells the two apart, and
        // StoryStart expects it to be false.
        EXPECT_TRUE(level->IsTryWeek());
        EXPECT_EQ(LevelController::GetCurrentWeekUnlock("", NoteDirection::UP_TO_DOWN), 1)
            << "a try unlocks nothing";
        return;
    }
    RunSeconds(1.5);
    // Compares the whole list, so a second toast fails the case just as a missing one does.
    EXPECT_EQ(VisibleToasts(), std::vector<std::string>{c.toast});
    EXPECT_GT(weekMusicPlays, musicBefore) << "the week's music does not come back";
    EXPECT_EQ(ActiveScene(), SC::SCENE_MODE_SELECT);
    // A flag left raised after a failed ad would make the screen ignore later starts.
    EXPECT_FALSE(screen.isStarting);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, TryWeek,
    ::testing::Values(TryCase{"WatchedStartsTheWeekAsATry", Show::Watched, true, ""},
                      TryCase{"SkippedSaysHowToTryTheWeek", Show::ClosedEarly, false,
                              ModeSelectController::kSkipTryWeekText},
                      TryCase{"NoAdSaysSo", std::nullopt, false, ModeSelectController::kNoAdsText}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct FreePlayCase {
    const char* name;
    // A pointer to a member function lets one test body drive four handlers. The call needs the
    // brackets in (screen.*c.click)(), since the call binds tighter than .* does.
    void (ModeSelectController::*click)();
    const char* scene;
};

class FreePlayButtons : public ModeSelectTest, public ::testing::WithParamInterface<FreePlayCase> {};

// A list scene that exists is opened with the picked difficulty; one that does not is logged
// and leaves every button working.
TEST_P(FreePlayButtons, OpenTheirListWithThePickedDifficulty) {
    const FreePlayCase& c = GetParam();
    ModeSelectController& screen = EnterModeSelect();
    screen.selectMode->currentDifficultMode = DifficultMode::easy;
    // Asked at run time, so a case follows the branch that fits the scenes this world has and
    // needs no change when a list scene is added.
    const bool registered = world.HasScene(c.scene);
    // Must exist before the click, because the message is logged during the click itself.
    eng::LogCapture log;
    (screen.*c.click)();
    if (!registered) {
        EXPECT_TRUE(log.Contains(std::string("ModeSelectController :: scene ") + c.scene + " is not registered"));
        EXPECT_FALSE(screen.isStarting);
        RunSeconds(2);
        EXPECT_EQ(ActiveScene(), SC::SCENE_MODE_SELECT);
        return;
    }
    EXPECT_TRUE(screen.isStarting);
    // Checked before any frame runs: the difficulty is handed over in the click, ahead of the
    // scene change.
    EXPECT_EQ(level->gameDifficultMode, DifficultMode::easy);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == c.scene; }, 600));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, FreePlayButtons,
    ::testing::Values(FreePlayCase{"FreePlay", &ModeSelectController::OnClickFreePlay, SC::SCENE_LEVEL_SELECT},
                      FreePlayCase{"TwoDueler", &ModeSelectController::OnClickFreePlayTwoDueler,
                                   SC::SCENE_LEVEL_SELECT_TWO_DUELER},
                      FreePlayCase{"SkyStep", &ModeSelectController::OnClickFreePlaySkyStep,
                                   SC::SCENE_LEVEL_SELECT_SKY_STEP},
                      FreePlayCase{"Shooting", &ModeSelectController::OnClickFreePlayShottingGame,
                                   SC::SCENE_LEVEL_SELECT_SHOTTING_GAME}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Week 1 with 2 unlocked would start on its own, so the free-play click before it is the only
// reason for the refusal. Both buttons therefore have to respect the same isStarting flag.
TEST_F(ModeSelectTest, AFreePlayListOnTheWayBlocksTheStoryStart) {
    LevelController::SetCurrentWeekUnlock("", 2, NoteDirection::UP_TO_DOWN);
    ModeSelectController& screen = EnterModeSelect();
    screen.OnClickFreePlay();
    level->currentWeek = 1;
    screen.OnClickStartStoryMode();
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_LEVEL_SELECT; }, 600));
    EXPECT_EQ(built[SC::SCENE_GAME], 0);
}

TEST_F(ModeSelectTest, TheScreenPutsTheStateBackInStoryMode) {
    level->gameMode = GameMode::FreePlay;
    ModeSelectController& screen = EnterModeSelect();
    EXPECT_EQ(level->gameMode, GameMode::StoryMode);
    EXPECT_TRUE(screen.gCharacterButton->activeSelf());
}

TEST_F(ModeSelectTest, TheCharacterButtonFollowsItsConstant) {
    AppConstants::SHOW_CHARACTER_SELECT = 0;
    ModeSelectController& screen = EnterModeSelect();
    EXPECT_FALSE(screen.gCharacterButton->activeSelf());
}

TEST_F(ModeSelectTest, TheStoryButtonsPickTheNoteDirectionAndOpenThePicker) {
    ModeSelectController& screen = EnterModeSelect();
    screen.OnClickStoryModeNoteUp();
    EXPECT_EQ(level->gameNoteDirection, NoteDirection::DOWN_TO_UP);
    EXPECT_TRUE(screen.IsWeekSelectShown());
    // Closed in between, so that the second check proves the other button opens the picker too and
    // does not just find it still open.
    screen.CloseWeekSelect();
    screen.OnClickStoryMode();
    EXPECT_EQ(level->gameNoteDirection, NoteDirection::UP_TO_DOWN);
    EXPECT_TRUE(screen.IsWeekSelectShown());
}

struct WrapCase {
    DifficultMode from;
    int steps;  // +1 NextMode, -1 PreviousMode, repeated
    DifficultMode to;
};

class SelectModeWrap : public ModeSelectTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(SelectModeWrap, StepsWrapBothWaysAndShowOnlyTheCurrentMode) {
    const WrapCase& c = GetParam();
    level->gameDifficultMode = c.from;
    ModeSelectController& screen = EnterModeSelect();
    SelectMode& picker = *screen.selectMode;
    ASSERT_EQ(picker.currentDifficultMode, c.from) << "the picker starts on the state's difficulty";
    // The sign picks the direction and the size the number of presses. For hard with -4 the picker
    // goes normal, easy, hard, normal.
    for (int i = 0; i < std::abs(c.steps); ++i) c.steps > 0 ? picker.NextMode() : picker.PreviousMode();
    EXPECT_EQ(picker.currentDifficultMode, c.to);
    // An entry's place in the list must equal the numeric value of its mode, and exactly that one
    // entry may be active.
    for (std::size_t i = 0; i < picker.listDifficultMode.size(); ++i)
        EXPECT_EQ(picker.listDifficultMode[i]->activeSelf(), static_cast<int>(i) == static_cast<int>(c.to)) << i;
}

INSTANTIATE_TEST_SUITE_P(Steps, SelectModeWrap,
                         ::testing::Values(WrapCase{DifficultMode::hard, 1, DifficultMode::easy},
                                           WrapCase{DifficultMode::easy, -1, DifficultMode::hard},
                                           WrapCase{DifficultMode::normal, 1, DifficultMode::hard},
                                           WrapCase{DifficultMode::normal, -1, DifficultMode::easy},
                                           WrapCase{DifficultMode::easy, 3, DifficultMode::easy},
                                           WrapCase{DifficultMode::hard, -4, DifficultMode::normal}));

// Every change of difficulty asks the facade for an interstitial that is not a main one.
TEST_F(ModeSelectTest, EveryDifficultyChangeMayBringAnInterstitial) {
    network.SetWhenEmpty({true, Show::Watched});
    MakeAds();
    PlayerStats::SetPlaySongCount(100);
    world.RunFrames(3);
    ModeSelectController& screen = EnterModeSelect();
    // Counted after the screen is up, so ads shown on the way in do not matter; one press must
    // then add exactly one.
    const int before = network.showCount(eng::AdFormat::Interstitial);
    screen.selectMode->NextMode();
    world.RunFrames(5);
    EXPECT_EQ(network.showCount(eng::AdFormat::Interstitial), before + 1);
}

}  // namespace
}  // namespace bb::test
