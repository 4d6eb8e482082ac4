// The note-direction tabs of a song row: what choosing up does for a locked, an unlocked and a
// mode-less song with each ad outcome, and what a row recycled for another song comes up with.
#include "FreePlayFixture.h"

#include "game/screens/freeplay/TabHeader.h"
#include "game/screens/songs/SelectGameNoteDirection.h"

namespace bb::test {
namespace {

enum class UpState { Locked, Unlocked };
enum class Ad { Watched, Skipped, None };

// One press on the up tab: the lock state and the ad going in, then everything the row must show,
// store and report afterwards.
struct DirectionCase {
    const char* name;
    UpState state;
    Ad ad;
    NoteDirection direction;
    bool lockShown;
    bool storedUnlock;
    const char* toast;
    int unlockEvents;
};
// GoogleTest finds this by argument lookup and prints the case's name in a failure; without it the
// struct would appear as raw bytes.
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

// Builds the widget by hand from bare objects instead of loading a song row, so a part that the
// widget gains has to be wired up in SetUp as well.
class NoteDirectionTest : public SceneWorldTest {
protected:
    void SetUp() override {
        SceneWorldTest::SetUp();
        Enter(SceneController::SCENE_HOME);
        for (const char* id : {"up-song", "other-song"}) {
            auto s = std::make_shared<Song>(id, id, id, "", true, false, true, true);
            songs.push_back(s);
        }
        flat = std::make_shared<Song>("flat-song", "flat-song", "Flat", "", true, false, true, true);
        // Turns off the upward mode for this one song; for it the widget is expected to hide
        // itself.
        flat->hasNoteUpMode = false;
        eng::GameObject* go = eng::GameObject::Create("Direction");
        picker = go->AddComponent<SelectGameNoteDirection>();
        picker->tabNoteDown = eng::GameObject::Create("Down", go)->AddComponent<TabHeader>();
        picker->tabNoteUp = eng::GameObject::Create("Up", go)->AddComponent<TabHeader>();
        picker->iconNoteUpLock = eng::GameObject::Create("Lock", go);
    }

    // Ad::None scripts nothing and leaves the network as the fixture made it. The script is set
    // before MakeAds, and a few frames run before a test asks for an ad.
    void Script(Ad ad) {
        if (ad == Ad::Watched) network.SetWhenEmpty({true, eng::ScriptedShow::Watched});
        if (ad == Ad::Skipped) network.SetWhenEmpty({true, eng::ScriptedShow::ClosedEarly});
        MakeAds();
        world.RunFrames(3);
    }
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics.recorded()) n += e.name == name ? 1 : 0;
        return n;
    }

    std::vector<SongPtr> songs;
    SongPtr flat;
    SelectGameNoteDirection* picker = nullptr;
};

class DirectionOutcome : public NoteDirectionTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(DirectionOutcome, ChoosingUp) {
    const DirectionCase& c = GetParam();
    SongPtr song = songs.front();
    // Unlocked on the song itself before Init, so the row meets a song that is already open and no
    // unlock event is recorded by the widget.
    if (c.state == UpState::Unlocked) song->UnlockNoteUp();
    Script(c.ad);
    picker->Init(song);
    EXPECT_EQ(picker->iconNoteUpLock->activeSelf(), c.state == UpState::Locked);
    picker->SelectGameNoteUp();
    // The ad's outcome reaches the picker over later frames, so the checks wait for it.
    world.RunFrames(10);

    EXPECT_EQ(picker->noteDirection, c.direction);
    EXPECT_EQ(picker->tabNoteUp->active, c.direction == NoteDirection::DOWN_TO_UP);
    EXPECT_EQ(picker->tabNoteDown->active, c.direction == NoteDirection::UP_TO_DOWN);
    EXPECT_EQ(picker->iconNoteUpLock->activeSelf(), c.lockShown);
    EXPECT_EQ(song->IsNoteUpUnlocked(), c.storedUnlock);
    const std::vector<std::string> toasts = VisibleToasts();
    if (*c.toast) {
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    } else {
        EXPECT_TRUE(toasts.empty());
    }
    // The event name ends in the song's id, so an unlock credited to another song would not be
    // counted here.
    EXPECT_EQ(Events("SelectGameNoteDirection:Unlock:up-song"), c.unlockEvents);

