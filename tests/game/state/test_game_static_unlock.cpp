// The one-time song unlock set-up, the unlock prices and the per-song progress helpers.
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <map>
#include <set>

#include "FakeSongListView.h"
#include "LevelStateFixture.h"

using namespace bb;
using namespace bb::test;

namespace {

// Row order matters to the tests below: the tutorial is row 0, s1 to s3 follow, and s4 comes last
// in a week of its own. The neighbour and first-locked checks count on these rows, so a song added
// in the middle shifts their expected numbers.
std::shared_ptr<SongData> Catalogue() {
    return MakeCatalogue({
        {.id = "tutorial", .week = 0},
        {.id = "s1", .week = 1},
        {.id = "s2", .week = 1},
        {.id = "s3", .week = 1},
        {.id = "s4", .week = 2},
    });
}

// Asks GameStatic by id instead of reading the song record, so it sees the stored status. The
// result is a set, which lets expected values be written without regard to list order.
std::set<std::string> UnlockedIds(const std::vector<SongPtr>& songs) {
    std::set<std::string> out;
    for (const SongPtr& s : songs)
        if (GameStatic::isSongUnlock(s->id)) out.insert(s->id);
    return out;
}

// One saved state and what the set-up must make of it. stars, ads and alreadyUnlocked describe
// progress from before the set-up; unlocked is the complete expected set, so a song opened by
// mistake fails the case just as one left locked does.
struct SetupCase {
    const char* name;
    std::vector<std::string> defaultUnlock;
    std::map<std::string, int> stars;
    std::map<std::string, int> ads;
    std::vector<std::string> alreadyUnlocked;
    std::set<std::string> unlocked;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SetupCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const SetupCase& c, std::ostream* os) { *os << c.name; }

// In FreshInstall s2 has 3 ads and meets the price of 3, while s3 with 2 stays locked. Stars
// follow a similar scale: with the tutorial open, s1 needs 3 stars and then opens both itself and
// s2 after it; with nothing open, 1 star is enough for s3, but s4 stays locked.
const SetupCase kSetups[] = {
    // The tutorial counts as the first unlock, so every later ad unlock costs 3.
    {"FreshInstall", {"tutorial"}, {}, {{"s2", 3}, {"s3", 2}}, {}, {"tutorial", "s2"}},
    {"ThreeStarsOpenTheNextSong", {"tutorial"}, {{"s1", 3}}, {}, {}, {"tutorial", "s1", "s2"}},
    {"OneStarBeforeAnyUnlock", {}, {{"s3", 1}}, {}, {}, {"s3"}},
    {"FirstAdUnlockCostsOne", {}, {}, {{"s2", 1}}, {}, {"s2"}},
    // s1 counts, so s2's single ad no longer pays the price.
    {"UnlockedSongsRaiseThePrice", {}, {}, {{"s2", 1}}, {"s1"}, {"s1"}},
    {"DefaultIdsIgnoreCase", {"TUTORIAL"}, {}, {}, {}, {"tutorial"}},
};

// WithParamInterface is mixed in because the fixture already brings its own test base class;
// TestWithParam would add a second one.
class UnlockSetup : public LevelStateTest, public ::testing::WithParamInterface<SetupCase> {};

// The set-up runs while the hub wakes, so the default ids, stars, ads and statuses must all be in
// place before MakeHub. Anything written later would be ignored for this version.
TEST_P(UnlockSetup, TurnsEarlierProgressIntoUnlockedSongs) {
    const SetupCase& c = GetParam();
    ListSongController::listSongIdsDefaultUnlock = c.defaultUnlock;
    for (const auto& [id, stars] : c.stars) eng::Prefs::SetInt("high_score_star_" + id, stars);
    for (const auto& [id, ads] : c.ads) eng::Prefs::SetInt("ads_song_" + id, ads);
    for (const auto& id : c.alreadyUnlocked) GameStatic::setSongStatus(id, 1);
    auto catalogue = Catalogue();
    // The level state has to exist before the hub: a hub that wakes without one leaves the set-up
    // undone.
    LevelController* level = MakeLevel(catalogue);
    MakeHub(catalogue);
    EXPECT_EQ(UnlockedIds(level->listSong), c.unlocked);
    // The stored version marks the set-up as done. A later hub that finds the same number leaves
    // the songs alone.
    EXPECT_EQ(eng::Prefs::GetInt("setup_song_data_version"), 16);
}

// The case name becomes part of the test name, so each must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Progress, UnlockSetup, ::testing::ValuesIn(kSetups),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Starts with a level state but no hub, so each test decides when the set-up gets its chance to
// run and with which catalogue.
class UnlockSetupRuns : public LevelStateTest {
protected:
    void SetUp() override {
        LevelStateTest::SetUp();
        catalogue = Catalogue();
        level = MakeLevel(catalogue);
    }
    std::shared_ptr<SongData> catalogue;
    // A plain pointer to a component that its game object owns. It dangles once that object is
    // destroyed, so a test that destroys the level must not use it again.
    LevelController* level = nullptr;
};

TEST_F(UnlockSetupRuns, RunsOncePerVersion) {
    MakeHub(catalogue);
    EXPECT_EQ(UnlockedIds(level->listSong), (std::set<std::string>{"tutorial"}));
    // Three ads are exactly the price once the tutorial is open. Only the version check can
    // therefore keep s3 locked on the next wake.
    eng::Prefs::SetInt("ads_song_s3", 3);
    MakeHub(catalogue);
    EXPECT_EQ(UnlockedIds(level->listSong), (std::set<std::string>{"tutorial"})) << "same version: nothing changes";

    // Going from the stored 16 to 17 makes the next wake run the set-up again. It now finds the 3
    // ads of s3 and opens it, and the tutorial stays open.
    AppConstants::SONG_LIST_SETUP_VERSION = 17;
    MakeHub(catalogue);
    EXPECT_EQ(UnlockedIds(level->listSong), (std::set<std::string>{"tutorial", "s3"}));
    EXPECT_EQ(eng::Prefs::GetInt("setup_song_data_version"), 17);
}

// A wake without its catalogue must leave the set-up for the next wake to do.
TEST_F(UnlockSetupRuns, AFailedWakeDoesNotSkipTheSetUp) {
    // A catalogue that exists but holds no songs is treated like a null one, with the same error
    // in the log.
    const std::pair<const char*, std::shared_ptr<SongData>> failures[] = {
        {"no catalogue", nullptr},
        {"empty catalogue", std::make_shared<SongData>()},
    };
    for (const auto& [what, broken] : failures) {
        // A fresh capture for each round, so the error of the first failure cannot satisfy the
        // check of the second.
        eng::LogCapture log;
        GameStatic* hub = MakeHub(broken);
        // Even a hub whose wake failed becomes the current instance; only the set-up is put off.
        EXPECT_EQ(GameStatic::ins.get(), hub);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Song Data is null")) << what;
        // The key must be absent, not merely old. If the version were written before the catalogue
        // was checked, the good wake further down would find 16 and skip the set-up.
        EXPECT_FALSE(eng::Prefs::HasKey("setup_song_data_version")) << what;
        EXPECT_FALSE(GameStatic::isSongUnlock("tutorial")) << what;
    }
    MakeHub(catalogue);
    EXPECT_TRUE(GameStatic::isSongUnlock("tutorial"));
    EXPECT_EQ(eng::Prefs::GetInt("setup_song_data_version"), 16);
}

TEST_F(UnlockSetupRuns, WaitsForTheLevelState) {
    eng::Object::Destroy(level->gameObject());
    // Destroy only queues the object. The flush completes it, and the assertion after it confirms
    // that no level state is left before the hub wakes.
    world.FlushDestroyed();
    ASSERT_FALSE(LevelController::ins);
    MakeHub(catalogue);
    EXPECT_FALSE(eng::Prefs::HasKey("setup_song_data_version"));
    MakeLevel(catalogue);
    // Making the level does not start the set-up by itself; another hub has to wake to pick it up.
    MakeHub(catalogue);
    EXPECT_TRUE(GameStatic::isSongUnlock("tutorial"));
}

// The argument is the number of songs already unlocked. The first unlock costs 1 and later ones 3,
// for ads and stars alike, and the price stays at 3 for very large counts.
TEST(UnlockPrices, FollowTheTables) {
    const std::pair<int, int> ads[] = {{0, 1}, {1, 3}, {5, 3}, {99999, 3}, {100000, 3}};
    for (const auto& [n, price] : ads) EXPECT_EQ(GameStatic::getNumberAdsNeedToUnLock(n), price) << n;
    const std::pair<int, int> stars[] = {{0, 1}, {1, 3}, {7, 3}};
    for (const auto& [n, need] : stars) EXPECT_EQ(GameStatic::getNumberStarNeedToUnLock(n), need) << n;

    // Each row is an upper bound and a price, and the first bound above the count wins. 1 is below
    // 2 and costs 1; 2 is not below 2 but is below 4 and costs 2; 5 costs 5; 6 passes the last
    // bound and takes ADS_TO_UNLOCK_SONG, 9.
    AppConstants::ADS_TO_UNLOCK_TABLE = {{{2, 1}, {4, 2}, {6, 5}}};
    AppConstants::ADS_TO_UNLOCK_SONG = 9;
    const std::pair<int, int> custom[] = {{1, 1}, {2, 2}, {5, 5}, {6, 9}};
    for (const auto& [n, price] : custom) EXPECT_EQ(GameStatic::getNumberAdsNeedToUnLock(n), price) << n;
    // This test has no fixture to restore the shared constants, so it does so itself. The checks
    // above are EXPECTs, which carry on after a failure, so this call is still reached.
    AppConstants::ResetToDefaults();
}

class SongProgress : public UnlockSetupRuns {};

TEST_F(SongProgress, LastUnlockedSongsKeepTheNewestUpToTheCap) {
    EXPECT_TRUE(GameStatic::getListLastSongsUnlock().empty());
    // With a cap of 2, adding c drops a, the oldest, and adding d drops b. The newest id stands
    // last in the stored text.
    const std::pair<const char*, const char*> steps[] = {{"a", "a"}, {"b", "a,b"}, {"c", "b,c"}, {"d", "c,d"}};
    for (const auto& [id, stored] : steps) {
        GameStatic::setLastSongsUnlock(id);
        EXPECT_EQ(eng::Prefs::GetString("last_songs_unlock"), stored);
    }
    EXPECT_EQ(GameStatic::getListLastSongsUnlock(), (std::vector<std::string>{"c", "d"}));
    // The store still holds c,d when the cap falls to 1. Adding e must trim down to the new cap,
    // dropping two ids at once, not just the oldest one.
    AppConstants::LAST_SONGS_UNLOCK_CAP = 1;
    GameStatic::setLastSongsUnlock("e");
    EXPECT_EQ(eng::Prefs::GetString("last_songs_unlock"), "e");
}

// Both savers return true only for a strictly higher value; an equal one counts as no improvement.
// Stars are capped before they are stored, so 5 becomes 3 and a later 3 is not higher.
TEST_F(SongProgress, BestsAreStoredOnlyWhenHigher) {
    EXPECT_TRUE(GameStatic::saveHighScore("s1", 50));
    EXPECT_FALSE(GameStatic::saveHighScore("s1", 50));
    EXPECT_FALSE(GameStatic::saveHighScore("s1", 20));
    EXPECT_EQ(GameStatic::getHighScore("s1"), 50);
    EXPECT_TRUE(GameStatic::saveHighScoreStar("s1", 5));
    EXPECT_EQ(GameStatic::getHighScoreStar("s1"), 3) << "at most three stars";
    EXPECT_FALSE(GameStatic::saveHighScoreStar("s1", 3));
}

TEST_F(SongProgress, UnlockSongCountsRemembersAndRedrawsTheList) {
    auto view = std::make_shared<FakeSongListView>();
    GameStatic* hub = MakeHub(catalogue);
    // The redraw goes through the hub's list controller, so it must be attached before UnlockSong
    // for the view to count a refresh.
    hub->listSongController = eng::GameObject::Create("list")->AddComponent<ListSongController>(view, catalogue);
    GameStatic::UnlockSong("s2");
    EXPECT_TRUE(GameStatic::isSongUnlock("s2"));
    EXPECT_EQ(GameStatic::getListLastSongsUnlock(), (std::vector<std::string>{"s2"}));
    // The tutorial, opened by the hub's set-up, is not in this total. Of five songs, one comes
    // from the set-up, one from UnlockSong and three from the random unlocks, which leaves none
    // locked and a total of 4.
    EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), 1);
    EXPECT_EQ(view->refreshes, 1);

    for (int i = 0; i < 3; ++i) GameStatic::unlockRandomSong();
    EXPECT_TRUE(GameStatic::getListSongLocked().empty());
    EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), 4);
    GameStatic::unlockRandomSong();
    EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), 4) << "nothing left to unlock";
}

