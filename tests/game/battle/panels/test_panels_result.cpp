// The result panel after a finished song: its text, what it stores and starts when it opens,
// which ways on it offers, and unlocking a locked song there by rewarded advertisements.
#include "game/battle/PanelsTestSupport.h"

#include "game/services/ads/AppOpenAdsManager.h"
#include "game/services/banners/BannerAds.h"
#include "game/state/scene/SceneNames.h"
#include "game/state/common/StringUtils.h"

namespace bb::test {
namespace {

// --------------------------------------------------------------------------- the text

struct TextCase {
    const char* name;
    bool hitEverything;  // every note exactly on the line, or no touch at all
    // True only for the perfect play; it adds a fifth step to the expected texts.
    bool showsTopLine;
};

class ResultTextTest : public PanelsTest, public ::testing::WithParamInterface<TextCase> {};

// The text comes line by line with the counts, accuracy and colours of the play; the top
// rating only for a rating better than 91. Next then keeps the song's, story's and week's best.
TEST_P(ResultTextTest, ShowsThePlayLineByLineThenNextStoresTheScores) {
    StartSong("battle-basic", GameMode::StoryMode, true);  // the first song: a miss-only play ends too
    // Far above what this short play is meant to score, so the panel must show the old best and
    // Next must not overwrite it.
    GameStatic::saveHighScore("battle-basic", 1234567);
    RunToMusicStart();
    // An empty step list plays the song through without a touch, so every player note is missed.
    Play(GetParam().hitEverything ? ExactSteps(kBasicPlayerNotes) : std::vector<Step>{}, false,
         [this] { return SongOver(); });
    ASSERT_TRUE(Shown(Ui().gGameResult));
    const int score = battle->score;
    const int notes = static_cast<int>(kBasicPlayerNotes.size());

    // Collects each different text once, in order: a text that stays for several ticks is added
    // only when it differs from the last one. The text is read before isShown is returned, so the
    // final one is recorded even if it appears in the tick that ends the wait.
    std::vector<std::string> seen;
    ASSERT_TRUE(TickUntil([&] {
        const std::string now = TextOf(Result().txtResult);
        if (seen.empty() || seen.back() != now) seen.push_back(now);
        return Result().isShown;
    }));

    const std::string info = "Test - battle-basic - normal";
    const std::string scoreLine = "\nScore:" + StringUtils::getNumberDot(score) +
                                  " - <color=#FBEF73>High score: 1,234,567</color>";
    // The perfect play must put every note under Sick. The untouched play takes its miss number
    // from the battle instead of the note count, since the battle may count more misses than there
    // are player notes.
    const std::string judgement =
        GetParam().hitEverything
            ? "\n<color=#43FFED>Sick:" + std::to_string(notes) +
                  "</color> - <color=#44FF46>Good:0</color> - Bad:0 - <color=#B3B3B3>Shit:0</color> - "
                  "<color=#FF5F5F>Misses:0</color> - Accuracy:100%"
            : "\n<color=#43FFED>Sick:0</color> - <color=#44FF46>Good:0</color> - Bad:0 - "
              "<color=#B3B3B3>Shit:0</color> - <color=#FF5F5F>Misses:" +
                  std::to_string(battle->missCount) + "</color> - Accuracy:0%";
    // Each entry is the whole text so far, not just the new line. The untouched play gives four
    // entries, from the empty text to the judgement line, and the perfect play gives a fifth with
    // the top rating.
    std::vector<std::string> expected = {"", info, info + scoreLine, info + scoreLine + judgement};
    if (GetParam().showsTopLine) expected.push_back(expected.back() + "\n<color=#4BCEFF>Top 1% player</color>");
    EXPECT_EQ(seen, expected);
    if (!GetParam().hitEverything) {
        EXPECT_GE(battle->missCount, notes);
    }

    // The stored scores are checked only after this click, as leaving by Next is what keeps them.
    Click(Result().btnNext);
    EXPECT_EQ(level->currentScore, score);
    EXPECT_EQ(GameStatic::getHighScore("battle-basic"), 1234567) << "a lower score keeps the best";
    // This test stored no earlier best under the mode and week keys, so both take the play's
    // score, unlike the song's own key, which keeps 1234567.
    EXPECT_EQ(GameStatic::getHighScore("mode-story"), score);
    EXPECT_EQ(GameStatic::getHighScore("week-0"), score);
    ASSERT_TRUE(WaitForNextBattle());
    EXPECT_EQ(battle->songID, "battle-dense");
}

INSTANTIATE_TEST_SUITE_P(Plays, ResultTextTest,
                         ::testing::Values(TextCase{"AllPerfectRatesTopOne", true, true},
                                           TextCase{"AllMissedHidesTheRating", false, false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The top line is for a rating better than 91: 90 shows it, 91 does not.
class TopLineTest : public PanelsTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(TopLineTest, ShownOnlyBelowNinetyOne) {
    const auto [top, shown] = GetParam();
    StartSong("battle-basic", GameMode::FreePlay);
    RunToMusicStart();
    // Takes a real result and replaces only the rating, so the boundary can be tested exactly
    // without playing to a rating of 90 or 91.
    PlayResult play = battle->GetPlayResult();
    play.topPercent = top;
    Ui().ShowResultScreen(play);
    // The text is built up over many frames, so searching it before isShown could miss a top line
    // that was still to come.
    ASSERT_TRUE(TickUntil([this] { return Result().isShown; }, 600));
    const std::string text = TextOf(Result().txtResult);
    // Looks for the exact line, such as "Top 90% player", and prints the whole text on failure.
    EXPECT_EQ(text.find("Top " + std::to_string(top) + "% player") != std::string::npos, shown) << text;
}

INSTANTIATE_TEST_SUITE_P(Boundary, TopLineTest,
                         ::testing::Values(std::pair<int, bool>{90, true}, std::pair<int, bool>{91, false}),
                         [](const auto& tp) { return "Top" + std::to_string(tp.param.first); });

// --------------------------------------------------------------------------- opening

struct OpenCase {
    const char* name;
    // The played song is battle-nobpm in both rows, so this opener is all that can change the
    // number of review requests.
    const char* firstOfWeek;  // the first song of the played song's week
    int reviewRequests;
};

class ResultOpenTest : public PanelsTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(ResultOpenTest, NamesItsBannerAsksForAReviewAndHoldsBackTheAppOpenAd) {
    // "Opener" is given to the week's first song, not to the played one, and the banner id below
    // must carry it: "result-Opener".
    StartCatalogue({{GetParam().firstOfWeek, 1, "Opener"}, {"battle-nobpm"}}, "battle-nobpm");
    RunToMusicStart();
    battle->EndSong();
    Tick();
    // The clock is read between two ticks because the panel may set its time in either one; the
    // tolerance of two frames below covers both.
    const float openedAt = eng::Time::realtimeSinceStartup();
    Tick();
    // Stops the test here if there is no banner, as the next line reads through the pointer.
    ASSERT_NE(Result().banner, nullptr);
    EXPECT_EQ(Result().banner->id, "result-Opener");
    EXPECT_EQ(review.requestCount(), GetParam().reviewRequests);
    // The panel records the moment it opens as the last time an app-open ad was shown, which holds
    // back the next one although none was shown.
    EXPECT_NEAR(AppOpenAdsManager::Instance()->lastTimeShowAppOpenAd, openedAt, 2.0 * kFrame);
}

INSTANTIATE_TEST_SUITE_P(Weeks, ResultOpenTest,
                         ::testing::Values(OpenCase{"OrdinaryWeek", "battle-basic", 1},
                                           OpenCase{"TutorialWeek", "tutorial", 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// --------------------------------------------------------------------------- the ways on

struct ButtonsCase {
    const char* name;
    GameMode mode;
    // A song's lock picks between its plain button and its unlock button in free play. Story mode
    // offers Next whatever the locks are.
    bool currentUnlocked;
    // Ads already watched for the song. The badge shows what is left of the price of 3 and stops
    // at 0: 2 watched gives "x1", 5 watched gives "x0".
    int currentWatched;
    bool nextUnlocked;
    int nextWatched;
    std::vector<std::string> shown;  // the buttons shown, in the panel's order
    const char* currentBadge;        // "" when its unlock button is hidden
    const char* nextBadge;
};
void PrintTo(const ButtonsCase& c, std::ostream* os) { *os << c.name; }

class ResultButtonsTest : public PanelsTest, public ::testing::WithParamInterface<ButtonsCase> {};

// battle-dense, then battle-nobpm; one song was unlocked by ads before, so each costs 3.
TEST_P(ResultButtonsTest, OfferTheWaysTheModeAndTheLocksAllow) {
    const ButtonsCase& c = GetParam();
    StartCatalogue({{"battle-basic"}, {"battle-dense"}, {"battle-nobpm"}}, "battle-dense", c.mode);
    GameStatic::countTotalNumberSongUnlock();
    // The keys are asked of the level after StartCatalogue has set the mode, because the same song
    // can have a different key in another mode. Plain song ids here would break the ball mode row.
    const std::string currentKey = level->GetSongIdKey("battle-dense");
    const std::string nextKey = level->GetSongIdKey("battle-nobpm");
    if (c.currentUnlocked) GameStatic::setSongStatus(currentKey, 1);
    if (c.nextUnlocked) GameStatic::setSongStatus(nextKey, 1);
    GameStatic::setNumberAdsOfSong(currentKey, c.currentWatched);
    GameStatic::setNumberAdsOfSong(nextKey, c.nextWatched);
    // The locks and ad counts are all written before the song ends, so the panel opens with them
    // in place.
    RunToMusicStart();
    battle->EndSong();
    Tick(2);

    // The order of this array is the order of the names collected below, so each row must list its
    // expected buttons in the same order.
    const std::pair<const char*, eng::Ref<eng::GameObject>> buttons[] = {
        {"Home", Result().btnHome},       {"Replay", Result().btnReplay}, {"UnlockAndReplay", Result().btnUnlockAndReplay},
        {"Next", Result().btnNext}, {"UnlockAndNext", Result().btnUnlockAndNext}};
    std::vector<std::string> shown;
    for (const auto& [name, object] : buttons)
        if (Shown(object)) shown.push_back(name);
    EXPECT_EQ(shown, c.shown);
    // An empty badge means that the unlock button is hidden, so its label is not checked.
    if (*c.currentBadge) {
        EXPECT_EQ(TextOf(Result().txtNumAdsRemainCurrentSong), c.currentBadge);
    }
    if (*c.nextBadge) {
        EXPECT_EQ(TextOf(Result().txtNumAdsRemainNextSong), c.nextBadge);
    }
}

// The first row keeps both songs locked to show that story mode ignores it. The free play rows
// then lock the next song, the current one, neither and both, so each unlock button is seen apart
// from the other.
const ButtonsCase kButtons[] = {
    {"StoryOnlyGoesOn", GameMode::StoryMode, false, 0, false, 0, {"Next"}, "", ""},
    {"FreePlayNextLockedTwoOfThreeWatched", GameMode::FreePlay, true, 0, false, 2,
     {"Home", "Replay", "UnlockAndNext"}, "", "x1"},
    {"FreePlayCurrentLocked", GameMode::FreePlay, false, 0, true, 0, {"Home", "UnlockAndReplay", "Next"}, "x3", ""},
    {"FreePlayBothUnlocked", GameMode::FreePlay, true, 0, true, 0, {"Home", "Replay", "Next"}, "", ""},
    {"MoreWatchedThanThePriceLeavesNone", GameMode::FreePlay, false, 5, false, 4,
     {"Home", "UnlockAndReplay", "UnlockAndNext"}, "x0", "x0"},
    // The ball mode keeps its unlocks under its own keys.
    {"BallModeReadsItsOwnKeys", GameMode::SkyStepFreePlay, true, 0, false, 1,
     {"Home", "Replay", "UnlockAndNext"}, "", "x2"},
};

INSTANTIATE_TEST_SUITE_P(Locks, ResultButtonsTest, ::testing::ValuesIn(kButtons),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The desktop keys press the buttons the panel shows, and only those.
struct KeyCase {
    const char* name;
    GameMode mode;
    SDL_Keycode key;
    // "stays" means the key has no shown button to press, so the panel must remain.
    const char* goesTo;  // "next", "replay", "home" or "stays"
};

class ResultKeysTest : public PanelsTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ResultKeysTest, KeysPressTheShownButtons) {
    // Empty scenes stand under the menu names, so that going home can load one without building a
    // real menu.
    for (const char* menu : {SceneNames::SCENE_HOME, SceneNames::SCENE_LEVEL_SELECT})
        eng::SceneManager::Register(menu, [] {});
    StartCatalogue({{"battle-nobpm"}, {"battle-edges"}}, "battle-nobpm", GetParam().mode);
    // With both songs unlocked, free play shows the plain Replay and Next buttons, so no
    // advertisement comes between the key and the next battle.
    GameStatic::setSongStatus("battle-nobpm", 1);
    GameStatic::setSongStatus("battle-edges", 1);
    RunToMusicStart();
    battle->EndSong();
    Tick(2);
    // This reference turns false once the battle it points to is destroyed. Taken before the key
    // is pressed, it tells the old battle from the new one.
    eng::Ref<GameController> before(battle);
    PressKey(GetParam().key);
    const std::string goesTo = GetParam().goesTo;
    if (goesTo == "stays") {
        // A scene change takes some frames, so a key that wrongly worked would show only later;
        // 200 ticks give it time to do so.
        Tick(200);
        EXPECT_TRUE(before);
        EXPECT_TRUE(Shown(Ui().gGameResult));
    } else if (goesTo == "home") {
        // Home from a free play song leads to the level select, not to the home scene, though both
        // are registered.
        ASSERT_TRUE(TickUntil([] { return eng::SceneManager::ActiveSceneName() == SceneNames::SCENE_LEVEL_SELECT; },
                              600));
    } else {
        ASSERT_TRUE(WaitForNextBattle(before));
        EXPECT_EQ(battle->songID, goesTo == "next" ? "battle-edges" : "battle-nobpm");
    }
}

// Story mode shows only Next, so Enter goes on while R and Escape find no button. Free play shows
// Home and Replay too, and there the same two keys work.
INSTANTIATE_TEST_SUITE_P(
    Keys, ResultKeysTest,
    ::testing::Values(KeyCase{"StoryEnterGoesOn", GameMode::StoryMode, SDLK_RETURN, "next"},
                      KeyCase{"StoryHasNoReplay", GameMode::StoryMode, SDLK_r, "stays"},
                      KeyCase{"StoryHasNoHome", GameMode::StoryMode, SDLK_ESCAPE, "stays"},
                      KeyCase{"FreePlayReplay", GameMode::FreePlay, SDLK_r, "replay"},
                      KeyCase{"FreePlayEscapeGoesHome", GameMode::FreePlay, SDLK_ESCAPE, "home"}),
    [](const auto& tp) { return std::string(tp.param.name); });

// --------------------------------------------------------------------------- unlock by ads

struct UnlockCase {
    const char* name;
    bool forNextSong;  // Unlock-and-Next, else Unlock-and-Replay
    // Against the price of 3, a value of 2 makes the coming ad the last one needed.
    int watchedBefore;
    // Empty means that no ad is scripted and none loads, which differs from ClosedEarly, where an
    // ad is shown but earns nothing.
    std::optional<eng::ScriptedShow> ad;  // the rewarded ad, when one loads
    bool unlocks;
    const char* goesTo;  // the song the next battle plays, or "" when the player stays
};
void PrintTo(const UnlockCase& c, std::ostream* os) { *os << c.name; }

class ResultUnlockTest : public PanelsTest, public ::testing::WithParamInterface<UnlockCase> {};

// battle-dense (locked, played in free play) and battle-nobpm (locked, next); each costs 3 ads.
TEST_P(ResultUnlockTest, EachWatchedAdCountsAndTheLastOneUnlocks) {
    const UnlockCase& c = GetParam();
    // Scripted before MakeAds, so that the ad is in place whenever the first load comes.
    if (c.ad) network.Script(eng::AdFormat::Rewarded, {true, *c.ad});
    StartCatalogue({{"battle-basic"}, {"battle-dense"}, {"battle-nobpm"}}, "battle-dense", GameMode::FreePlay);
    MakeAds();
    GameStatic::countTotalNumberSongUnlock();
    // Only the song whose button is clicked gets a watched count, and all the checks below are
    // made on that song.
    const char* songId = c.forNextSong ? "battle-nobpm" : "battle-dense";
    GameStatic::setNumberAdsOfSong(songId, c.watchedBefore);
    RunToMusicStart();
    battle->EndSong();
    Tick(2);
    // Opened after the panel is up, so the log holds only what the click causes.
    eng::LogCapture log;

    eng::Ref<GameController> before(battle);
    Click(c.forNextSong ? Result().btnUnlockAndNext : Result().btnUnlockAndReplay);
    Tick(3);

    // An empty optional never equals a value, so the row without an ad counts as not watched.
    const bool watched = c.ad == eng::ScriptedShow::Watched;
    EXPECT_EQ(GameStatic::getNumberAdsOfSong(songId), c.watchedBefore + (watched ? 1 : 0));
    EXPECT_EQ(GameStatic::isSongUnlock(songId), c.unlocks);
    // The setup counted one unlock already, so this is 2 after a success and 1 otherwise.
    EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), c.unlocks ? 2 : 1);
    EXPECT_EQ(GameStatic::getListLastSongsUnlock(),
              c.unlocks ? std::vector<std::string>{songId} : std::vector<std::string>{});
    // The event is sent for each watched ad, whether or not it unlocks the song.
    EXPECT_EQ(DesignEvents(std::string("FreePlay:WatchAds:") + songId), watched ? 1 : 0);
    // The two messages never come together. An ad closed early and a watched ad that leaves the
    // song locked both give no message at all.
    std::vector<std::string> toasts;
    if (c.unlocks) toasts.push_back("Unlock song success!");
    if (!c.ad) toasts.push_back("No ads! Please try again later!");
    EXPECT_EQ(Toasts(), toasts);
    EXPECT_EQ(log.Contains("No ads avaiable now"), !c.ad);

    // Watching is enough to go on, even if the song stays locked. Only an ad that was closed early
    // or never loaded keeps the player here.
    if (*c.goesTo) {
        ASSERT_TRUE(WaitForNextBattle(before));
        EXPECT_EQ(battle->songID, c.goesTo);
    } else {
        Tick(200);
        EXPECT_TRUE(before) << "the player stays on the panel";
        EXPECT_TRUE(Shown(Ui().gGameResult));
    }
}

// Traced against the price of 3: 2 watched plus this one makes 3 and unlocks; 0 plus 1 leaves two
// to go and 1 plus 1 leaves one, yet both still start the song. Closing early leaves the count at
// 2.
const UnlockCase kUnlocks[] = {
    {"LastAdUnlocksAndReplays", false, 2, eng::ScriptedShow::Watched, true, "battle-dense"},
    {"EarlierAdReplaysTheLockedSong", false, 0, eng::ScriptedShow::Watched, false, "battle-dense"},
    {"LastAdUnlocksTheNextSongAndGoesOn", true, 2, eng::ScriptedShow::Watched, true, "battle-nobpm"},
    {"EarlierAdGoesOnToTheLockedNextSong", true, 1, eng::ScriptedShow::Watched, false, "battle-nobpm"},
    {"ClosedEarlyStaysWithoutCounting", false, 2, eng::ScriptedShow::ClosedEarly, false, ""},
    {"NoAdStaysWithAToast", true, 2, std::nullopt, false, ""},
};

INSTANTIATE_TEST_SUITE_P(Ads, ResultUnlockTest, ::testing::ValuesIn(kUnlocks),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
