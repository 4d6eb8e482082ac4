// Song rows on the free-play list: what one watched ad does to a locked row (the count, the
// unlock, the play it grants), the start of a song (pickers into the level state, the week's
// pack for a song that is not built in, the game scene with its percentage), and the mode rows'
// keys and scenes.
#include "FreePlayFixture.h"

#include "game/screens/songs/SelectGameNoteDirection.h"
#include "game/screens/songs/SkyStepSongUI.h"
#include "game/screens/songs/SongDifficultyPicker.h"
#include "game/screens/songs/TwoDuelerSongUI.h"
#include "game/screens/songs/TwoDuelerSongUIDetail.h"
#include "game/state/scene/GameStatic.h"

#include <cmath>

namespace bb::test {
namespace {

using SC = SceneController;

// ---------------------------------------------------------------- one watched ad

struct AdCase {
    const char* name;
    int songsUnlockedBefore;  // decides the price: 0 songs -> 1 ad, more -> 3 ads
    // Ads already counted towards this song: with a price of 3 and 2 watched, the row shows "x1".
    int watchedBefore;
    bool adAvailable;
    // Price minus ads watched, but at least 1 while the row is locked: 3 - 1 gives "x2", while a
    // price of 1 with 2 already watched still gives "x1".
    const char* shownBefore;  // "x<n>"
    // The count goes on past the price: in PriceBelowWhatWasWatched it ends at 3 although one ad
    // was enough.
    int watchedAfter;
    bool unlocked;
    const char* shownAfter;  // "x<n>" while locked
    const char* toast;       // "" for none
    // Each watched ad grants a play, even when the song stays locked afterwards, as in
    // FirstOfThree.
    bool songStarts;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }

class UnlockByAd : public FreePlayTest, public ::testing::WithParamInterface<AdCase> {};

// Stored counts and the network's answer are prepared first, then one tap on the unlock button is
// checked in two stages: the row and the stored progress shortly after the tap, and the started
// song once the scene has had time to load.
TEST_P(UnlockByAd, CountsTheAdUnlocksAtTheNeededCountAndPlays) {
    const AdCase& c = GetParam();
    for (int i = 0; i < c.songsUnlockedBefore; ++i) GameStatic::countTotalNumberSongUnlock();
    // Set before the list opens, because the row's remaining count is read straight after that.
    GameStatic::setNumberAdsOfSong("gio-dem", c.watchedBefore);
    if (c.adAvailable) network.SetWhenEmpty({true, eng::ScriptedShow::Watched});
    MakeAds();
    OpenList();
    SongUI* row = RowOf("gio-dem");
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->unlockButton->activeSelf());
    EXPECT_EQ(row->numAdsRemainText->text(), c.shownBefore);

    Click(row->unlockButton.get());
    world.RunFrames(10);