TEST_F(SongProgress, LockedSongQueries) {
    // No hub is made in this test, so the set-up has not opened the tutorial and every song starts
    // locked.
    EXPECT_EQ(GameStatic::getFirstSongLock(), 0) << "the first song is locked";
    GameStatic::setSongStatus("tutorial", 1);
    GameStatic::setSongStatus("s1", 1);
    // The result is the row before the first locked song, never below 0. s2 is row 2 and gives 1;
    // a locked first row gives 0, and so does a list with nothing locked, so 0 alone does not tell
    // these two apart.
    EXPECT_EQ(GameStatic::getFirstSongLock(), 1) << "the row before s2";
    EXPECT_EQ(Ids(GameStatic::getListSongLocked()), (std::vector<std::string>{"s2", "s3", "s4"}));
    EXPECT_EQ(Ids(GameStatic::getListSongUnLocked()), (std::vector<std::string>{"tutorial", "s1"}));
    // The given id is left out of the locked songs: s2, s3, s4 without s3 leaves s2 and s4. With
    // the second argument at 0 the whole locked list still comes back, so 0 does not ask for an
    // empty result.
    EXPECT_EQ(GameStatic::getListSongIDToUnlock("s3", 2), (std::vector<std::string>{"s2", "s4"}));
    EXPECT_EQ(GameStatic::getListSongIDToUnlock("", 0), (std::vector<std::string>{"s2", "s3", "s4"}));
    for (const char* id : {"s2", "s3", "s4"}) GameStatic::setSongStatus(id, 1);
    EXPECT_EQ(GameStatic::getFirstSongLock(), 0) << "nothing locked";

    // Neighbours follow the catalogue rows and do not wrap round: both ends give null, as does an
    // unknown id.
    EXPECT_EQ(GameStatic::getPreviousSong("s1")->id, "tutorial");
    EXPECT_EQ(GameStatic::getPreviousSong("tutorial"), nullptr);
    EXPECT_EQ(GameStatic::getNextSong("s4"), nullptr);
    EXPECT_EQ(GameStatic::getSongByID("nope"), nullptr);
}

