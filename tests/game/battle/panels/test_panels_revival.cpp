// The revival offers after the player's health ran out: which offer and which revival (free,
// by a rewarded ad, by a rewarded interstitial after a count-down), what each outcome of the
// advertisement does, the limit of revivals, and the score of a revived play counted once.
#include "game/battle/PanelsTestSupport.h"

#include "engine/ui/text/Text.h"
#include "game/Game.h"
#include "game/state/ui/CommonPopup.h"

namespace bb::test {
namespace {

// battle-dense is the second song of the list, so it can be lost.
constexpr const char* kSong = "battle-dense";

// --------------------------------------------------------------------------- which offer

struct OfferCase {
    const char* name;
    int launches;
    bool freeShownBefore;  // a free revival was offered earlier in this run
    float dieAt;           // song seconds
    bool automaticReady;   // the automatic offer is switched on and a rewarded interstitial is held
    const char* offer;     // "free", "paid" or "automatic"
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure, not the raw
// bytes of the struct.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class RevivalOfferTest : public PanelsTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(RevivalOfferTest, TheLaunchCountAndTheSongTimeDecideTheOffer) {
    const OfferCase& c = GetParam();
    // The launch count and the flag are static state, so each case writes both, the flag to false
    // as well as to true, and none depends on what an earlier case left.
    PlayerStats::SetPlayGameCount(c.launches);
    PlayerStats::isFreeRevivalShown = c.freeShownBefore;
    if (c.automaticReady) {
        AppConstants::REVIVAL_DIALOG_TYPE = 0;
        network.Script(eng::AdFormat::RewardedInterstitial, {true, eng::ScriptedShow::Watched});
    }
    StartSong(kSong);
    MakeAds();
    DieAt(c.dieAt);

