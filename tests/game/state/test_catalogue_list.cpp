// The free-play list: tabs, the notice row of the unlock road, row contents, and the song
// records and helpers the rows use.
#include <gtest/gtest.h>

#include <ostream>

#include <map>

#include "FakeSongListView.h"
#include "LevelStateFixture.h"
#include "engine/render/sprites/Sprite.h"
#include "game/state/catalogue/SongDiscAvatar.h"

using namespace bb;
using namespace bb::test;

namespace {

std::shared_ptr<SongData> Catalogue() {
    auto data = MakeCatalogue({
        {.id = "t", .week = 0},
        {.id = "s1", .week = 1},
        {.id = "s2", .week = 1},
        {.id = "s3", .week = 1},
        {.id = "s4", .week = 2},
        {.id = "s5", .week = 2},
    });
    // The order differs from the catalogue's and "gone" matches no song, so the news tab can show
    // that it follows this list and skips unknown ids.
    data->listNewSongsID = {"s5", "gone", "s2"};
    return data;
}

// Sets up a level and a hub over one shared catalogue but leaves the list to StartList, so that a
// test can first write the preferences, constants and static lists the first load reads.
class SongList : public LevelStateTest {
protected:
    void SetUp() override {
        LevelStateTest::SetUp();
        // Set before the hub exists, because the hub's set-up unlocks these songs and this
        // catalogue has "t" in place of the usual tutorial.
        ListSongController::listSongIdsDefaultUnlock = {"t"};
        catalogue = Catalogue();
        level = MakeLevel(catalogue);
        hub = MakeHub(catalogue);
    }
    // The list component wakes and starts on the next frame, as in a scene.
    ListSongController* StartList() {
        list = eng::GameObject::Create("list")->AddComponent<ListSongController>(view);
        // One frame is enough for the component to start and fill the fake view, so tests can read
        // the rows right after this returns.
        world.RunFrames(1);
        return list;
    }
    static std::string N() { return ListSongController::NOTICE_ROW_ID; }

    std::shared_ptr<SongData> catalogue;
    LevelController* level = nullptr;
    GameStatic* hub = nullptr;
    // Shared with the list component; the test keeps its own pointer to read what was recorded.
    std::shared_ptr<FakeSongListView> view = std::make_shared<FakeSongListView>();
    ListSongController* list = nullptr;
};

struct NoticeCase {
    const char* name;
    // Goes into SONG_UNLOCK_BY_PLAY; with 0 no notice row is expected.
    int unlockByPlay;
    // Stars earned and ads watched, by song id; they are saved as preferences before the list
    // starts.
    std::map<std::string, int> stars;
    std::map<std::string, int> ads;
    std::vector<std::string> rows;
    std::vector<std::string> numbers;
};
void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }

// Three stars on s1 move the notice past both s1 and s2, to stand before s3. Three paid ads on s1
// move it past s1 alone, because s1 still has no stars. With no progress it stands second, after
// the tutorial.
const NoticeCase kNotices[] = {
    {"OffByDefault", 0, {}, {}, {"t", "s1", "s2", "s3", "s4", "s5"}, {"1", "2", "3", "4", "5", "6"}},
    {"BeforeTheFirstLockedSongButNeverFirst", 1, {}, {},
     {"t", "text_notice", "s1", "s2", "s3", "s4", "s5"}, {"1", "notice", "2", "3", "4", "5", "6"}},
    {"AfterTheStarredSongs", 1, {{"s1", 3}}, {},
     {"t", "s1", "s2", "text_notice", "s3", "s4", "s5"}, {"1", "2", "3", "notice", "4", "5", "6"}},
    {"SkipsASongWhoseAdsArePaid", 1, {}, {{"s1", 3}},
     {"t", "s1", "text_notice", "s2", "s3", "s4", "s5"}, {"1", "2", "notice", "3", "4", "5", "6"}},
};

class NoticeRow : public SongList, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeRow, StandsOnceWhereTheUnlockRoadStarts) {
    const NoticeCase& c = GetParam();
    // The constant and the saved progress must be in place before StartList, since the rows are
    // built there. TearDown puts the constant back.
    AppConstants::SONG_UNLOCK_BY_PLAY = c.unlockByPlay;
    for (const auto& [id, stars] : c.stars) eng::Prefs::SetInt("high_score_star_" + id, stars);
    for (const auto& [id, ads] : c.ads) eng::Prefs::SetInt("ads_song_" + id, ads);
    StartList();
    // The notice appears among the ids as "text_notice", so its row carries a record with that id
    // and is not an empty row.
    EXPECT_EQ(view->RowIds(), c.rows);
    EXPECT_EQ(view->Numbers(), c.numbers);
    // The notice row is lower than a song row, so heights have to be asked per row.
    for (std::size_t i = 0; i < view->rows.size(); ++i)
        EXPECT_FLOAT_EQ(view->heights[i], view->rows[i].isNotice ? 120.f : 300.f);
    EXPECT_FLOAT_EQ(view->depth, 220.f);
}

