// The story week picker: where the arrows go (wrap, skipped empty weeks, remote weeks with and
// without banners), where it opens, what each week shows, and that the screen and the level
// state never disagree about the week.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"

#include "engine/core/scene/Resources.h"
#include "engine/ui/UI.h"
#include "engine/audio/AudioSource.h"
#include "game/battle/hud/labels/HighScore.h"
#include "game/music/sound/AudioManager2.h"
#include "game/screens/week/WeekSelectItem.h"
#include "game/state/scene/GameStatic.h"

namespace bb::test {
namespace {

// Seven local weeks, 0 to 6; week 3 is left without songs below.
const std::vector<int> kWeeks{1, 3, 3, 2, 4, 1};

// The picker over a catalogue with a gap at week 3. The tests move by writing level->currentWeek
// and calling ShowWeek(), or by the arrows, then compare that field with what the picker shows.
class WeekSelectTest : public MenuWorldTest {
protected:
    void SetUp() override {
        MenuWorldTest::SetUp();
        // The catalogue comes out as weeks 0 to 5, and the loop moves 3, 4 and 5 up to 4, 5 and 6.
        // Only the number changes, so song names and ids keep the old one: week 4 lists "Song
        // w3s0" and week 6 still goes by "week5".
        level = MakeLevel(StoryCatalogue(kWeeks));
        // The ordered list numbers weeks without gaps; a week without songs is what a filter
        // of the list leaves behind.
        for (const SongPtr& song : level->listSong)
            if (song->week >= 3) ++song->week;
    }

    // The unlock is stored before the click because the picker chooses its first week while it
    // opens. Banners count in that choice too, so a test that needs them calls SetBanners() first.
    WeekSelect& Open(int unlocked) {
        LevelController::SetCurrentWeekUnlock("", unlocked, NoteDirection::UP_TO_DOWN);
        ModeSelectController& screen = EnterModeSelect();
        screen.OnClickStoryMode();
        return *screen.weekSelect;
    }

    static bool Shown(const eng::Ref<eng::GameObject>& object) { return object && object->activeInHierarchy(); }

