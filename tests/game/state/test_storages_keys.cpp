/*
 * Pins the exact keys and value types that the storage classes use in the preferences store. One
 * test runs a table of writers and looks at the raw store afterwards; another fills the raw store
 * by hand and asks the classes to read it, so a renamed key fails on either side. The remaining
 * tests cover PrefsStorage itself: which types it takes, what it does with values that don't fit,
 * when data reaches the disk and what it logs. PlayerStats is called statically and keeps run
 * state between calls, so it has to be reset along with the store.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "StorageFixtures.h"
#include "engine/core/base/Log.h"
#include "game/state/storage/AchievementStorage.h"
#include "game/state/storage/AdsBannerStorage.h"
#include "game/state/storage/ChallengeStorage.h"
#include "game/state/storage/PlayerStats.h"
#include "game/state/storage/PrefsStorage.h"
#include "game/state/storage/StoryProgressStorage.h"

namespace bb {
namespace {

using StoredValue = std::variant<int, float, std::string>;

// One row of the writer table: run makes the call, then key must hold value in the raw store. The
// alternative held by value matters too, because Read uses it to choose the getter, so a string
// result must be given as std::string.
struct KeyCase {
    const char* call;
    std::function<void()> run;
    const char* key;
    StoredValue value;
};

class StoredKeysTest : public test::PrefsFixture {
protected:
    // The run state of PlayerStats isn't part of the fixture object and would otherwise carry over
    // into the next test.
    void TearDown() override {
        PlayerStats::ResetRunState();
        PrefsFixture::TearDown();
    }
    // Only the type held by like counts, not its value: an int picks GetInt, a float GetFloat and
    // a string GetString. The fallbacks (-999 and "<absent>") match no expected value in the
    // table, so a missing key can't pass for a right answer.
    StoredValue Read(const std::string& key, const StoredValue& like) const {
        return std::visit(
            [&](const auto& v) -> StoredValue {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, int>) return store.GetInt(key, -999);
                else if constexpr (std::is_same_v<T, float>) return store.GetFloat(key, -999.f);
                else return store.GetString(key, "<absent>");
            },
            like);
    }
};

// Each call writes exactly the key (and value) other runs and other parts of the game read.
TEST_F(StoredKeysTest, EveryCallWritesItsKey) {
    AchievementStorage achievements;
    ChallengeStorage challenges;
    AdsBannerStorage banners;
    StoryProgressStorage story;
    CloudAdsBannerCollection one;
    // Only the date is set, so the cached JSON expected below has two empty arrays and this one
    // string.
    one.savedDate = "01/02/2024 10:30";

    // Rows that capture by reference use the storages declared above, which therefore have to
    // outlive the table. Several rows share a key and rely on the loop emptying the store before
    // each of them.
    const KeyCase cases[] = {
        {"PlayerStats::SetPlayGameCount(4)", [] { PlayerStats::SetPlayGameCount(4); }, "number_time_play_game", 4},
        {"PlayerStats::IncreasePlayGameCount()", [] { PlayerStats::IncreasePlayGameCount(); }, "number_time_play_game",
         1},
        {"PlayerStats::SetPlaySongCount(9)", [] { PlayerStats::SetPlaySongCount(9); }, "number_time_play_song", 9},
        {"PlayerStats::IncreasePlaySongCount()", [] { PlayerStats::IncreasePlaySongCount(); }, "number_time_play_song",
         1},
        {"PlayerStats::SetCurrentGunId(gun-2)", [] { PlayerStats::SetCurrentGunId("gun-2"); }, "current_gun_id",
         std::string("gun-2")},
        {"AchievementStorage::SetCollected(ach-1)", [&] { achievements.SetCollected("ach-1"); },
         "AchievementStorage_Collected_ach-1", 1},
        {"AchievementStorage::IncreaseCounter(songs)", [&] { achievements.IncreaseCounter("songs"); },
         "AchievementCounterKey_songs", 1},
        {"AchievementStorage::SaveNoMissedStoryModeSong(2, s1)",
         [&] { achievements.SaveNoMissedStoryModeSong(2, "s1"); }, "NoMissedSongsInWeekKey_2", std::string("s1")},
        {"AchievementStorage::SaveNoMissedStoryModeSong(2, s1), (2, s2)",
         [&] {
             // The second save extends the stored text: "s1" becomes "s1,s2".
             achievements.SaveNoMissedStoryModeSong(2, "s1");
             achievements.SaveNoMissedStoryModeSong(2, "s2");
         },
         "NoMissedSongsInWeekKey_2", std::string("s1,s2")},
        {"AchievementStorage::RemoveMissedStoryModeSong(0, b)",
         [&] {
             // The three saves build "a,b,c"; taking out the middle id must leave "a,c", with no
             // doubled comma.
             for (const char* id : {"a", "b", "c"}) achievements.SaveNoMissedStoryModeSong(0, id);
             achievements.RemoveMissedStoryModeSong(0, "b");
         },
         "NoMissedSongsInWeekKey_0", std::string("a,c")},
        {"ChallengeStorage::SetGetOver(node-3, st-1)", [&] { challenges.SetGetOver("node-3", "st-1"); },
         "ChallengeStorage_GetOver_node-3_st-1", 1},
        {"ChallengeStorage::SetGetOverByAds(node-3, st-1)", [&] { challenges.SetGetOverByAds("node-3", "st-1"); },
         "ChallengeStorage_GetOverByAds_node-3_st-1", 1},
        {"ChallengeStorage::ClearGetOverByAds(node-3, st-1)",
         [&] {
             // The flag is set first so that clearing has something to undo. Clearing writes 0 and
             // keeps the key, which the HasKey check in the loop relies on.
             challenges.SetGetOverByAds("node-3", "st-1");
             challenges.ClearGetOverByAds("node-3", "st-1");
         },
         "ChallengeStorage_GetOverByAds_node-3_st-1", 0},
        {"AdsBannerStorage::SetBannerClicked(b7)", [&] { banners.SetBannerClicked("b7"); }, "BannerClickedKey_b7", 1},
        {"AdsBannerStorage::SaveBannerCollection", [&] { banners.SaveBannerCollection(one); }, "AdsBannersCacheKey",
         std::string(R"({"bannerOrders":[],"banners":[],"savedDate":"01/02/2024 10:30"})")},
        {"StoryProgressStorage::SetCurrentWeekUnlock(3)", [&] { story.SetCurrentWeekUnlock(3); },
         "current-week-unlock", 3},
        {"PrefsStorage::Save(k, int16 12)", [] { PrefsStorage::Save("k", std::int16_t{12}); }, "k", 12},
        {"PrefsStorage::Save(k, int64 -5)", [] { PrefsStorage::Save("k", std::int64_t{-5}); }, "k", -5},
        {"PrefsStorage::Save(k, 0.25f)", [] { PrefsStorage::Save("k", 0.25f); }, "k", 0.25f},
        {"PrefsStorage::Save(k, literal)", [] { PrefsStorage::Save("k", "text"); }, "k", std::string("text")},
        {"PrefsStorage::Save(k, string_view)", [] { PrefsStorage::Save("k", std::string_view("view")); }, "k",
         std::string("view")},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.call);
        // Each row starts from nothing. If the 4 written by the first row survived,
        // IncreasePlayGameCount in the second would store 5 instead of the expected 1.
        store.DeleteAll();
        PlayerStats::ResetRunState();
        c.run();
        // Checked apart from the value, so that a wrong key and a wrong value give different
        // failures.
        EXPECT_TRUE(store.HasKey(c.key)) << c.key;
        EXPECT_EQ(Read(c.key, c.value), c.value) << c.key;
    }
}

// The reverse of the writer table: raw values go in under literal keys and must come out through
// the classes. The counts 11, 12 and 13 differ, so two swapped keys would show.
TEST_F(StoredKeysTest, ReadersUseTheSameKeys) {
    store.SetInt("AchievementStorage_Collected_a", 1);
    store.SetInt("AchievementCounterKey_c", 6);
    store.SetString("NoMissedSongsInWeekKey_4", "x,y");
    store.SetInt("ChallengeStorage_GetOver_n_s", 1);
    store.SetInt("ChallengeStorage_GetOverByAds_n_s", 1);
    // A banner counts as clicked for any number above zero, unlike the achievement and challenge
    // flags, which need exactly 1.
    store.SetInt("BannerClickedKey_b", 3);
    store.SetInt("current-week-unlock", 5);
    store.SetInt("number_time_play_game", 11);
    store.SetInt("number_time_play_song", 12);
    store.SetInt("player_exp", 13);
    store.SetString("current_gun_id", "gun-3");

    AchievementStorage achievements;
    ChallengeStorage challenges;
    AdsBannerStorage banners;
    StoryProgressStorage story;
    EXPECT_TRUE(achievements.IsCollected("a"));
    EXPECT_EQ(achievements.GetCounter("c"), 6);
    EXPECT_EQ(achievements.GetNoMissedSongsInWeek(4), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(challenges.IsGetOver("n", "s"));
    EXPECT_TRUE(challenges.IsGetOverByAds("n", "s"));
    EXPECT_TRUE(banners.IsBannerClicked("b"));
    EXPECT_EQ(story.GetCurrentWeekUnlock(), 5);
    EXPECT_EQ(PlayerStats::GetPlayGameCount(), 11);
    EXPECT_EQ(PlayerStats::GetPlaySongCount(), 12);
    EXPECT_EQ(PlayerStats::GetPlayerExp(), 13);
    EXPECT_EQ(PlayerStats::GetCurrentGunId(), "gun-3");
}

// --- PrefsStorage types ---------------------------------------------------------------------

class PrefsStorageTest : public test::PrefsFixture {};

TEST_F(PrefsStorageTest, SupportedTypesRoundTripAndReadTheirDefaults) {
    // The type comes from the default unless it is spelled out: a plain 3 would make this a Load
    // of int.
    EXPECT_EQ(PrefsStorage::Load<std::int16_t>("a", 3), 3);
    EXPECT_EQ(PrefsStorage::Load("b", 4), 4);
    EXPECT_EQ(PrefsStorage::Load<std::int64_t>("c", 5), 5);
    EXPECT_FLOAT_EQ(PrefsStorage::Load("d", 1.5f), 1.5f);
    EXPECT_EQ(PrefsStorage::Load<std::string>("e", "none"), "none");
    // Same key as the line before with another default, which shows that loading doesn't store the
    // default it returns.
    EXPECT_EQ(PrefsStorage::Load("e", "literal"), "literal");

    PrefsStorage::Save("a", std::int16_t{-300});
    // Too big for 16 bits: a store that cut it down would give back 4464 (70000 - 65536).
    PrefsStorage::Save("b", 70000);
    // A 64-bit value is accepted as long as it fits a 32-bit int, whose largest value is
    // 2147483647.
    PrefsStorage::Save("c", std::int64_t{2000000000});
    PrefsStorage::Save("d", -0.125f);
    PrefsStorage::Save("e", std::string("x,y"));
    EXPECT_EQ(PrefsStorage::Load<std::int16_t>("a", 0), -300);
    EXPECT_EQ(PrefsStorage::Load("b", 0), 70000);
    EXPECT_EQ(PrefsStorage::Load<std::int64_t>("c", 0), 2000000000);
    EXPECT_FLOAT_EQ(PrefsStorage::Load("d", 0.f), -0.125f);
    EXPECT_EQ(PrefsStorage::Load<std::string>("e", ""), "x,y");
}

// Only an explicit store save makes a change durable, and PrefsStorage never makes one itself;
// the app's save at quit does.
class PrefsStorageOnFileTest : public eng::test::StorageTestDir {};

TEST_F(PrefsStorageOnFileTest, SaveWaitsForTheStoresOwnSave) {
    const std::filesystem::path file = Dir() / "prefs.db";
    eng::PrefsStore onFile(file);
    eng::Prefs::Use(&onFile);
    PrefsStorage::Save("k", 42);
    // A second PrefsStore on the same file sees only what is on disk, while onFile already holds
    // the 42 in memory.
    EXPECT_FALSE(eng::PrefsStore(file).HasKey("k"));
    EXPECT_TRUE(eng::Prefs::Save());
    EXPECT_EQ(eng::PrefsStore(file).GetInt("k"), 42);
    // onFile is a local, so it has to be taken out of use before it is destroyed, or Prefs would
    // be left pointing at a dead store.
    eng::Prefs::Use(nullptr);
}

TEST_F(PrefsStorageTest, ValuesOutsideTheStoresRangeAreRefusedNotCut) {
    eng::LogCapture log;
    // The low 32 bits of this number are all zero, so cutting it would quietly store 0. The save
    // must leave no key at all.
    PrefsStorage::Save("big", std::int64_t{1} << 40);
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "out of range"));

    store.SetInt("small", 40000);  // written by someone else, too big for 16 bits
    // 40000 is above 32767 and would turn into -25536 if cut to 16 bits; the caller's default
    // comes back instead.
    EXPECT_EQ(PrefsStorage::Load<std::int16_t>("small", 7), 7);
    // A wide default that was never stored comes back whole.
    EXPECT_EQ(PrefsStorage::Load<std::int64_t>("absent", std::int64_t{1} << 40), std::int64_t{1} << 40);
}

// The Load rows carry their own expectation inside run, namely that the default comes back
// unchanged; message is the part of the error line that has to appear.
struct UnsupportedCase {
    const char* what;
    std::function<void()> run;
    const char* message;
};

TEST_F(PrefsStorageTest, OtherTypesAreRejectedWithTheirName) {
    const UnsupportedCase cases[] = {
        {"Load<double>", [] { EXPECT_DOUBLE_EQ(PrefsStorage::Load("k", 2.5), 2.5); }, "Unsupport type: double, Double"},
        {"Load<bool>", [] { EXPECT_TRUE(PrefsStorage::Load("k", true)); }, "Unsupport type: bool, Boolean"},
        {"Load<uint32>", [] { EXPECT_EQ(PrefsStorage::Load("k", 9u), 9u); }, "Unsupport type: unsigned int, UInt32"},
        {"Load<vector<int>>",
         [] { EXPECT_EQ(PrefsStorage::Load("k", std::vector<int>{1}), std::vector<int>{1}); },
         "Unsupport type: std::vector<int, std::allocator<int> >, Object"},
        {"Save<double>", [] { PrefsStorage::Save("k", 2.5); }, "Unsupport type: double"},
        {"Save<bool>", [] { PrefsStorage::Save("k", true); }, "Unsupport type: bool"},
        {"Save<uint8>", [] { PrefsStorage::Save("k", std::uint8_t{1}); }, "Unsupport type: unsigned char"},
    };
    for (const UnsupportedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row so that a key left by one of them can't be blamed on the next.
        store.DeleteAll();
        eng::LogCapture log;
        c.run();
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.message));
        EXPECT_FALSE(store.HasKey("k"));  // nothing written, nothing half-written
    }
}

TEST_F(PrefsStorageTest, SaveLogsTheTypeCodeFirst) {
    // The minimum level is shared by all logging, so the old one is kept and put back once the
    // saves are done.
    const eng::LogLevel before = eng::Log::MinLevel();
    eng::Log::SetMinLevel(eng::LogLevel::Debug);
    eng::LogCapture log;
    PrefsStorage::Save("i", 1);
    PrefsStorage::Save("f", 1.f);
    PrefsStorage::Save("s", std::string("x"));
    // double is a type that Save refuses, yet its type code is still logged, because that line
    // comes before the type is judged.
    PrefsStorage::Save("d", 1.0);
    eng::Log::SetMinLevel(before);
    EXPECT_TRUE(log.Contains("typecode: Int32, 9"));
    EXPECT_TRUE(log.Contains("typecode: Single, 13"));
    EXPECT_TRUE(log.Contains("typecode: String, 18"));
    EXPECT_TRUE(log.Contains("typecode: Double, 14"));
}

}  // namespace
}  // namespace bb