    EXPECT_EQ(GameStatic::getNumberAdsOfSong("gio-dem"), c.watchedAfter);
    EXPECT_EQ(GameStatic::isSongUnlock("gio-dem"), c.unlocked);
    EXPECT_EQ(row->unlockGroup->activeSelf(), c.unlocked);
    EXPECT_EQ(row->unlockButton->activeSelf(), !c.unlocked);
    if (!c.unlocked) {
        EXPECT_EQ(row->numAdsRemainText->text(), c.shownAfter);
    }
    if (c.unlocked) {
        // Unlocking raises the same total that sets the price, so the first unlock at 1 ad moves
        // the next locked song to 3.
        EXPECT_EQ(GameStatic::getTotalNumberSongUnlock(), c.songsUnlockedBefore + 1);
        const auto last = GameStatic::getListLastSongsUnlock();
        EXPECT_NE(std::find(last.begin(), last.end(), "gio-dem"), last.end());
    }
    const std::vector<std::string> toasts = VisibleToasts();
    if (*c.toast) {
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    } else {
        EXPECT_TRUE(toasts.empty()) << toasts.front();
    }
    // The row is not touched after this wait, since by then the game scene may have replaced the
    // list.
    world.RunFrames(120);
    EXPECT_EQ(built[SC::SCENE_GAME] > 0, c.songStarts);
    if (c.songStarts) {
        // Despite its name, currentSongId is an index into listSong; the text id has to be read
        // from the song found there.
        EXPECT_EQ(level->listSong[level->currentSongId]->id, "gio-dem");
    }
}

const AdCase kAds[] = {
    {"FirstOfThree", 1, 0, true, "x3", 1, false, "x2", "", true},
    {"SecondOfThree", 1, 1, true, "x2", 2, false, "x1", "", true},
    {"LastOfThree", 1, 2, true, "x1", 3, true, "", SongUI::kUnlockedText, true},
    {"OneNeededForTheFirstUnlock", 0, 0, true, "x1", 1, true, "", SongUI::kUnlockedText, true},
    // The price fell below what was watched already: the next ad unlocks at once.
    {"PriceBelowWhatWasWatched", 0, 2, true, "x1", 3, true, "", SongUI::kUnlockedText, true},
    {"NoAdAvailable", 1, 0, false, "x3", 0, false, "x3", SongUI::kNoAdsText, false},
};
INSTANTIATE_TEST_SUITE_P(Rows, UnlockByAd, ::testing::ValuesIn(kAds),
                         [](const auto& tp) { return std::string(tp.param.name); });

// ---------------------------------------------------------------- starting a song

TEST_F(FreePlayTest, PlayCopiesThePickersAndLoadsTheGameSceneShowingItsProgress) {
    GameStatic::setSongStatus("mua-ha", 1);
    OpenList();
    SongUI* row = RowOf("mua-ha");
    ASSERT_TRUE(row);
    // Only the row's picker changes here; the level state is expected to take the value over with
    // the tap.
    row->selectMode->Set(DifficultMode::hard);
    Click(row->unlockGroup->transform().Find("Play")->gameObject());
    EXPECT_EQ(level->gameDifficultMode, DifficultMode::hard);
    EXPECT_EQ(level->gameMode, GameMode::FreePlay);
    EXPECT_EQ(level->listSong[level->currentSongId]->id, "mua-ha");
    EXPECT_TRUE(SceneLoading::Instance()->bg->activeSelf());
    EXPECT_EQ(analytics.recorded().back().name, "FreePlay:PlaySong:mua-ha");

    std::vector<std::string> texts;
    // The condition also records the loading text each time it is asked, because the percentage is
    // passed through on the way and gone once the scene is active. The instance is checked for
    // null each time.
    ASSERT_TRUE(RunUntil([&] {
        if (SceneLoading* loading = SceneLoading::Instance()) texts.push_back(loading->loadingText->text());
        return ActiveScene() == SC::SCENE_GAME;
    }, 200));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "90%"), texts.end()) << "the load's own percentage";
}

