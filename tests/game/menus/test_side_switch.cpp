// The singing-side picker of a free-play row: what tapping the opponent's face does for a locked
// and an unlocked second side with each ad outcome, what the song then starts with, and a row
// that comes back for a song on the singer's side.
#include "FreePlayFixture.h"

#include "game/screens/songs/SwapCharacterSelect.h"
#include "game/state/scene/GameStatic.h"

namespace bb::test {
namespace {

// Drives the two-sided picker of one free-play row with real taps and reads back its flag,
// selection marks and lock, plus the stored pref, events and toasts. Stored state and the ad
// network's answer go in before the list is opened, and the picker is then tapped through its
// faces. The table-driven test ends by pressing Play, which follows the choice into the level
// state. A second test needs no ad: it switches back and forth, then refills the list.
enum class Ad { Watched, Skipped, None };

struct SideCase {
    const char* name;
    bool unlockedBefore;
    Ad ad;
    bool secondSide;  // chosen afterwards
    bool lockShown;
    const char* toast;
    int unlockEvents;
};
void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class SideSwitch : public FreePlayTest, public ::testing::WithParamInterface<SideCase> {
protected:
    // Faces are found by child name, so side 2 looks up "Char2". The side must name an existing
    // child, because the result is dereferenced at once.
    eng::GameObject* Face(SongUI& row, int side) {
        return row.swapCharacterSelect->transform().Find("Char" + std::to_string(side))->gameObject();
    }
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : analytics.recorded()) n += e.name == name ? 1 : 0;
        return n;
    }
};

TEST_P(SideSwitch, TappingTheOpponent) {
    const SideCase& c = GetParam();
    GameStatic::setSongStatus("mua-ha", 1);
    // The second side has a pref of its own per song, apart from the song's status, so a playable
    // song can still have its second side locked.
    if (c.unlockedBefore) eng::Prefs::SetInt("IsUnlockChar2mua-ha", 1);
    // Ad::None sets nothing here: LockedNoAd relies on the fixture's network having no ad to
    // offer.
    if (c.ad == Ad::Watched) network.SetWhenEmpty({true, eng::ScriptedShow::Watched});
    if (c.ad == Ad::Skipped) network.SetWhenEmpty({true, eng::ScriptedShow::ClosedEarly});
    MakeAds();
    OpenList();
    SongUI* row = RowOf("mua-ha");
    ASSERT_TRUE(row && row->unlockGroup->activeSelf());
    SwapCharacterSelect& sides = *row->swapCharacterSelect;
    EXPECT_FALSE(sides.isSwapCharacter);
    EXPECT_TRUE(sides.gSelect1->activeSelf());
    EXPECT_EQ(sides.gLockChar2->activeSelf(), !c.unlockedBefore);

    Click(Face(*row, 2));
    world.RunFrames(10);
    EXPECT_EQ(sides.isSwapCharacter, c.secondSide);
    EXPECT_EQ(sides.gSelect2->activeSelf(), c.secondSide);
    EXPECT_EQ(sides.gSelect1->activeSelf(), !c.secondSide);
    EXPECT_EQ(sides.gLockChar2->activeSelf(), c.lockShown);
    EXPECT_EQ(eng::Prefs::GetInt("IsUnlockChar2mua-ha") > 0, !c.lockShown);
    EXPECT_EQ(Events("SwapCharacter:Unlock:mua-ha"), c.unlockEvents);
    const std::vector<std::string> toasts = VisibleToasts();
    if (*c.toast) {
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
    } else {
        // The message is only evaluated when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(toasts.empty()) << toasts.front();
    }

    // The song starts on the side the row shows (once the ad's overlay has faded).
    world.RunFrames(60);
    Click(row->unlockGroup->transform().Find("Play")->gameObject());
    EXPECT_EQ(level->isSwapCharacter, c.secondSide);
}

// A skipped ad and a missing one leave the same state behind; only the toast tells them apart.
const SideCase kSides[] = {
    {"LockedAdWatched", false, Ad::Watched, true, false, "", 1},
    {"LockedAdSkipped", false, Ad::Skipped, false, true, SwapCharacterSelect::kSkipAdsText, 0},
    {"LockedNoAd", false, Ad::None, false, true, SwapCharacterSelect::kNoAdsText, 0},
    {"UnlockedNeedsNoAd", true, Ad::None, true, false, "", 0},
};
INSTANTIATE_TEST_SUITE_P(Rows, SideSwitch, ::testing::ValuesIn(kSides),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(FreePlayTest, ARowShownAgainStartsOnTheSingersSideAndTheSingerTapGoesBack) {
    GameStatic::setSongStatus("mua-ha", 1);
    eng::Prefs::SetInt("IsUnlockChar2mua-ha", 1);
    OpenList();
    SongUI* row = RowOf("mua-ha");
    ASSERT_TRUE(row);
    SwapCharacterSelect& sides = *row->swapCharacterSelect;
    auto face = [&](int side) {
        return sides.transform().Find("Char" + std::to_string(side))->gameObject();
    };
    Click(face(2));
    ASSERT_TRUE(sides.isSwapCharacter);
    Click(face(1));
    EXPECT_FALSE(sides.isSwapCharacter);
    EXPECT_TRUE(sides.gSelect1->activeSelf());
    EXPECT_FALSE(sides.gSelect2->activeSelf());

    // The second side is left chosen on purpose, so that the reset after the reload can be seen.
    Click(face(2));
    ASSERT_TRUE(sides.isSwapCharacter);
    List().reload();
    world.RunFrames(2);
    // The row is looked up afresh, since a reload need not give the song the same row object.
    SongUI* again = RowOf("mua-ha");
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->swapCharacterSelect->isSwapCharacter);
    EXPECT_TRUE(again->swapCharacterSelect->gSelect1->activeSelf());
    // Only the choice is reset by the reload; the stored unlock still holds.
    EXPECT_FALSE(again->swapCharacterSelect->gLockChar2->activeSelf());
}

}  // namespace
}  // namespace bb::test