    const std::string offer = c.offer;
    EXPECT_EQ(Shown(Ui().gReplayAutoScreen), offer == "automatic");
    EXPECT_EQ(Shown(Ui().gReplayScreen), offer != "automatic");
    // The automatic offer has a screen of its own, so the two revival buttons are looked at only
    // when the other screen is up; there exactly one of them is expected.
    if (offer != "automatic") {
        EXPECT_EQ(Shown(Offer().btnFreeRevival), offer == "free");
        EXPECT_EQ(Shown(Offer().btnRevival), offer == "paid");
    }
    // A free offer raises the flag and the other two leave it as it was: "LaterRunLateInTheSong"
    // starts and ends false, "SecondOfTheRunEarlyInTheSong" starts and ends true.
    EXPECT_EQ(PlayerStats::isFreeRevivalShown, c.freeShownBefore || offer == "free");
    EXPECT_FALSE(Shown(Ui().gGameOver));
}

// The rows stand on both sides of each bound. A death at 10.5 s is free with 3 launches and paid
// with 4; with 4 launches it is free at 9.5 s and paid at 10.5 s. The launch count gives a free
// revival only while none was shown in this run, but an early death gives one again, as at 3 s
// with the flag set. Two free rows also hold a rewarded interstitial, so a free revival wins over
// the automatic offer.
const OfferCase kOffers[] = {
    {"FirstOfAnEarlyRunLateInTheSong", 3, false, 10.5f, true, "free"},
    {"FirstOfAnEarlyRunEarlyInTheSong", 0, false, 2.f, false, "free"},
    {"LaterRunEarlyInTheSong", 4, false, 9.5f, true, "free"},
    {"LaterRunLateInTheSong", 4, false, 10.5f, false, "paid"},
    {"SecondOfTheRunLateInTheSong", 0, true, 10.5f, false, "paid"},
    {"SecondOfTheRunEarlyInTheSong", 0, true, 3.f, false, "free"},
    {"LateWithARewardedInterstitialHeld", 4, false, 10.5f, true, "automatic"},
};

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Rules, RevivalOfferTest, ::testing::ValuesIn(kOffers),
                         [](const auto& tp) { return std::string(tp.param.name); });

// --------------------------------------------------------------------------- the free revival

struct FreeCase {
    const char* name;
    int launches;
    float dieAt;
    bool halfHealth;
};

class FreeRevivalTest : public PanelsTest, public ::testing::WithParamInterface<FreeCase> {};

TEST_P(FreeRevivalTest, EarlyInTheSongHalfHealthElseFull) {
    PlayerStats::SetPlayGameCount(GetParam().launches);
    StartSong(kSong);
    DieAt(GetParam().dieAt);
    // Fatal on purpose: without the free offer on screen the click and the checks after it would
    // say nothing about a free revival.
    ASSERT_TRUE(Shown(Offer().btnFreeRevival));
    Click(Offer().btnFreeRevival);
    EXPECT_FALSE(Shown(Ui().gReplayScreen));
    // A free revival counts too, so it uses up one of the revivals a play may have.
    EXPECT_EQ(level->numRevival, 1);
    const float max = battle->healthBar->MAX_HEALTH;
    // Dying at 5 s is free by the song time and gives MAX_HEALTH / 2; dying at 10.5 s is free only
    // by the single launch and gives the whole bar.
    EXPECT_FLOAT_EQ(battle->healthBar->currentHealth, GetParam().halfHealth ? max / 2.f : max);
    ASSERT_TRUE(TickUntil([this] { return battle->isPlaying(); }, 600)) << "play goes on after the count-down";
}

INSTANTIATE_TEST_SUITE_P(Moments, FreeRevivalTest,
                         ::testing::Values(FreeCase{"AtFiveSeconds", 5, 5.f, true},
                                           FreeCase{"ByTheLaunchCountLate", 1, 10.5f, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// --------------------------------------------------------------------------- paid revivals

struct PaidCase {
    const char* name;
    // With nullopt nothing is scripted, which is how a case gets a network that has no ad to show.
    std::optional<eng::ScriptedShow> ad;  // the rewarded ad, when one loads
    const char* ends;                     // "revived", "message" or "gameOver"
};
void PrintTo(const PaidCase& c, std::ostream* os) { *os << c.name; }

class PaidRevivalTest : public PanelsTest, public ::testing::WithParamInterface<PaidCase> {
protected:
    // Past the free launches and the free seconds: the offer asks for an ad.
    void SetUp() override {
        PanelsTest::SetUp();
        PlayerStats::SetPlayGameCount(10);
        // Deaths here come at 3 s, which the usual free seconds would still make free; zero puts
        // every death past them, and ten launches rule out the other way to a free offer.
        AppConstants::FREE_REVIVAL_SECONDS = 0;
    }
};

TEST_P(PaidRevivalTest, TheAdsOutcomeRevivesKeepsTheOfferOrEndsThePlay) {
    const PaidCase& c = GetParam();
    if (c.ad) network.Script(eng::AdFormat::Rewarded, {true, *c.ad});
    StartSong(kSong);
    MakeAds();
    DieAt(3.f);
    // Taken at the moment of death, to be compared with what the level has been given once the
    // ad's outcome is known.
    const int score = battle->score;
    ASSERT_TRUE(Shown(Offer().btnRevival));

    Click(Offer().btnRevival);
    Tick(3);
    const std::string ends = c.ends;
    // The box may not have been made at all when no message was needed, so the pointer is tested
    // before its container.
    CommonPopup* box = CommonPopup::ins.get();
    const bool message = box && Shown(box->container);
    EXPECT_EQ(message, ends == "message");
    EXPECT_EQ(Shown(Ui().gReplayScreen), ends == "message") << "only a missing ad keeps the offer";
    EXPECT_EQ(Shown(Ui().gGameOver), ends == "gameOver");
    EXPECT_EQ(level->numRevival, ends == "revived" ? 1 : 0);
    // The play's score goes to the level when the play is revived or ended. While the offer stays
    // open after a missing ad nothing is decided yet, so the level still has 0.
    EXPECT_EQ(level->currentScore, ends == "message" ? 0 : score);
    if (ends == "revived") {
        // A paid revival fills the bar even for a death at 3 s, unlike the free one early in the
        // song, which gives half.
        EXPECT_FLOAT_EQ(battle->healthBar->currentHealth, battle->healthBar->MAX_HEALTH);
        EXPECT_TRUE(TickUntil([this] { return battle->isPlaying(); }, 600));
    }
    if (ends == "message") {
        EXPECT_EQ(TextOf(box->titleText), "ERROR");
        EXPECT_EQ(TextOf(box->messageText), "No ads found. Please check your network connection and try again!");
        EXPECT_EQ(TextOf(box->button1Text), "OK");
        // The keys go to the box first and to the offer under it afterwards: Return closes only
        // the box, and the offer must still be there before Escape can give it up.
        PressKey(SDLK_RETURN);
        EXPECT_FALSE(Shown(box->container)) << "OK closes the box";
        EXPECT_TRUE(Shown(Ui().gReplayScreen));
        PressKey(SDLK_ESCAPE);
        EXPECT_TRUE(Shown(Ui().gGameOver)) << "Escape gives up";
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, PaidRevivalTest,
                         ::testing::Values(PaidCase{"Granted", eng::ScriptedShow::Watched, "revived"},
                                           PaidCase{"NoAdToShow", std::nullopt, "message"},
                                           PaidCase{"ClosedEarly", eng::ScriptedShow::ClosedEarly, "gameOver"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// A second tap while the ad is on its way shows no second ad.
TEST_F(PanelsTest, TheRevivalAdIsAskedForOnce) {
    PlayerStats::SetPlayGameCount(10);
    AppConstants::FREE_REVIVAL_SECONDS = 0;
    // A held ad stays open until FinishOpenAd, so its outcome cannot arrive between the two
    // requests.
    network.Script(eng::AdFormat::Rewarded, {true, eng::ScriptedShow::Held});
    StartSong(kSong);
    MakeAds();
    DieAt(3.f);
    // Called directly and with no tick between, so the second request does not depend on the
    // button still being there to click.
    battle->gameUI->ShowAdsRewardToRevival();
    battle->gameUI->ShowAdsRewardToRevival();
    Tick(2);
    EXPECT_EQ(network.showCount(eng::AdFormat::Rewarded), 1);
    // The second request must not be taken for a missing ad, which would put up the error box over
    // an ad that is on its way.
    EXPECT_FALSE(CommonPopup::ins && Shown(CommonPopup::ins->container)) << "no failure for the second tap";
    ASSERT_TRUE(network.FinishOpenAd(true));
    Tick(3);
    // One ad finished gives one revival, though two were requested.
    EXPECT_EQ(level->numRevival, 1);
}

// --------------------------------------------------------------------------- the automatic offer

struct AutoCase {
    const char* name;
    eng::ScriptedShow show;
    bool revives;
};

class AutoRevivalTest : public PanelsTest, public ::testing::WithParamInterface<AutoCase> {};

TEST_P(AutoRevivalTest, CountsDownThenTheAdDecides) {
    PlayerStats::SetPlayGameCount(10);
    // Needed for the automatic offer at 3 s: an early death would get the free revival even with a
    // rewarded interstitial held.
    AppConstants::FREE_REVIVAL_SECONDS = 0;
    AppConstants::REVIVAL_DIALOG_TYPE = 0;
    network.Script(eng::AdFormat::RewardedInterstitial, {true, GetParam().show});
    StartSong(kSong);
    MakeAds();
    DieAt(3.f);
    ASSERT_TRUE(Shown(Ui().gReplayAutoScreen));

    // Three seconds of count-down first, on the real-time clock.
    Tick(170);
    EXPECT_EQ(network.showCount(eng::AdFormat::RewardedInterstitial), 0);
    EXPECT_TRUE(Shown(Ui().gReplayAutoScreen));
    // Together with the 170 ticks before, this puts the end of the count-down between tick 170 and
    // tick 230. The offer closes by itself; nothing is clicked.
    ASSERT_TRUE(TickUntil([this] { return !Shown(Ui().gReplayAutoScreen); }, 60));
    Tick(3);
    EXPECT_EQ(network.showCount(eng::AdFormat::RewardedInterstitial), 1);
    EXPECT_EQ(level->numRevival, GetParam().revives ? 1 : 0);
    // An ad closed early ends the play at once and does not bring the offer back.
    EXPECT_EQ(Shown(Ui().gGameOver), !GetParam().revives);
    if (GetParam().revives) {
        EXPECT_TRUE(TickUntil([this] { return battle->isPlaying(); }, 600));
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, AutoRevivalTest,
                         ::testing::Values(AutoCase{"Watched", eng::ScriptedShow::Watched, true},
                                           AutoCase{"ClosedEarly", eng::ScriptedShow::ClosedEarly, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(PanelsTest, ClosingTheAutomaticOfferStopsItsCountDown) {
    PlayerStats::SetPlayGameCount(10);
    AppConstants::FREE_REVIVAL_SECONDS = 0;
    AppConstants::REVIVAL_DIALOG_TYPE = 0;
    // The ad is scripted to be watched to the end, so a count-down that outlived its offer would
    // show up twice, as an ad shown and as a revival.
    network.Script(eng::AdFormat::RewardedInterstitial, {true, eng::ScriptedShow::Watched});
    StartSong(kSong);
    MakeAds();
    DieAt(3.f);
    ASSERT_TRUE(Shown(Ui().gReplayAutoScreen));
    // Long enough for the count-down to be running and far too short for it to end.
    Tick(30);
    PressKey(SDLK_ESCAPE);
    EXPECT_TRUE(Shown(Ui().gGameOver));
    // With the 30 ticks before, this makes 270, past the 230 by which an offer left alone has
    // closed and shown its ad.
    Tick(240);
    EXPECT_EQ(network.showCount(eng::AdFormat::RewardedInterstitial), 0) << "no ad after giving up";
    EXPECT_EQ(level->numRevival, 0);
}

// --------------------------------------------------------------------------- pauses in a count-down

struct CountDownPauseCase {
    const char* name;
    bool afterRevival;  // the count-down after a free revival, else the song's first
    bool byWindow;      // the window loses focus, else the pause button
};
void PrintTo(const CountDownPauseCase& c, std::ostream* os) { *os << c.name; }

class CountDownPauseTest : public PanelsTest, public ::testing::WithParamInterface<CountDownPauseCase> {};

// A pause taken while the count-down runs holds the song until the player comes back.
TEST_P(CountDownPauseTest, APauseInTheCountDownHoldsUntilResumed) {
    const CountDownPauseCase& c = GetParam();
    // One launch makes the death at 3 s a free offer, so the second count-down can be reached
    // without any ad.
    PlayerStats::SetPlayGameCount(1);
    StartSong(kSong);
    if (c.afterRevival) {
        DieAt(3.f);
        Click(Offer().btnFreeRevival);
    }
    // Waits for the count-down itself, so that the pause lands neither before the battle has
    // started nor after play has begun.
    ASSERT_TRUE(TickUntil([this] { return battle->isStarted && battle->isPreparing(); }, 600)) << "counting down";
    if (c.byWindow)
        OnApplicationPause(true);
    else
        Click(Ui().buttonPause->gameObject());
    ASSERT_EQ(battle->gameState, GameState::PAUSE);
    const float heldAt = MusicTime();
    // A count-down still running under the pause would move the state on during these ticks, and
    // the song with it.
    Tick(300);
    EXPECT_EQ(battle->gameState, GameState::PAUSE) << "the count-down does not run out under the pause";
    EXPECT_FLOAT_EQ(MusicTime(), heldAt);
    // The way back matches the way in: a pause by the window ends when the focus returns, while
    // the button's pause leaves its panel open until Return resumes.
    if (c.byWindow) {
        OnApplicationPause(false);
    } else {
        EXPECT_TRUE(Shown(Ui().gPausePanel));
        PressKey(SDLK_RETURN);
    }
    // The state and the music are both asked for, since a battle that plays on without its song
    // would pass the first check alone.
    EXPECT_TRUE(TickUntil([this] { return battle->isPlaying() && battle->IsMusicStarted(); }, 600));
}

INSTANTIATE_TEST_SUITE_P(Ways, CountDownPauseTest,
                         ::testing::Values(CountDownPauseCase{"FirstByTheWindow", false, true},
                                           CountDownPauseCase{"AfterRevivalByTheWindow", true, true},
                                           CountDownPauseCase{"AfterRevivalByTheButton", true, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// --------------------------------------------------------------------------- limits and totals

// Two revivals are offered and taken (the run's free one, then a paid one); the third death
// ends the play.
TEST_F(PanelsTest, AfterTheLastRevivalDeathGoesStraightToGameOver) {
    PlayerStats::SetPlayGameCount(1);
    // Keeps the second death from being free for coming early. The first is still free by the
    // launch count, which gives one free revival in a run.
    AppConstants::FREE_REVIVAL_SECONDS = 0;
    network.Script(eng::AdFormat::Rewarded, {true, eng::ScriptedShow::Watched});
    StartSong(kSong);
    MakeAds();
    // The loop below is written for a limit of two, with the third death as the last; another
    // limit stops the test here.
    ASSERT_EQ(AppConstants::MAX_REVIVALS, 2);
    DieAt(3.f);
    Click(Offer().btnFreeRevival);
    // DieAt was the first death. Each further one waits until play is on again, as a revival
    // begins with a count-down.
    for (int death = 2; death <= 3; ++death) {
        ASSERT_TRUE(TickUntil([this] { return battle->isPlaying(); }, 600));
        // Ends the play directly, without running the health down or waiting for a song time.
        battle->PreGameOver();
        if (death == 2) {
            ASSERT_TRUE(Shown(Offer().btnRevival)) << "the free one was the run's first";
            Click(Offer().btnRevival);
            Tick(3);
        }
    }
    EXPECT_EQ(level->numRevival, 2);
    EXPECT_FALSE(Shown(Ui().gReplayScreen));
    EXPECT_FALSE(Shown(Ui().gReplayAutoScreen));
    EXPECT_TRUE(Shown(Ui().gGameOver));
}

// The score before a revival and the score after it reach the story and week totals once each,
// and the song's best is the whole play.
TEST_F(PanelsTest, ARevivedPlaysScoreReachesTheTotalsOnce) {
    // The death comes a little after 5.1 s, early enough for the free revival, so no launch count
    // or ad is set up.
    StartSong(kSong);
    RunToMusicStart();
    const std::vector<Step> all = ExactSteps(DenseNotes());
    Play(all, false, [this] { return MusicTime() >= 5.1f; });
    const int before = battle->score;
    // With a score of 0 every total below would match even if it were added twice or not at all.
    ASSERT_GT(before, 0);
    const float diedAt = MusicTime();
    battle->PreGameOver();
    Click(Offer().btnFreeRevival);
    EXPECT_EQ(level->currentScore, before) << "the revival adds the score so far";
    // With 500 points at death, say, the level has 500 and the running score is still 500; adding
    // the battle's own 500 to the level's would show 1000.
    EXPECT_EQ(battle->GetRunningScore(), before);

    // Only notes whose line time lies after the death are left to play; the earlier ones belong to
    // the part already scored.
    std::vector<ScriptNote> ahead;
    for (const ScriptNote& n : DenseNotes())
        if (LineTime(n.start) > diedAt) ahead.push_back(n);
    ASSERT_TRUE(TickUntil([this] { return battle->isPlaying(); }, 600));
    Play(ExactSteps(ahead), false, [this] { return SongOver(); });
    const int whole = battle->score;
    ASSERT_GT(whole, before);
    EXPECT_EQ(battle->GetRunningScore(), whole);
    Click(Result().btnNext);
    // If 500 points at death became 800 at the end, the level gets the missing 300 and stands at
    // 800. Adding the whole 800 to the 500 from the revival would make 1300.
    EXPECT_EQ(level->currentScore, whole);
    EXPECT_EQ(level->weekScore, whole);
    EXPECT_EQ(GameStatic::getHighScore(kSong), whole);
    EXPECT_EQ(GameStatic::getHighScore("mode-story"), whole);
}

}  // namespace
}  // namespace bb::test
