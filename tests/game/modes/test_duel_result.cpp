// The duel's result panel: the unlock-by-advertisement rule under the duel's own key, and the
// stepped reveal of the outcome.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/base/Log.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "engine/sdk/analytics/Analytics.h"
#include "engine/sdk/ads/ScriptedAdNetwork.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "engine/storage/StorageTestDir.h"
#include "engine/ui/UI.h"
#include "game/modes/duel/TwoDuelerGameResult.h"
#include "game/modes/duel/TwoDuelerMatch.h"
#include "game/modes/duel/TwoDuelerPlayerStats.h"
#include "game/services/ads/AdsData.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/catalogue/SongData.h"

namespace bb::test {
namespace {

// Each test runs on its own storage folder, with preferences, analytics and the advertisement
// network replaced by members of the fixture. The catalogue holds two songs because the price rule
// has two branches: the online song carries its own price of 2, the built-in one follows the
// general price in GameStatic.
class DuelResultTest : public eng::test::StorageTestDir {
protected:
    void SetUp() override {
        // The base goes first because Dir() is needed for the data folder just below.
        StorageTestDir::SetUp();
        AppConstants::ResetToDefaults();
        eng::DataFolder::SetPath(Dir());
        // The engine is handed the addresses of fixture members here, so TearDown has to withdraw
        // all three before the fixture is destroyed.
        eng::Prefs::Use(&prefs);
        eng::Analytics::Use(&analytics);
        eng::AdNetworks::Use(&network, &network);
        // The instance is static and outlives a single test; dropping it here and in TearDown
        // keeps one test's advertisement state out of the next.
        AdsData::ins.reset();
        auto catalogue = std::make_shared<SongData>();
        offline = std::make_shared<Song>("duel-song", "", "Duel Song", "", false, false, true, true);
        online = std::make_shared<Song>("duel-online", "", "Duel Online", "", false, false, true, true);
        online->IsOnline = true;
        online->costAds = 2;
        catalogue->listSong = {offline, online};
        level = eng::GameObject::Create("Level")->AddComponent<LevelController>(catalogue);
    }

    void TearDown() override {
        // The world goes down first, while preferences, analytics and the network are still
        // installed, so objects that use them as they are destroyed still find them.
        world.Shutdown();
        AdsData::ins.reset();
        eng::AdNetworks::Use(nullptr, nullptr);
        eng::Analytics::Use(nullptr);
        eng::Prefs::Use(nullptr);
        eng::DataFolder::SetPath({});
        AppConstants::ResetToDefaults();
        StorageTestDir::TearDown();
    }

    // Duel unlocks and advertisement counts are stored under this key, while free play uses the
    // bare song id; the two must not mix.
    static std::string DuelKey(const Song& song) { return GameStatic::MakeKeyForTwoDuelerMode(song.id); }