// Follows a start that needs a download from the tap to its failure. The test plays the delivery's
// part by hand, setting the progress and then failing the request, and afterwards checks that the
// list is still usable.
TEST_F(FreePlayTest, APackSongWhosePackFailsStaysOnTheListWithTheToast) {
    GameStatic::setSongStatus("pack-song", 1);
    OpenList();
    SongUI* row = RowOf("pack-song");
    ASSERT_TRUE(row);
    eng::LogCapture log;
    Click(row->unlockGroup->transform().Find("Play")->gameObject());

    // The routine waits a second before asking for the pack.
    world.RunFrames(30);
    EXPECT_TRUE(delivery->asked.empty());
    // The 30 frames above end before that second is over, and the up to 60 more allowed here carry
    // the routine past it. Changing the routine's delay means changing both numbers.
    ASSERT_TRUE(RunUntil([&] { return delivery->last != nullptr; }, 60));
    EXPECT_EQ(delivery->asked, std::vector<std::string>{"week-3"});
    EXPECT_TRUE(log.Contains(SongUI::kFromServerLog));
    delivery->last->progress = 0.42f;
    world.RunFrames(3);
    EXPECT_EQ(SceneLoading::Instance()->loadingText->text(), AssetDeliveryDownload::StatusText(0.42f));

    // Meanwhile the row scrolls away and comes back for another song: the start keeps its song.
    List().LoadListSongWeek(1);
    world.RunFrames(2);
    delivery->Fail();
    world.RunFrames(5);
    // One toast, although the row was refilled while the download was pending: the failure is
    // reported by the start itself, whatever the row shows now.
    EXPECT_EQ(VisibleToasts(), std::vector<std::string>{SongUI::kLoadFailText});
    world.RunFrames(30);
    EXPECT_FALSE(SceneLoading::Instance()->bg->activeSelf());
    EXPECT_EQ(ActiveScene(), SC::SCENE_LEVEL_SELECT);
    EXPECT_EQ(built[SC::SCENE_GAME], 0);
    // The one build counted is the opening of the list at the top of the test.
    EXPECT_EQ(built[SC::SCENE_LEVEL_SELECT], 1) << "the list is not reloaded";
    EXPECT_EQ(level->listSong[level->currentSongId]->id, "pack-song") << "the level state keeps the song";

    // The list takes the next tap.
    SongUI* other = RowOf("bien-xanh");
    ASSERT_TRUE(other);
    GameStatic::setSongStatus("bien-xanh", 1);
    // The status was changed after the row had been filled, so the list is refilled before the
    // row's Play button is tapped.
    List().reload();
    Click(other->unlockGroup->transform().Find("Play")->gameObject());
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_GAME; }, 200));
    EXPECT_EQ(level->listSong[level->currentSongId]->id, "bien-xanh");
}

// SetInfo gives the row the id "ghost" and the song pointer is then cleared, so PlaySong meets a
// row that has an id but no song. The id still appears in the error.
TEST_F(FreePlayTest, ARowWithoutASongLogsAndStartsNothing) {
    OpenList();
    SongUI* row = RowOf("tutorial");
    ASSERT_TRUE(row);
    row->SetInfo("1", "Nothing", "", 0, "ghost", 0, false, true, 0);
    row->song = nullptr;
    eng::LogCapture log;
    row->PlaySong();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Song :: ghost undefined!!!"));
    world.RunFrames(90);
    EXPECT_FALSE(SceneLoading::Instance()->bg->activeSelf());
}

// ---------------------------------------------------------------- mode rows

TEST_F(FreePlayTest, ModeRowsKeepProgressUnderTheirKeyAndAModeWithoutItsSceneStaysOnTheList) {
    GameStatic::setSongStatus("mua-ha", 1);  // free play only
    // Sky step progress is stored under a key built from the song id. One song is opened under its
    // plain id and another under the mode's key, and only the second may show as open in this
    // list.
    GameStatic::setSongStatus(GameStatic::MakeKeyForSkyStepMode("bien-xanh"), 1);
    OpenList(SC::SCENE_LEVEL_SELECT_SKY_STEP);
    SongUI* row = RowOf("mua-ha");
    ASSERT_TRUE(row);
    ASSERT_TRUE(dynamic_cast<SkyStepSongUI*>(row));
    EXPECT_FALSE(row->unlockGroup->activeSelf()) << "the free-play unlock opened the mode's row";
    SongUI* open = RowOf("bien-xanh");
    ASSERT_TRUE(open);
    ASSERT_TRUE(open->unlockGroup->activeSelf());

    eng::LogCapture log;
    Click(open->unlockGroup->transform().Find("Play")->gameObject());
    world.RunFrames(120);
    // Nothing in this test registers the sky step game scene, unlike the two-player test, which
    // registers its own before opening the list.
    EXPECT_TRUE(log.Contains(std::string("SongUI :: the game scene '") + SC::SCENE_GAME_SKY_STEP +
                             "' is not built yet, staying on the list"));
    EXPECT_EQ(ActiveScene(), SC::SCENE_LEVEL_SELECT_SKY_STEP);
    // The mode and the event id are already in the level state when the start is given up, and
    // they stay there.
    EXPECT_EQ(level->gameMode, GameMode::SkyStepFreePlay);
    EXPECT_EQ(level->eventId, SkyStepSongUI::kEventId);
    EXPECT_FALSE(SceneLoading::Instance()->bg->activeSelf());
    EXPECT_FALSE(screen->isChangingScene) << "the list takes the next tap";
}