INSTANTIATE_TEST_SUITE_P(Progress, NoticeRow, ::testing::ValuesIn(kNotices),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(SongList, RowsShowPriceAdsAndState) {
    // The sixth constructor argument marks the song as online; price and unlock state then follow
    // its own costAds.
    auto online = std::make_shared<Song>("net", "", "Net", "", false, true, true, true);
    online->costAds = 2;
    auto freeOnline = std::make_shared<Song>("free", "", "Free", "", false, true, true, true);
    // Added to the level's list and not to the catalogue, so the rows must come from the level.
    level->listSong.push_back(online);
    level->listSong.push_back(freeOnline);
    catalogue->FindSong("s1")->unlock = true;
    GameStatic::setNumberAdsOfSong("s2", 2);
    GameStatic::setNumberAdsOfSong("net", 1);
    GameStatic::setFavoriteSong("s2", true);
    eng::Prefs::SetInt("high_score_star_s2", 2);
    // Raises the shared ad price, so s2 with two ads watched needs 3 - 2 = 1 more. The song "net"
    // ignores that price and needs 2 - 1 = 1.
    GameStatic::countTotalNumberSongUnlock();  // the next ad unlock costs 3
    StartList();

    std::map<std::string, SongRowInfo> rows;
    // Keyed by id so that the checks do not depend on row order; each row must have a song here.
    for (const SongRowInfo& r : view->rows) rows[r.song->id] = r;
    // The unlock flag on the record alone brings the needed ads to zero.
    EXPECT_EQ(rows["s1"].adsNeeded, 0) << "unlocked from the start";
    EXPECT_EQ(rows["s2"].price, 3);
    EXPECT_EQ(rows["s2"].adsNeeded, 1);
    EXPECT_EQ(rows["s2"].stars, 2);
    EXPECT_TRUE(rows["s2"].isFavorite);
    EXPECT_FALSE(rows["s2"].isUnlocked);
    EXPECT_TRUE(rows["t"].isUnlocked) << "the tutorial is unlocked by the set-up";
    EXPECT_EQ(rows["net"].price, 2) << "an online song has its own price";
    EXPECT_EQ(rows["net"].adsNeeded, 1);
    EXPECT_FALSE(rows["net"].isUnlocked);
    EXPECT_TRUE(rows["free"].isUnlocked) << "online without a price";
}

TEST_F(SongList, TabsAndTheirRows) {
    // Marked in the order s4, t, while the tab lists t first: favourites follow the catalogue and
    // not the time of marking.
    GameStatic::setFavoriteSong("s4", true);
    GameStatic::setFavoriteSong("t", true);
    auto online = std::make_shared<Song>("net", "", "Net", "", false, true, true, true);
    // The stream tab reads this static list, which is separate from the level's songs.
    ListSongController::listOnlineSongs = {online};
    StartList();

    list->loadListSong(ListSongController::FAVOURITE_SONGS, false);
    EXPECT_EQ(view->RowIds(), (std::vector<std::string>{"t", "s4"}));
    list->loadListSong(ListSongController::NEWS_SONGS, false);
    EXPECT_EQ(view->RowIds(), (std::vector<std::string>{"s5", "s2"})) << "unknown ids are skipped";
    list->LoadListSongWeek(2);
    EXPECT_EQ(view->RowIds(), (std::vector<std::string>{"s4", "s5"}));
    // Loading a week also switches the current tab, with no separate call.
    EXPECT_EQ(list->currentTab, ListSongController::WEEK_SONGS);
    list->loadListSong(ListSongController::STREAM_SONGS, false);
    EXPECT_EQ(view->RowIds(), (std::vector<std::string>{"net"}));
    // The whole toast list is compared, so none of the tabs loaded before may have raised one.
    EXPECT_EQ(view->toasts, (std::vector<std::string>{"Cần mạng để chơi bài hát trong khu vực này !!!"}));
    EXPECT_EQ(list->getSongByID("net"), online) << "online songs are found too";
    EXPECT_EQ(list->getSongByID("nope"), nullptr);
}

TEST_F(SongList, AllSongsStopAtTheWeekCap) {
    // Set before the list starts, since the cap is applied as rows are gathered; s4 and s5 are in
    // week 2 and drop out.
    AppConstants::MAX_WEEK = 1;
    StartList();
    EXPECT_EQ(view->RowIds(), (std::vector<std::string>{"t", "s1", "s2", "s3"}));
}

TEST_F(SongList, JumpsNearTheFirstLockedSong) {
    // With t already open, this leaves s4 at index 4 as the first locked song. The row before it
    // is 3, and two rows above that is 1.
    for (const char* id : {"s1", "s2", "s3"}) GameStatic::setSongStatus(id, 1);
    StartList();
    // Starting the list records jumps of its own, which would hide the ones under test.
    view->jumps.clear();
    list->loadListSong(ListSongController::ALL_SONGS, true);
    EXPECT_EQ(view->jumps, (std::vector<int>{1})) << "two rows above the row before s4";
    list->loadListSong(ListSongController::ALL_SONGS, false);
    // Without the jump flag the list goes to the top, recorded as a jump to row 0.
    EXPECT_EQ(view->jumps, (std::vector<int>{1, 0}));
}

TEST_F(SongList, NewSongsAreAnnouncedOnce) {
    // Leaves a saved mark that the list uses up when it starts. Removing the mark is what keeps
    // the later reload silent.
    GameStatic::addSongExtra("s5");
    StartList();
    EXPECT_EQ(view->toasts, (std::vector<std::string>{"New songs update!!!"}));
    EXPECT_EQ(view->jumps.back(), 0);
    EXPECT_FALSE(eng::Prefs::HasKey("recent_add_new_songs"));
    list->reloadData();
    EXPECT_EQ(view->toasts.size(), 1u);
}

TEST_F(SongList, ReloadReturnsToTheSavedPosition) {
    StartList();
    view->firstVisible = 3;
    view->lastShown = 6;
    // Switching the object off makes the list ask the view for its position and remember it.
    list->gameObject()->SetActive(false);
    EXPECT_EQ(list->savedFirstVisibleRow, 3);
    view->jumps.clear();
    list->reloadData();
    // The order counts: the reload first returns to the top and then moves to the restored place,
    // so the second jump is where the list rests.
    EXPECT_EQ(view->jumps, (std::vector<int>{0, 4}));
}

TEST_F(SongList, ScrollAndSliderFollowEachOther) {
    StartList();
    // Each handler moves just the other control. If it also set its own, the two would keep
    // triggering each other, and the lists below would hold extra values.
    list->OnScrollRect(0.25f);
    list->OnVerticalSlide(0.75f);
    EXPECT_EQ(view->slider, (std::vector<float>{0.25f}));
    EXPECT_EQ(view->scroll, (std::vector<float>{0.75f}));
}

TEST_F(SongList, NeighboursAndIndexes) {
    StartList();
    // Written after the list has loaded, so the neighbour lookups must read the saved stars at
    // call time and not from the built rows.
    eng::Prefs::SetInt("high_score_star_s1", 2);
    eng::Prefs::SetInt("high_score_star_s3", 1);
    EXPECT_EQ(list->getStarOfLastSong("s2"), 2);
    EXPECT_EQ(list->getStarOfNextSong("s2"), 1);
    // The first song has no predecessor, and that counts as zero stars.
    EXPECT_EQ(list->getStarOfLastSong("t"), 0);
    EXPECT_EQ(ListSongController::GetSongIndex("s4"), 4);
    EXPECT_EQ(ListSongController::GetSongIndex("nope"), -1);
}

TEST_F(SongList, UnlockAllNeedsACatalogue) {
    eng::LogCapture log;
    // No frame runs between adding the component and the call, so it has not started and has no
    // catalogue yet.
    ListSongController* bare = eng::GameObject::Create("bare")->AddComponent<ListSongController>(view);
    bare->unlockAllSong();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Song Data is null"));
    // The refused call must leave the saved unlocks alone as well as log the error.
    EXPECT_FALSE(GameStatic::isSongUnlock("s3"));
    StartList();
    list->unlockAllSong();
    EXPECT_TRUE(GameStatic::getListSongLocked().empty());
}

TEST_F(SongList, NewSongUpdateRefusesAnEmptyIdList) {
    eng::LogCapture log;
    // The id list is empty at this point; accepting it would wipe out the catalogue, so the six
    // songs must remain.
    ListSongController::UpdateNewSongData(*catalogue);
    EXPECT_EQ(catalogue->listSong.size(), 6u);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "UpdateNewSongData"));

    ListSongController::listSongIds = {"n1", "n2"};
    // The hook returns whether it found a title and fills both names if so. It answers for n1
    // only, which leaves n2 to show the fallback to the id.
    ListSongController::readChartTitle = [](const std::string& id, std::string& name, std::string& singer) {
        if (id != "n1") return false;
        name = "Chart Name";
        singer = "Chart Singer";
        return true;
    };
    ListSongController::UpdateNewSongData(*catalogue);
    // The update replaces the songs and does not append: the six earlier ones are gone.
    ASSERT_EQ(Ids(catalogue->listSong), (std::vector<std::string>{"n1", "n2"}));
    EXPECT_EQ(catalogue->listSong[0]->songName, "Chart Name");
    EXPECT_EQ(catalogue->listSong[0]->singer, "Chart Singer");
    EXPECT_EQ(catalogue->listSong[1]->songName, "n2") << "no chart title: the id";
    EXPECT_EQ(catalogue->listSong[1]->GetFileId(), "n2");
    EXPECT_FALSE(catalogue->listSong[1]->unlock);
}