TEST_F(SongProgress, SongFilesInTheDataFolder) {
    // The audio is looked up by the file id, as s1_file.mp3 under MusicData, but the chart by the
    // song id, as s1.json in the data folder itself. Different ids here keep the two lookups
    // apart.
    Song song("s1", "s1_file", "", "", false, false, true, true);
    EXPECT_FALSE(GameStatic::HasSongAudioFile(song));
    EXPECT_FALSE(GameStatic::hasSongData("s1"));
    std::filesystem::create_directories(dataDir() / "MusicData");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the checks read the folder.
    std::ofstream(dataDir() / "MusicData" / "s1_file.mp3") << "mp3";
    std::ofstream(dataDir() / "s1.json") << "{}";
    EXPECT_TRUE(GameStatic::HasSongAudioFile(song));
    EXPECT_TRUE(GameStatic::hasSongData("s1"));
    ListSongController::listSongIds = {"S2"};
    EXPECT_TRUE(GameStatic::hasSongData("s2")) << "server songs, case ignored";
}

TEST_F(SongProgress, PlaySongWaitsForTheSongBehindTheOverlay) {
    std::vector<std::string> overlay;
    GameStatic::startFadeOverlay = [&](float) { overlay.push_back("start"); };
    GameStatic::endFadeOverlay = [&](float) { overlay.push_back("end"); };
    MakeHub(catalogue);
    // The four flags are unlock, IsOnline, hasSongData and hasVocal. This song is online and needs
    // no chart; the next one is offline and needs a chart, with neither of its files on disk.
    auto ready = std::make_shared<Song>("ready", "", "", "", false, true, false, true);
    auto missing = std::make_shared<Song>("missing", "", "", "", false, false, true, true);
    int played = 0;
    eng::LogCapture log;

    GameStatic::PlaySong(ready, [&] { ++played; });
    EXPECT_EQ(played, 1) << "no chart needed and online: ready at once";
    EXPECT_TRUE(log.Contains("isSongDataReady :: True -- isSongAudioReady :: True"));

    GameStatic::PlaySong(missing, [&] { ++played; });
    EXPECT_TRUE(log.Contains("isSongDataReady :: False -- isSongAudioReady :: False"));
    EXPECT_TRUE(log.Contains("www :: error :: "));
    // Fifteen seconds at 60 frames each, long enough for the wait to give up. The callback must
    // not run for the song that never became ready.
    world.RunFrames(15 * 60);
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "PlaySong :: missing"));
    // Each start is matched by an end, also for the song that failed; otherwise the overlay would
    // stay over the menu.
    EXPECT_EQ(overlay, (std::vector<std::string>{"start", "end", "start", "end"}));
}