    eng::Ref<LevelController> level;
};

struct NavCase {
    const char* name;
    // Entry i stands for week 7 + i, right after the last local week: {true, false} is week 7 with
    // data and week 8 without.
    std::vector<bool> banners;  // remote weeks, with or without data
    int from;
    int step;  // +1 NextWeek, -1 PrevWeek
    int to;
};

class WeekNavigation : public WeekSelectTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(WeekNavigation, ArrowsWrapAndSkipWeeksThatCannotBeShown) {
    const NavCase& c = GetParam();
    SetBanners(c.banners);
    // Ten is above 8, the highest week in the table, so no case starts from or lands on a locked
    // week.
    WeekSelect& picker = Open(10);
    level->currentWeek = c.from;
    ASSERT_TRUE(picker.ShowWeek()) << "the starting week must be showable";
    c.step > 0 ? picker.NextWeek() : picker.PrevWeek();
    EXPECT_EQ(level->currentWeek, c.to);
    EXPECT_EQ(picker.shownWeek, c.to) << "the screen shows another week than the state holds";
}

// An arrow keeps stepping until a week can be shown, across both ends. With {true, false},
// PrevWeek from 0 wraps to 8, finds no data and settles on 7; with {false, false} it passes 8 and
// 7 and reaches 6.
INSTANTIATE_TEST_SUITE_P(
    Table, WeekNavigation,
    ::testing::Values(NavCase{"NextStepsOn", {}, 1, 1, 2},
                      NavCase{"NextSkipsTheEmptyLocalWeek", {}, 2, 1, 4},
                      NavCase{"PrevSkipsTheEmptyLocalWeek", {}, 4, -1, 2},
                      NavCase{"NextFromTheLastLocalWeekWrapsWithoutBanners", {}, 6, 1, 0},
                      NavCase{"PrevFromTheFirstWeekWrapsToTheLastLocalWeek", {}, 0, -1, 6},
                      NavCase{"NextGoesOnToTheRemoteWeeks", {true, true}, 6, 1, 7},
                      NavCase{"NextPastTheLastRemoteWeekWraps", {true, true}, 8, 1, 0},
                      NavCase{"PrevFromTheFirstWeekGoesToTheLastRemoteWeek", {true, true}, 0, -1, 8},
                      NavCase{"PrevFromTheFirstWeekSkipsABannerWithoutData", {true, false}, 0, -1, 7},
                      NavCase{"NextSkipsABannerWithoutData", {false, true}, 6, 1, 8},
                      NavCase{"NextPastRemoteWeeksWithoutDataWraps", {false, false}, 6, 1, 0},
                      NavCase{"PrevPastRemoteWeeksWithoutDataReachesTheLocalWeeks", {false, false}, 0, -1, 6}),
    [](const auto& tp) { return std::string(tp.param.name); });

struct OpenCase {
    const char* name;
    std::vector<bool> banners;
    int unlocked;
    int opens;
};

class WeekOpening : public WeekSelectTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(WeekOpening, OpensOnTheHighestUnlockedWeekItCanShow) {
    const OpenCase& c = GetParam();
    SetBanners(c.banners);
    WeekSelect& picker = Open(c.unlocked);
    EXPECT_EQ(level->currentWeek, c.opens);
    EXPECT_EQ(picker.shownWeek, c.opens);
}

// The unlocked number is first cut to the last existing week, then lowered until a week can be
// shown. With {true, false}, 20 becomes 8, which has no data, so 7 opens; without banners 7
// becomes 6, and 3 gives way to 2 because week 3 has no songs.
INSTANTIATE_TEST_SUITE_P(
    Table, WeekOpening,
    ::testing::Values(OpenCase{"TheUnlockedWeek", {}, 2, 2},
                      OpenCase{"AfterTheLastLocalWeekWithoutBannersTheLastLocalWeek", {}, 7, 6},
                      OpenCase{"AfterTheLastLocalWeekTheFirstRemoteWeek", {true, true}, 7, 7},
                      OpenCase{"CappedAtTheLastRemoteWeek", {true, true}, 20, 8},
                      OpenCase{"ACappedWeekWithoutDataGivesWayDownwards", {true, false}, 20, 7},
                      OpenCase{"AnEmptyUnlockedLocalWeekGivesWayDownwards", {}, 3, 2}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(WeekSelectTest, AWeekShowsItsSongsScoreTitleAndLockOrStart) {
    GameStatic::saveHighScore("week-4", 1234);
    WeekSelect& picker = Open(2);
    level->currentWeek = 4;
    ASSERT_TRUE(picker.ShowWeek());
    // The lines are a fixed set, hidden or shown per week, and this check guards the indexing
    // below.
    ASSERT_EQ(picker.listTracks.size(), static_cast<std::size_t>(WeekTemplate::kTrackLines));
    EXPECT_EQ(picker.listTracks[0]->text(), "Song w3s0");
    EXPECT_EQ(picker.listTracks[1]->text(), "Song w3s1");
    EXPECT_TRUE(picker.listTracks[1]->gameObject()->activeInHierarchy());
    EXPECT_FALSE(picker.listTracks[2]->gameObject()->activeInHierarchy()) << "a week of two songs shows two lines";
    EXPECT_EQ(picker.currentWeek->text(), "SINGER 3");
    EXPECT_TRUE(picker.highScore->gameObject()->activeSelf());
    // Week 4 lies above the unlocked 2, so the lock shows; week 2 itself already counts as
    // unlocked and gets the start button.
    EXPECT_TRUE(Shown(picker.gLockWeek));
    EXPECT_FALSE(Shown(picker.gStartGame));

    level->currentWeek = 2;
    ASSERT_TRUE(picker.ShowWeek());
    EXPECT_FALSE(Shown(picker.gLockWeek));
    EXPECT_TRUE(Shown(picker.gStartGame));
    EXPECT_FALSE(picker.highScore->gameObject()->activeSelf()) << "no score of week 2 yet";
    // Week 2 has three songs, so the line hidden for week 4 must come back.
    EXPECT_TRUE(picker.listTracks[2]->gameObject()->activeInHierarchy());
}

TEST_F(WeekSelectTest, ABannerWeekHidesTheLockAndTheStartAndKeepsTheCard) {
    SetBanners({true});
    WeekSelect& picker = Open(2);
    // Kept only to compare identity later; without the null check two missing cards would compare
    // equal.
    const WeekSelectItem* card = picker.currentWeekItem.get();
    ASSERT_NE(card, nullptr);
    level->currentWeek = 7;
    ASSERT_TRUE(picker.ShowWeek());
    EXPECT_TRUE(picker.bannerAds->gameObject()->activeInHierarchy());
    EXPECT_EQ(picker.bannerAds->data, BannerAds::listWeekBanner[0]);
    EXPECT_EQ(picker.currentWeek->text(), "REMOTE WEEK 0");
    EXPECT_FALSE(Shown(picker.gLockWeek));
    EXPECT_FALSE(Shown(picker.gStartGame));
    EXPECT_EQ(picker.currentWeekItem.get(), card) << "the card stays while a banner shows";

    picker.NextWeek();  // wraps to week 0, a song week again
    EXPECT_FALSE(picker.bannerAds->gameObject()->activeInHierarchy());
    EXPECT_TRUE(Shown(picker.gStartGame));
}

TEST_F(WeekSelectTest, EachWeekGetsItsOwnCardAndAMissingOneTheDefault) {
    WeekSelect& picker = Open(6);
    // The screen registered a card per week of the catalogue; week 5 now names one it has not.
    for (const SongPtr& song : level->GetWeekSong(5)) song->weekId = "week-without-card";
    // Registered after Open(), so that it replaces the card the screen registered under the same
    // name. Week 6 looks for it because its songs kept the id "week5".
    eng::Resources::RegisterBuiltIn<WeekTemplate>(std::string(WeekTemplate::kPrefix) + "week5", [] {
        auto look = std::make_shared<WeekTemplate>();
        look->title = "FIVE";
        return look;
    });
    eng::Resources::RegisterBuiltIn<WeekTemplate>(WeekTemplate::kDefault, [] {
        auto look = std::make_shared<WeekTemplate>();
        look->title = "PLAIN";
        return look;
    });
    auto title = [&]() -> std::string {
        eng::Transform* band = picker.currentWeekItem->transform().Find("Band/Title");
        const eng::Text* text = band ? band->gameObject()->GetComponent<eng::Text>() : nullptr;
        return text ? text->text() : "(no title)";
    };
    level->currentWeek = 6;
    ASSERT_TRUE(picker.ShowWeek());
    EXPECT_EQ(title(), "FIVE");
    level->currentWeek = 5;
    ASSERT_TRUE(picker.ShowWeek());
    EXPECT_EQ(title(), "PLAIN");
    // A frame passes before the count so that the replaced card is gone.
    world.RunFrames(1);
    EXPECT_EQ(eng::FindObjectsOfType<WeekSelectItem>().size(), 1u) << "one card at a time";
}

TEST_F(WeekSelectTest, ShowingAWeekPlaysItsMusicAndHidingThePickerStopsIt) {
    WeekSelect& picker = Open(2);
    RunSeconds(1.5);
    EXPECT_EQ(level->mapPreloadId, "w2s0");
    EXPECT_GT(weekMusicPlays, 0);
    auto* sound = AudioManager2::Instance();
    // A track is started by hand so that the source surely plays before the close; otherwise the
    // final check could pass on silence.
    sound->PlayBGMusic("confirmMenu");
    ASSERT_TRUE(sound->bgmSource && sound->bgmSource->isPlaying()) << "no week music to stop";
    ModeSelectController& screen = *eng::FindObjectOfType<ModeSelectController>();
    screen.CloseWeekSelect();
    RunSeconds(1);
    EXPECT_FALSE(sound->bgmSource->isPlaying());
    // The picker is hidden, not destroyed, so the reference still holds here.
    EXPECT_FALSE(picker.gameObject()->activeInHierarchy());
}

TEST_F(WeekSelectTest, ThePickerIsKnownWhileItExists) {
    WeekSelect& picker = Open(1);
    EXPECT_EQ(WeekSelect::ins.get(), &picker);
    world.LoadScene(SceneController::SCENE_HOME);
    world.RunFrames(3);
    // The old scene took the picker with it, so the local reference must not be used any more; ins
    // has to read as null instead of pointing at it.
    EXPECT_EQ(WeekSelect::ins.get(), nullptr);
}

}  // namespace
}  // namespace bb::test