TEST(SongRecord, FileNamesAndSpeeds) {
    Song named("s1", "file", "Name", "Singer", false, false, true, true);
    EXPECT_EQ(named.GetFileId(), "file");
    EXPECT_EQ(named.GetInstFileName(), "file_Inst");
    EXPECT_EQ(named.GetVoicesFileName(), "file_Voices");
    // With an empty file id and the last flag off, both audio names are the plain song id without
    // a suffix.
    Song bare("s2", "", "Name", "Singer", false, false, true, false);
    EXPECT_EQ(bare.GetFileId(), "s2");
    EXPECT_EQ(bare.GetInstFileName(), "s2");
    EXPECT_EQ(bare.GetVoicesFileName(), "s2");

    named.speedMultipleEasy = 0.5f;
    named.speedMultiple = 1.f;
    named.speedMultipleHard = 1.5f;
    EXPECT_FLOAT_EQ(named.GetSpeedMultiple(DifficultMode::easy), 0.5f);
    EXPECT_FLOAT_EQ(named.GetSpeedMultiple(DifficultMode::normal), 1.f);
    EXPECT_FLOAT_EQ(named.GetSpeedMultiple(DifficultMode::hard), 1.5f);
}

TEST(SongRecord, SearchFormsAndLogLine) {
    Song song("s1", "f1", "Đèn Pin", "Tí Nhịp", true, false, true, true);
    // The constructor fills the accent-free forms itself.
    EXPECT_EQ(song.songNameUnicode, "Den Pin");
    EXPECT_EQ(song.singerUnicode, "Ti Nhip");
    song.songName = "Ốc";
    // Writing songName directly leaves the search form at its old value, so code that renames a
    // song has to call this afterwards.
    song.UpdateSearchNames();
    EXPECT_EQ(song.songNameUnicode, "Oc");
    eng::LogCapture log;
    song.LogInfo();
    EXPECT_TRUE(log.Contains("id :: s1 - fileID :: f1 - songName :: Ốc - singer :: Tí Nhịp - unlock :: True - "
                             "isOnline :: False - hasSongData :: True"));
}