TEST_F(SongProgress, ServerSongListsAreKeptAsSaveFiles) {
    EXPECT_TRUE(GameStatic::getListAllSongsFromServer().empty());
    Song a("a", "a_file", "Bánh A", "Singer A", false, true, true, false);
    // These fields are not constructor arguments. week and authoredWeek get different values so
    // that swapping them in the save file would show.
    a.week = 4;
    a.authoredWeek = 6;
    a.costAds = 2;
    a.speedMultipleHard = 1.75f;
    a.weekId = "week6";
    Song b("b", "", "B", "", true, false, false, true);
    ASSERT_TRUE(GameStatic::saveListAllSongsFromServer({a, b}));
    ASSERT_TRUE(GameStatic::saveListNewSongsFromServer({b}));

    std::vector<Song> all = GameStatic::getListAllSongsFromServer();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].id, "a");
    EXPECT_EQ(all[0].fileId, "a_file");
    EXPECT_EQ(all[0].week, 4);
    EXPECT_EQ(all[0].authoredWeek, 6);
    EXPECT_EQ(all[0].costAds, 2);
    EXPECT_FLOAT_EQ(all[0].speedMultipleHard, 1.75f);
    EXPECT_EQ(all[0].weekId, "week6");
    EXPECT_TRUE(all[0].IsOnline);
    EXPECT_FALSE(all[0].hasVocal);
    // The accented name given above comes back without its accent.
    EXPECT_EQ(all[0].songNameUnicode, "Banh A");
    EXPECT_TRUE(all[1].unlock);
    EXPECT_FALSE(all[1].hasSongData);
    ASSERT_EQ(GameStatic::getListNewSongsFromServer().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dataDir() / "list_all_songs_from_server.dat"));

    // Cuts the file down to four bytes. The reader must return an empty list, and the new-songs
    // list, kept in its own file, must still load.
    std::ofstream(dataDir() / "list_all_songs_from_server.dat", std::ios::binary | std::ios::trunc) << "BBSV";
    EXPECT_TRUE(GameStatic::getListAllSongsFromServer().empty()) << "a torn file reads as no list";
    EXPECT_EQ(GameStatic::getListNewSongsFromServer().size(), 1u);
}