    // Members are destroyed in reverse order, so the world would outlive the preferences,
    // analytics and network declared after it. That is why TearDown shuts it down explicitly.
    eng::World world;
    eng::PrefsStore prefs;
    eng::LocalAnalytics analytics;
    eng::ScriptedAdNetwork network;
    LevelController* level = nullptr;
    SongPtr offline, online;
};

TEST_F(DuelResultTest, AWatchedAdCountsUnderTheDuelKeyAndUnlocksAtThePrice) {
    // Well into the game the general price is above one advertisement.
    constexpr int kUnlockedSoFar = 10;
    // The general price depends on this total, so it is stored first and the price below is worked
    // out from the same number.
    eng::Prefs::SetInt(GameStatic::TOTAL_NUMBER_SONG_UNLOCK_KEY, kUnlockedSoFar);
    const int offlinePrice = GameStatic::getNumberAdsNeedToUnLock(kUnlockedSoFar);
    // The table also uses offlinePrice - 2 as a stored count, which would be negative at a price
    // of 1.
    ASSERT_GE(offlinePrice, 2) << "the table needs a price above one";
    struct Case {
        const char* what;
        bool isOnline;
        int watchedBefore;
        bool unlocks;
    };
    // The new advertisement is counted before the comparison, and reaching or passing the price
    // unlocks. For the online price of 2, one watched before gives 2 and unlocks, none gives 1 and
    // does not, and five gives 6 and still does.
    const Case cases[] = {
        {"online, one short of its own price", true, 0, false},
        {"online, the last one of its price", true, 1, true},
        {"online, past its price", true, 5, true},
        {"built in, one short of the general price", false, offlinePrice - 2, false},
        {"built in, the last one of the general price", false, offlinePrice - 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Song& song = c.isOnline ? *online : *offline;
        GameStatic::setNumberAdsOfSong(DuelKey(song), c.watchedBefore);
        GameStatic::setSongStatus(DuelKey(song), 0);
        const int unlockedBefore = GameStatic::getTotalNumberSongUnlock();
        // Cleared for each case, so that the last recorded event can only come from the call
        // below.
        analytics.Clear();

        EXPECT_EQ(TwoDuelerGameResult::CountWatchedAd(song), c.unlocks);
        EXPECT_EQ(GameStatic::getNumberAdsOfSong(DuelKey(song)), c.watchedBefore + 1);
        EXPECT_EQ(GameStatic::isSongUnlock(DuelKey(song)), c.unlocks);
        EXPECT_FALSE(GameStatic::isSongUnlock(song.id)) << "the free-play unlock is another key";
        EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), unlockedBefore + (c.unlocks ? 1 : 0));
        ASSERT_FALSE(analytics.recorded().empty());
        // The event is sent whether or not the song unlocks, and it carries the plain song id, not
        // the duel key.
        EXPECT_EQ(analytics.recorded().back().name, "FreePlay:WatchAds:" + song.id);
        // The general price moves with the unlock total: the built-in rows read it afresh.
        GameStatic::setSongStatus(DuelKey(song), 0);
        eng::Prefs::SetInt(GameStatic::TOTAL_NUMBER_SONG_UNLOCK_KEY, kUnlockedSoFar);
    }
}

TEST_F(DuelResultTest, TheRevealShowsTheOutcomeThenEachPlayerThenTheButtons) {
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    TwoDuelerGameResult* panel = TwoDuelerGameResult::Build(canvas);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->gameObject()->activeSelf());

    // The panel gets only the match from Show; the song whose lock decides between the two replay
    // buttons comes from the level.
    level->StartGame(GameMode::FreePlay, offline->id);
    // The first player is deliberately named "Player 2", as when player 1 sings the opponent, so
    // the texts must come from the stats and not from the position on the panel.
    auto first = std::make_shared<TwoDuelerPlayerStats>("Player 2", "P2", 400, 10);
    auto second = std::make_shared<TwoDuelerPlayerStats>("Player 1", "P1", 400, 10);
    // A unit is worth 200 / 400 = 0.5 points, so 8 hits move the base of 50 to 54 against 46. No
    // ratings are set, so no bonus enters, and the accuracy is 8 / 400 = 2%.
    first->SetHits(8);  // 0.54 against 0.46
    TwoDuelerMatch match(first, second);
    // The result has to be decided before Show, since an undecided match reports a draw.
    ASSERT_EQ(match.DecideResult(), GamePlayResult::FirstPlayerWin);
    panel->Show(match);
    EXPECT_TRUE(panel->gameObject()->activeSelf());
    EXPECT_EQ(panel->gameResult->text(), "Win: Player 2");
    EXPECT_FALSE(panel->firstPlayerContainer->activeSelf());

    // One reveal step in frames at 60 a second, with two to spare for rounding. Each run of this
    // length must uncover one step and not the next.
    const int stepFrames = static_cast<int>(panel->animTime * 60.f) + 2;
    world.RunFrames(stepFrames);
    EXPECT_TRUE(panel->firstPlayerContainer->activeSelf());
    EXPECT_FALSE(panel->secondPlayerContainer->activeSelf());
    EXPECT_EQ(panel->txtFirstPlayerTag->text(), "P2");
    EXPECT_EQ(panel->firstPlayerGameInformation->text(), "Health: 0.54\nAcc: 2.00%\nPerfect: 0.00%");
    EXPECT_EQ(panel->firstPlayerIcon->color(), eng::Colors::White) << "the winner's face";

    world.RunFrames(stepFrames);
    EXPECT_TRUE(panel->secondPlayerContainer->activeSelf());
    EXPECT_EQ(panel->txtSecondPlayerTag->text(), "P1");
    EXPECT_EQ(panel->secondPlayerGameInformation->text(), "Health: 0.46\nAcc: 0.00%\nPerfect: 0.00%");
    EXPECT_NE(panel->secondPlayerIcon->color(), eng::Colors::White) << "the loser's face is grey";
    // Both players are visible by now, but the buttons are a step of their own and must still
    // wait.
    EXPECT_FALSE(panel->buttonContainer->activeSelf());

