#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestDir.h"
#include "game/state/common/AppConstants.h"
#include "game/state/storage/PlayerStats.h"

namespace bb {
namespace {

// A store on a real file, so "saved" can be told apart from "only in memory": a second store
// opened on the same file sees only what was saved.
class PlayerStatsTest : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        StorageTestDir::SetUp();
        store_ = std::make_unique<eng::PrefsStore>(File());
        eng::Prefs::Use(store_.get());
        PlayerStats::ResetRunState();
        AppConstants::ResetToDefaults();
    }
    void TearDown() override {
        eng::Prefs::Use(nullptr);
        store_.reset();
        PlayerStats::ResetRunState();
        AppConstants::ResetToDefaults();
        StorageTestDir::TearDown();
    }
    std::filesystem::path File() const { return Dir() / "prefs.db"; }
    // What a later run would find in the file.
    eng::PrefsStore OnDisk() const { return eng::PrefsStore(File()); }

    std::unique_ptr<eng::PrefsStore> store_;
};

struct CounterCase {
    const char* key;
    std::function<int()> get;
    std::function<void(int)> set;
    std::function<void()> increase;
};

TEST_F(PlayerStatsTest, CountersStartAtZeroCountUpAndAreSavedAtOnce) {
    const CounterCase cases[] = {
        {"number_time_play_game", PlayerStats::GetPlayGameCount, PlayerStats::SetPlayGameCount,
         PlayerStats::IncreasePlayGameCount},
        {"number_time_play_song", PlayerStats::GetPlaySongCount, PlayerStats::SetPlaySongCount,
         PlayerStats::IncreasePlaySongCount},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.get(), 0);
        c.increase();
        c.increase();
        EXPECT_EQ(c.get(), 2);
        EXPECT_EQ(OnDisk().GetInt(c.key, -1), 2);  // no Prefs::Save needed
        c.set(41);
        c.increase();
        EXPECT_EQ(c.get(), 42);
        EXPECT_EQ(eng::Prefs::GetInt(c.key), 42);
        EXPECT_EQ(OnDisk().GetInt(c.key, -1), 42);
    }
}

TEST_F(PlayerStatsTest, CountersReadWhatAnEarlierRunStored) {
    eng::Prefs::SetInt("number_time_play_game", 7);
    eng::Prefs::SetInt("number_time_play_song", 30);
    eng::Prefs::SetInt(PlayerStats::PLAYER_EXP_KEY, 1250);
    EXPECT_EQ(PlayerStats::GetPlayGameCount(), 7);
    EXPECT_EQ(PlayerStats::GetPlaySongCount(), 30);
    EXPECT_EQ(PlayerStats::PLAYER_EXP_KEY, "player_exp");
    EXPECT_EQ(PlayerStats::GetPlayerExp(), 1250);
}

TEST_F(PlayerStatsTest, ExperienceDefaultsToZero) { EXPECT_EQ(PlayerStats::GetPlayerExp(), 0); }

TEST_F(PlayerStatsTest, GunDefaultsToTheConstantWhileNoneIsStored) {
    EXPECT_EQ(PlayerStats::GetCurrentGunId(), "gun-1");
    AppConstants::DEFAULT_GUN_ID = "gun-5";
    EXPECT_EQ(PlayerStats::GetCurrentGunId(), "gun-5");
    PlayerStats::SetCurrentGunId("gun-2");
    EXPECT_EQ(PlayerStats::GetCurrentGunId(), "gun-2");
    EXPECT_EQ(eng::Prefs::GetString("current_gun_id"), "gun-2");
}

// The gun is stored without an explicit save; it must still be there in the next run, because
// the app saves the store when it quits.
TEST_F(PlayerStatsTest, GunSetWithoutSaveReachesTheFileWithTheSaveAtQuit) {
    PlayerStats::SetCurrentGunId("gun-3");
    EXPECT_FALSE(OnDisk().HasKey("current_gun_id"));

    ASSERT_TRUE(eng::Prefs::Save());  // what the app does on its way out
    eng::Prefs::Use(nullptr);
    store_.reset();

    eng::PrefsStore nextRun(File());
    EXPECT_EQ(nextRun.GetString("current_gun_id"), "gun-3");
    eng::Prefs::Use(&nextRun);
    PlayerStats::ResetRunState();
    EXPECT_EQ(PlayerStats::GetCurrentGunId(), "gun-3");
    EXPECT_EQ(PlayerStats::currentGunId(), "gun-3");
    eng::Prefs::Use(nullptr);
}

TEST_F(PlayerStatsTest, ChosenGunKeepsTheValueReadAtFirstUse) {
    eng::Prefs::SetString("current_gun_id", "gun-4");
    EXPECT_EQ(PlayerStats::currentGunId(), "gun-4");
    eng::Prefs::SetString("current_gun_id", "gun-6");  // changed behind the class's back
    PlayerStats::SetCurrentGunId("gun-7");              // the store only
    EXPECT_EQ(PlayerStats::currentGunId(), "gun-4");
    PlayerStats::currentGunId() = "gun-7";  // the gun picker writes both
    EXPECT_EQ(PlayerStats::currentGunId(), "gun-7");

    PlayerStats::ResetRunState();  // a new run reads the store again
    EXPECT_EQ(PlayerStats::currentGunId(), "gun-7");
}

TEST_F(PlayerStatsTest, ChosenGunIsReadWhenTheClassIsFirstUsedNotAtProgramStart) {
    // The first use of the class in this run is a counter read; the store already holds a gun.
    eng::Prefs::SetString("current_gun_id", "gun-8");
    PlayerStats::GetPlayGameCount();
    eng::Prefs::SetString("current_gun_id", "gun-9");
    EXPECT_EQ(PlayerStats::currentGunId(), "gun-8");
}

TEST_F(PlayerStatsTest, RunFlagsStartFreshEachRun) {
    EXPECT_TRUE(PlayerStats::isFirstHomeEntry);
    EXPECT_FALSE(PlayerStats::isFreeRevivalShown);
    PlayerStats::isFirstHomeEntry = false;
    PlayerStats::isFreeRevivalShown = true;
    PlayerStats::ResetRunState();
    EXPECT_TRUE(PlayerStats::isFirstHomeEntry);
    EXPECT_FALSE(PlayerStats::isFreeRevivalShown);
}

}  // namespace
}  // namespace bb
