/*
 * Follows each storage class through writing and reading back, including odd stored values such as
 * stray commas, flags other than 1 and broken JSON. The fixtures supply the store in use and an
 * analytics recorder, while the storages work on whatever store is current, so a test can plant
 * raw values in store and read them through the class. The last part covers StorageServices, a
 * single shared instance that hands out the storages and lets a test swap in its own. Such a swap
 * outlasts the test unless it is undone, which is why that fixture has its own teardown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StorageFixtures.h"
#include "engine/core/base/Log.h"
#include "game/state/storage/AchievementStorage.h"
#include "game/state/storage/AdsBannerStorage.h"
#include "game/state/storage/ChallengeStorage.h"
#include "game/state/storage/FileStorage.h"
#include "game/state/storage/StorageServices.h"
#include "game/state/storage/StoryProgressStorage.h"

namespace bb {
namespace {

using Ids = std::vector<std::string>;

// --- Achievements ---------------------------------------------------------------------------

class AchievementStorageTest : public test::PrefsFixture {
protected:
    AchievementStorage storage;
};

// Saving returns the whole list as it now stands. The second "a" neither adds an entry nor moves
// the first one to the end.
TEST_F(AchievementStorageTest, NoMissListKeepsEachSongOnceInFirstOrder) {
    EXPECT_EQ(storage.SaveNoMissedStoryModeSong(1, "a"), (Ids{"a"}));
    EXPECT_EQ(storage.SaveNoMissedStoryModeSong(1, "b"), (Ids{"a", "b"}));
    EXPECT_EQ(storage.SaveNoMissedStoryModeSong(1, "a"), (Ids{"a", "b"}));
    EXPECT_EQ(store.GetString("NoMissedSongsInWeekKey_1"), "a,b");
    EXPECT_EQ(storage.GetNoMissedSongsInWeek(1), (Ids{"a", "b"}));
    EXPECT_TRUE(storage.GetNoMissedSongsInWeek(2).empty());  // weeks are kept apart
}

TEST_F(AchievementStorageTest, StoredListWithEmptyEntriesAndDuplicatesReadsClean) {
    // Splitting at the commas gives "", x, "", y, x, "". The empty entries and the second x are
    // dropped, which leaves x, y.
    store.SetString("NoMissedSongsInWeekKey_3", ",x,,y,x,");
    EXPECT_EQ(storage.GetNoMissedSongsInWeek(3), (Ids{"x", "y"}));
    // The save writes the tidied list plus the new id, not the old text with ",z" added to it.
    EXPECT_EQ(storage.SaveNoMissedStoryModeSong(3, "z"), (Ids{"x", "y", "z"}));
    EXPECT_EQ(store.GetString("NoMissedSongsInWeekKey_3"), "x,y,z");
}

// An empty id must not cause a write. The doubled comma in "a,,b" is the proof: any rewrite would
// have tidied it to "a,b", even though the returned list is already tidy.
TEST_F(AchievementStorageTest, EmptySongIdChangesNothing) {
    store.SetString("NoMissedSongsInWeekKey_0", "a,,b");
    EXPECT_EQ(storage.SaveNoMissedStoryModeSong(0, ""), (Ids{"a", "b"}));
    storage.RemoveMissedStoryModeSong(0, "");
    EXPECT_EQ(store.GetString("NoMissedSongsInWeekKey_0"), "a,,b");
    EXPECT_TRUE(storage.SaveNoMissedStoryModeSong(5, "").empty());
    // For a week with nothing stored, the empty id must not create a key either.
    EXPECT_FALSE(store.HasKey("NoMissedSongsInWeekKey_5"));
}

TEST_F(AchievementStorageTest, RemoveTakesOutOnlyThatSong) {
    for (const char* id : {"a", "b", "c"}) storage.SaveNoMissedStoryModeSong(4, id);
    storage.RemoveMissedStoryModeSong(4, "b");
    EXPECT_EQ(storage.GetNoMissedSongsInWeek(4), (Ids{"a", "c"}));
    // Removing an id that isn't in the list leaves the others as they are.
    storage.RemoveMissedStoryModeSong(4, "zz");
    EXPECT_EQ(storage.GetNoMissedSongsInWeek(4), (Ids{"a", "c"}));
    storage.RemoveMissedStoryModeSong(4, "a");
    storage.RemoveMissedStoryModeSong(4, "c");
    EXPECT_TRUE(storage.GetNoMissedSongsInWeek(4).empty());
}

TEST_F(AchievementStorageTest, CountersStartAtZeroAndCountUp) {
    EXPECT_EQ(storage.GetCounter("wins"), 0);
    for (int i = 0; i < 3; ++i) storage.IncreaseCounter("wins");
    storage.IncreaseCounter("other");
    EXPECT_EQ(storage.GetCounter("wins"), 3);
    EXPECT_EQ(storage.GetCounter("other"), 1);
}

TEST_F(AchievementStorageTest, CollectedMeansExactlyOneAndIsReported) {
    EXPECT_FALSE(storage.IsCollected("a1"));
    // A stored 2 isn't "collected": the check is for exactly 1, not for anything above zero.
    store.SetInt("AchievementStorage_Collected_a1", 2);
    EXPECT_FALSE(storage.IsCollected("a1"));

    storage.SetCollected("a1");
    EXPECT_TRUE(storage.IsCollected("a1"));
    // A single event is expected, so neither the raw write nor the IsCollected calls may report
    // anything; only SetCollected does.
    const auto events = analytics.recorded();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], eng::AnalyticsEvent::Design("ICustomGameEvent:OnCollectedAchievement:a1"));
}

// --- Challenges -----------------------------------------------------------------------------

class ChallengeStorageTest : public test::PrefsFixture {
protected:
    ChallengeStorage storage;
};

// The two kinds of flag have separate keys, each built from both node and stage. Setting one for
// n1/s1 must not show for the other kind, for another stage or for another node.
TEST_F(ChallengeStorageTest, FlagsArePerNodeAndStage) {
    storage.SetGetOver("n1", "s1");
    storage.SetGetOverByAds("n1", "s2");
    EXPECT_TRUE(storage.IsGetOver("n1", "s1"));
    EXPECT_FALSE(storage.IsGetOverByAds("n1", "s1"));
    EXPECT_FALSE(storage.IsGetOver("n1", "s2"));
    EXPECT_TRUE(storage.IsGetOverByAds("n1", "s2"));
    EXPECT_FALSE(storage.IsGetOver("n2", "s1"));

    storage.ClearGetOverByAds("n1", "s2");
    EXPECT_FALSE(storage.IsGetOverByAds("n1", "s2"));
    // Clearing the by-ads flag of s2 must not touch the plain flag of s1.
    EXPECT_TRUE(storage.IsGetOver("n1", "s1"));
}

TEST_F(ChallengeStorageTest, OnlyAStoredOneCountsAsSet) {
    // Both 2 and -1 would pass a test for "not zero", yet neither counts as set.
    store.SetInt("ChallengeStorage_GetOver_n_s", 2);
    store.SetInt("ChallengeStorage_GetOverByAds_n_s", -1);
    EXPECT_FALSE(storage.IsGetOver("n", "s"));
    EXPECT_FALSE(storage.IsGetOverByAds("n", "s"));
}

// --- Banners --------------------------------------------------------------------------------

class AdsBannerStorageTest : public test::PrefsFixture {
protected:
    AdsBannerStorage storage;
};

TEST_F(AdsBannerStorageTest, ClickedMeansAboveZero) {
    EXPECT_FALSE(storage.IsBannerClicked("b"));
    storage.SetBannerClicked("b");
    EXPECT_TRUE(storage.IsBannerClicked("b"));
    store.SetInt("BannerClickedKey_c", 5);
    EXPECT_TRUE(storage.IsBannerClicked("c"));
    // A negative number is not a click, so the test is "above zero" rather than "not zero".
    store.SetInt("BannerClickedKey_d", -1);
    EXPECT_FALSE(storage.IsBannerClicked("d"));
}

TEST_F(AdsBannerStorageTest, CollectionRoundTrips) {
    CloudAdsBannerCollection saved;
    // The text holds a backslash followed by an n, not a line break, so the JSON must escape the
    // backslash for it to come back the same. The second banner adds a letter outside ASCII and an
    // empty last list.
    saved.banners.push_back({"b1", "home-banner", "Play\\nnow", "https://example.org/g", "", "https://example.org/i",
                             {"pkg.one"}});
    saved.banners.push_back({"b2", "support", "Ça va?", "u", "bg", "img", {}});
    // The order is the reverse of the banners list, so it has to be stored as a list of its own
    // and can't be rebuilt from the banners.
    saved.bannerOrders = {"b2", "b1"};
    saved.savedDate = "03/04/2024 09:15";
    storage.SaveBannerCollection(saved);

    const CloudAdsBannerCollection loaded = storage.LoadBannerCollection();
    EXPECT_EQ(loaded, saved);
    EXPECT_FALSE(loaded.fromEmptyCache);
}

// A cache text that can't be used. Whatever the cause, the result is the same empty collection;
// warns tells whether the log should mention it.
struct CacheCase {
    const char* what;
    const char* stored;  // nullptr: nothing stored
    bool warns;
};

TEST_F(AdsBannerStorageTest, NothingUsableCachedGivesAnEmptyCollection) {
    const CacheCase cases[] = {
        {"nothing stored", nullptr, false},
        {"empty text", "", false},
        {"not JSON", "{\"banners\": [", true},
        {"JSON but not an object", "[1, 2]", true},
        {"a field of the wrong type", R"({"banners": "none"})", true},
    };
    for (const CacheCase& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        // With nullptr the key stays absent, which is a different case from a key holding empty
        // text. Both are normal and stay quiet.
        if (c.stored) store.SetString("AdsBannersCacheKey", c.stored);
        eng::LogCapture log;
        const CloudAdsBannerCollection loaded = storage.LoadBannerCollection();
        EXPECT_TRUE(loaded.fromEmptyCache);
        EXPECT_TRUE(loaded.banners.empty());
        // Compared with warns in both directions: broken text must give a warning, and a merely
        // empty cache must not.
        EXPECT_EQ(log.Contains(eng::LogLevel::Warning, "AdsBannerStorage"), c.warns);
    }
}

TEST_F(AdsBannerStorageTest, MissingFieldsReadAsEmpty) {
    // Only two fields of one banner are present. A missing field is accepted and read as empty,
    // while a field of the wrong type makes the whole cache unusable, as the table above shows.
    store.SetString("AdsBannersCacheKey", R"({"banners":[{"id":"b9","adsId":"support"}]})");
    const CloudAdsBannerCollection loaded = storage.LoadBannerCollection();
    ASSERT_EQ(loaded.banners.size(), 1u);
    EXPECT_EQ(loaded.banners[0].id, "b9");
    EXPECT_EQ(loaded.banners[0].url, "");
    EXPECT_TRUE(loaded.bannerOrders.empty());
    EXPECT_EQ(loaded.savedDate, "");
    EXPECT_FALSE(loaded.fromEmptyCache);
}

// --- Story progress -------------------------------------------------------------------------

class StoryProgressStorageTest : public test::PrefsFixture {};

TEST_F(StoryProgressStorageTest, WeekUnlockDefaultsToZeroAndRoundTrips) {
    StoryProgressStorage storage;
    EXPECT_EQ(storage.GetCurrentWeekUnlock(), 0);
    storage.SetCurrentWeekUnlock(6);
    EXPECT_EQ(storage.GetCurrentWeekUnlock(), 6);
    EXPECT_EQ(StoryProgressStorage().GetCurrentWeekUnlock(), 6);  // state lives in the store, not the object
}

// --- The locator ----------------------------------------------------------------------------

class FakeStoryProgress : public IStoryProgressStorage {
public:
    // The real storage would answer 0 on an empty store, so 42 can only come from the fake.
    int GetCurrentWeekUnlock() override { return 42; }
    void SetCurrentWeekUnlock(int week) override { lastSet = week; }
    // Stays -1 until a week is set, so a call that never arrived can be told from any real week.
    int lastSet = -1;
};

class StorageServicesTest : public test::PrefsFixture {
protected:
    // The services instance outlives the test. Passing nullptr brings the real storage back, even
    // when a test stops early, so later tests don't get the fake.
    void TearDown() override {
        StorageServices::Instance().SetStoryProgressStorage(nullptr);
        PrefsFixture::TearDown();
    }
};

TEST_F(StorageServicesTest, HandsOutOneStorageOfEachKind) {
    StorageServices& services = StorageServices::Instance();
    EXPECT_EQ(&services, &StorageServices::Instance());
    // Addresses are compared, so handing out a new storage on each call would fail.
    EXPECT_EQ(&services.GetChallengeStorage(), &services.GetChallengeStorage());
    EXPECT_EQ(&services.GetAchievementStorage(), &services.GetAchievementStorage());
    EXPECT_EQ(&services.GetAdsBannerStorage(), &services.GetAdsBannerStorage());
    EXPECT_EQ(&services.GetStoryProgressStorage(), &services.GetStoryProgressStorage());
    EXPECT_EQ(&services.GetFileStorage(), &services.GetFileStorage());
    // A dynamic_cast of a pointer gives nullptr when the type doesn't match, so these lines check
    // that the real classes stand behind the interfaces.
    EXPECT_NE(dynamic_cast<ChallengeStorage*>(&services.GetChallengeStorage()), nullptr);
    EXPECT_NE(dynamic_cast<AchievementStorage*>(&services.GetAchievementStorage()), nullptr);
    EXPECT_NE(dynamic_cast<AdsBannerStorage*>(&services.GetAdsBannerStorage()), nullptr);
    EXPECT_NE(dynamic_cast<StoryProgressStorage*>(&services.GetStoryProgressStorage()), nullptr);
    EXPECT_NE(dynamic_cast<FileStorage*>(&services.GetFileStorage()), nullptr);
}

// The shared storages may have been made during an earlier test, so they must reach this fixture's
// store and not hold on to a previous one.
TEST_F(StorageServicesTest, HandedOutStoragesWorkOnTheStoreInUse) {
    StorageServices::Instance().GetStoryProgressStorage().SetCurrentWeekUnlock(2);
    StorageServices::Instance().GetChallengeStorage().SetGetOver("n", "s");
    EXPECT_EQ(store.GetInt("current-week-unlock"), 2);
    EXPECT_EQ(store.GetInt("ChallengeStorage_GetOver_n_s"), 1);
}

TEST_F(StorageServicesTest, AReplacementIsHandedOutUntilPutBack) {
    auto fake = std::make_unique<FakeStoryProgress>();
    // Taken before the move, since the unique_ptr is empty afterwards. The services own the fake
    // from then on.
    FakeStoryProgress* raw = fake.get();
    StorageServices::Instance().SetStoryProgressStorage(std::move(fake));
    IStoryProgressStorage& story = StorageServices::Instance().GetStoryProgressStorage();
    EXPECT_EQ(&story, raw);
    EXPECT_EQ(story.GetCurrentWeekUnlock(), 42);
    story.SetCurrentWeekUnlock(3);
    EXPECT_EQ(raw->lastSet, 3);
    // The write ended in the fake alone and nothing reached the store.
    EXPECT_FALSE(store.HasKey("current-week-unlock"));

    // This gives up the fake, so raw and story must not be used after it; the storage is fetched
    // anew below.
    StorageServices::Instance().SetStoryProgressStorage(nullptr);
    EXPECT_NE(dynamic_cast<StoryProgressStorage*>(&StorageServices::Instance().GetStoryProgressStorage()), nullptr);
}

}  // namespace
}  // namespace bb