TEST_F(SongList, SwapSideIsFreeForTheScreensDefaultSongs) {
    Song& song = *catalogue->FindSong("s1");
    EXPECT_FALSE(song.IsSwapCharacterUnlocked());
    // Installed after the first check, so the answer must come from the hook on each call and not
    // from a value kept in the song. With no hook set, the song counts as locked.
    Song::isSwapCharacterFreeByDefault = [](const std::string& id) { return id == "s1"; };
    EXPECT_TRUE(song.IsSwapCharacterUnlocked());
    EXPECT_FALSE(catalogue->FindSong("s2")->IsSwapCharacterUnlocked());
}

TEST(DiscAvatar, FirstContainedFragmentWins) {
    eng::World world;
    auto* avatar = eng::GameObject::Create("discs")->AddComponent<SongDiscAvatar>();
    // Adding the component registers it as the shared instance straight away, without running a
    // frame.
    EXPECT_EQ(SongDiscAvatar::ins.get(), avatar);
    EXPECT_EQ(avatar->getAvatar("any"), nullptr) << "no pictures";
    auto abc = std::make_shared<eng::Sprite>();
    auto ab = std::make_shared<eng::Sprite>();
    auto fallback = std::make_shared<eng::Sprite>();
    // The two lists run in parallel: the fragment at index i belongs to the picture at index i.
    avatar->listId = {"zz", "abc", "ab"};
    avatar->listAvatar = {fallback, abc, ab};
    // The id contains both "abc" and "ab", and the earlier entry wins, so longer fragments have to
    // be listed before the shorter ones they contain.
    EXPECT_EQ(avatar->getAvatar("xxabcxx"), abc);
    EXPECT_EQ(avatar->getAvatar("xxabx"), ab);
    // No fragment occurs in "none", so the first picture serves as the default.
    EXPECT_EQ(avatar->getAvatar("none"), fallback);
}

}  // namespace