    world.RunFrames(stepFrames);
    EXPECT_TRUE(panel->isRevealed);
    EXPECT_TRUE(panel->buttonContainer->activeSelf());
    EXPECT_FALSE(panel->btnReplay->activeSelf()) << "the song is locked for the duel";
    EXPECT_TRUE(panel->btnUnlockAndReplay->activeSelf());

    // Unlocked for the duel, and a draw: the plain replay, both faces white.
    GameStatic::setSongStatus(DuelKey(*offline), 1);
    // A side with no notes at all puts the bar at exactly 0.5, which is decided as a draw.
    TwoDuelerMatch draw(std::make_shared<TwoDuelerPlayerStats>("Player 1", "P1", 0, 0),
                        std::make_shared<TwoDuelerPlayerStats>("Player 2", "P2", 10, 10));
    draw.DecideResult();
    // The same panel is shown a second time, so Show must hide what the first reveal left visible
    // and start the steps over.
    panel->Show(draw);
    EXPECT_EQ(panel->gameResult->text(), "Draw");
    EXPECT_FALSE(panel->buttonContainer->activeSelf()) << "the buttons come back only after the reveal";
    world.RunFrames(3 * stepFrames);
    EXPECT_TRUE(panel->btnReplay->activeSelf());
    EXPECT_FALSE(panel->btnUnlockAndReplay->activeSelf());
    EXPECT_EQ(panel->firstPlayerIcon->color(), eng::Colors::White);
    EXPECT_EQ(panel->secondPlayerIcon->color(), eng::Colors::White);
}

// The advertisement one short of the price still replays the song, without unlocking it; with
// no advertisement to watch the panel stays and tells the player.
TEST_F(DuelResultTest, UnlockAndReplayReplaysAfterTheAdUnlockedOrNotAndStaysWithoutOne) {
    eng::GameObject* canvas = eng::GameObject::Create("Canvas");
    canvas->AddComponent<eng::Canvas>();
    TwoDuelerGameResult* panel = TwoDuelerGameResult::Build(canvas);
    // Two separate signals are counted: loads rises when the next scene starts loading, replays
    // about a second later.
    int loads = 0, replays = 0;
    panel->onLoadNextLevel.Subscribe([&] { ++loads; });
    panel->onReplay.Subscribe([&] { ++replays; });
    level->StartGame(GameMode::FreePlay, online->id);  // two advertisements
    TwoDuelerMatch match(std::make_shared<TwoDuelerPlayerStats>("Player 1", "P1", 10, 10),
                         std::make_shared<TwoDuelerPlayerStats>("Player 2", "P2", 10, 10));
    match.DecideResult();
    panel->Show(match);

    // The capture has to exist before the first click, because the missing advertisement is
    // recognised by its log line.
    eng::LogCapture log;
    eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    world.RunFrames(3);
    // With no advertisement to show, the click must leave everything as it was: no count under the
    // duel key and no scene load.
    panel->OnClickBtnUnlockAndReplay();  // nothing loaded: no advertisement
    world.RunFrames(10);
    EXPECT_TRUE(log.Contains(TwoDuelerGameResult::kNoAdsLog));
    EXPECT_EQ(GameStatic::getNumberAdsOfSong(DuelKey(*online)), 0);
    EXPECT_EQ(loads, 0);

    // From here on the network has an advertisement to offer, and showing it ends as watched.
    network.SetWhenEmpty({true, eng::ScriptedShow::Watched});
    world.RunFrames(3);
    for (int i = 0; i < 120 && loads == 0; ++i) {
        // An advertisement may need some frames to become ready, so the click is repeated every 30
        // frames, at most four times, until the load starts. The count of 1 checked below shows
        // that the extra clicks did not add any.
        if (i % 30 == 0) panel->OnClickBtnUnlockAndReplay();
        world.RunFrames(1);
    }
    ASSERT_EQ(loads, 1) << "the reward starts the replay";
    EXPECT_EQ(GameStatic::getNumberAdsOfSong(DuelKey(*online)), 1);
    EXPECT_FALSE(GameStatic::isSongUnlock(DuelKey(*online))) << "one of two";
    EXPECT_EQ(replays, 0) << "a second after the scene starts loading";
    // 70 frames are a little over a second, enough for the delayed replay signal to arrive.
    world.RunFrames(70);
    EXPECT_EQ(replays, 1);
    // The panel has already been left through the advertisement, so this click must not raise a
    // second replay even after the full delay.
    panel->OnClickBtnReplay();
    world.RunFrames(70);
    EXPECT_EQ(replays, 1) << "one way out only";
}

}  // namespace
}  // namespace bb::test