TEST_F(SongProgress, StoreLinkAndSignInGoThroughThePlatform) {
    std::vector<std::string> opened;
    GameStatic::openUrl = [&](const std::string& url) { opened.push_back(url); };
    GameStatic::openStore();
    EXPECT_EQ(opened, (std::vector<std::string>{AppConstants::STORE_LINK}));

    int signIns = 0;
    // Answers at once, refusing the first sign-in and accepting the second. The third connect must
    // return before it reaches this hook, so the count stays at 2.
    GameStatic::signInToPlayService = [&](std::function<void(bool)> done) {
        ++signIns;
        done(signIns > 1);
    };
    eng::LogCapture log;
    GameStatic::ConnectToPlayService();
    EXPECT_FALSE(GameStatic::IsConnectedPlayService);
    EXPECT_TRUE(log.Contains("Connected to play service :: False"));
    GameStatic::ConnectToPlayService();
    EXPECT_TRUE(GameStatic::IsConnectedPlayService);
    GameStatic::ConnectToPlayService();
    EXPECT_EQ(signIns, 2) << "no second sign-in once connected";
}

TEST_F(SongProgress, FavouritesOfTheCatalogue) {
    GameStatic::setFavoriteSong("s3", true);
    GameStatic::setFavoriteSong("s1", true);
    GameStatic::setFavoriteSong("s1", false);
    EXPECT_EQ(Ids(catalogue->GetFavoriteSongs()), (std::vector<std::string>{"s3"}));
}

}  // namespace