    // Swapping goes back down whatever happened.
    picker->SwapGameNote();
    // Asserted only for rows that ended up on the upward tab. A row still on the downward tab is
    // asking for up again with this swap, so its result is not checked.
    if (c.direction == NoteDirection::DOWN_TO_UP) {
        EXPECT_EQ(picker->noteDirection, NoteDirection::UP_TO_DOWN);
    }
}

const DirectionCase kDirections[] = {
    {"LockedAdWatched", UpState::Locked, Ad::Watched, NoteDirection::DOWN_TO_UP, false, true, "", 1},
    {"LockedAdSkipped", UpState::Locked, Ad::Skipped, NoteDirection::UP_TO_DOWN, true, false,
     SelectGameNoteDirection::kSkipAdsText, 0},
    {"LockedNoAd", UpState::Locked, Ad::None, NoteDirection::UP_TO_DOWN, true, false,
     SelectGameNoteDirection::kNoAdsText, 0},
    {"UnlockedNeedsNoAd", UpState::Unlocked, Ad::None, NoteDirection::DOWN_TO_UP, false, true, "", 0},
};
INSTANTIATE_TEST_SUITE_P(Songs, DirectionOutcome, ::testing::ValuesIn(kDirections),
                         [](const auto& tp) { return std::string(tp.param.name); });

// One picker goes through all the steps, and each result depends on the song shown just before.
// The order of the steps is therefore part of the test.
TEST_F(NoteDirectionTest, ARecycledRowComesUpDownUnlessItShowsTheSameOpenSong) {
    SongPtr open = songs[0];
    SongPtr locked = songs[1];
    open->UnlockNoteUp();
    Script(Ad::None);

    // chooseUp presses the up tab after Init; when it is false, the step checks what Init alone
    // leaves behind.
    struct Step {
        SongPtr song;
        bool chooseUp;
        NoteDirection expected;
        bool widgetShown;
    };
    const Step steps[] = {
        {open, true, NoteDirection::DOWN_TO_UP, true},
        {open, false, NoteDirection::DOWN_TO_UP, true},       // the same song again keeps the choice
        {locked, false, NoteDirection::UP_TO_DOWN, true},     // a lock is not carried past
        {open, true, NoteDirection::DOWN_TO_UP, true},
        {flat, false, NoteDirection::UP_TO_DOWN, false},      // no upward mode: no tabs
        {open, false, NoteDirection::UP_TO_DOWN, true},       // another song than the last
    };
    int i = 0;
    for (const Step& step : steps) {
        picker->Init(step.song);
        if (step.chooseUp) picker->SelectGameNoteUp();
        world.RunFrames(2);
        EXPECT_EQ(picker->noteDirection, step.expected) << "step " << i;
        EXPECT_EQ(picker->gameObject()->activeSelf(), step.widgetShown) << "step " << i;
        // A hidden widget's tabs and lock are not checked, as nobody sees them; the direction is
        // checked in every step.
        if (step.widgetShown) {
            EXPECT_EQ(picker->tabNoteUp->active, step.expected == NoteDirection::DOWN_TO_UP) << "step " << i;
            EXPECT_EQ(picker->iconNoteUpLock->activeSelf(), !step.song->IsNoteUpUnlocked()) << "step " << i;
        }
        ++i;
    }
}

TEST_F(NoteDirectionTest, AnAdThatEndsAfterTheRowWasRecycledUnlocksItsOwnSongOnly) {
    // A held ad stays open until FinishOpenAd, which leaves room to recycle the row while the ad
    // is still running.
    network.SetWhenEmpty({true, eng::ScriptedShow::Held});
    MakeAds();
    world.RunFrames(3);
    picker->Init(songs[0]);
    picker->SelectGameNoteUp();
    world.RunFrames(2);
    picker->Init(songs[1]);  // scrolled: the row shows another song
    // Fails at once if no ad is open, since the checks below would then say nothing about a late
    // outcome.
    ASSERT_TRUE(network.FinishOpenAd(true));
    world.RunFrames(5);
    EXPECT_TRUE(songs[0]->IsNoteUpUnlocked());
    EXPECT_FALSE(songs[1]->IsNoteUpUnlocked());
    // The late reward belongs to the song that asked for it. The row now shows songs[1], so it
    // must neither switch to up nor lose its lock.
    EXPECT_EQ(picker->noteDirection, NoteDirection::UP_TO_DOWN);
    EXPECT_TRUE(picker->iconNoteUpLock->activeSelf());
}

}  // namespace
}  // namespace bb::test