TEST_F(FreePlayTest, TwoPlayerRowOpensThePanelAndTheDuelFlagSurvivesStartGame) {
    GameStatic::setSongStatus(GameStatic::MakeKeyForTwoDuelerMode("mua-ha"), 1);
    RegisterScene(SC::SCENE_GAME_TWO_DUELER, false);
    OpenList(SC::SCENE_LEVEL_SELECT_TWO_DUELER);
    SongUI* row = RowOf("mua-ha");
    // The cast gives null for a null row as well, so this also covers a song that is not in the
    // list.
    ASSERT_TRUE(dynamic_cast<TwoDuelerSongUI*>(row));
    Click(row->unlockGroup->transform().Find("Play")->gameObject());
    TwoDuelerSongUIDetail* panel = TwoDuelerSongUIDetail::ins.get();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->container->activeSelf());
    EXPECT_EQ(built[SC::SCENE_GAME_TWO_DUELER], 0) << "a tap only opens the panel";
    EXPECT_TRUE(panel->selectCharacter1->activeSelf());

    // The panel opens on the first character, so choosing the second one makes a side that was
    // reset by the start show up below.
    panel->SelectCharacter2();
    EXPECT_FALSE(level->isSelectPlayer1);
    EXPECT_TRUE(panel->selectCharacter2->activeSelf());
    // A half turn about z can be read back as 180 or -180, hence the absolute value; the character
    // not chosen is the one turned.
    EXPECT_NEAR(std::abs(panel->character1->transform().localEulerAngles().z), 180.f, 1e-3f);
    EXPECT_NEAR(panel->character2->transform().localEulerAngles().z, 0.f, 1e-3f);

    panel->PlaySong();
    EXPECT_TRUE(level->isModeTwoDueler);
    EXPECT_FALSE(level->isSelectPlayer1) << "the side lives in the level state";
    EXPECT_EQ(analytics.recorded().back().name, "TwoDuelerFreePlay:PlaySong:mua-ha");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == SC::SCENE_GAME_TWO_DUELER; }, 200));
}

// ---------------------------------------------------------------- the unlocked-song card

TEST_F(FreePlayTest, TheCardQueueDropsUnknownIdsUntilItFindsASong) {
    // Walks the queue from front to back: the two unknown ids are dropped, "gio-dem" is taken out
    // and shown, and "mua-ha" stays queued. Hiding a card moves on to the next id, and hiding the
    // last one closes the screen and clears the current id.
    OpenList();
    screen->unlockSongList = {"gone-1", "gone-2", "gio-dem", "mua-ha"};
    screen->checkAndShowUnlockSong();
    EXPECT_EQ(screen->unlockSongID, "gio-dem");
    EXPECT_TRUE(screen->unlockSongScreen->activeSelf());
    EXPECT_EQ(screen->unlockSongUI->songNameTxt->text(), "Gió Đêm");
    EXPECT_EQ(screen->unlockSongList, std::vector<std::string>{"mua-ha"});

    screen->hideUnlockSongScreen();
    EXPECT_EQ(screen->unlockSongID, "mua-ha");
    screen->hideUnlockSongScreen();
    EXPECT_FALSE(screen->unlockSongScreen->activeSelf());
    EXPECT_TRUE(screen->unlockSongID.empty());

    // With nothing but unknown ids the queue is still used up, so they do not come back at the
    // next check.
    screen->unlockSongList = {"gone-3"};
    screen->checkAndShowUnlockSong();
    EXPECT_FALSE(screen->unlockSongScreen->activeSelf()) << "an unknown id shows no card";
    EXPECT_TRUE(screen->unlockSongList.empty());
}

}  // namespace
}  // namespace bb::test
