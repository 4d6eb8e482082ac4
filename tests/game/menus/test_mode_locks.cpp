// The mode locks: which modes open at how many cleared story weeks, the cap by the weeks the
// game has, the plain story count, the greyed button and its warning instead of the mode.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MenuTestSupport.h"

#include "engine/ui/UI.h"
#include "game/screens/locks/ModeLockers.h"
#include "game/screens/popups/PopupPanels.h"
#include "game/screens/popups/SomethingWentWrong.h"
#include "game/state/storage/IStoryProgressStorage.h"
#include "game/state/storage/StorageServices.h"

namespace bb::test {
namespace {

// The lockers in a fixed order: note up, two dueler, challenge, sky step, shooting.
constexpr int kLockers = 5;
// Shares its index with the lockers, buttons and actions arrays, the add table, the letters of
// LockCase::locked and WarningCase::locker, so a change of order has to be made in all of them.
const char* const kNames[kLockers] = {"NoteUp", "TwoDueler", "Challenge", "SkyStep", "Shooting"};

// Tests that use MakeButtons set up the level and the cleared weeks first and call it last,
// because the lockers start in the frame it runs.
class ModeLockTest : public MenuWorldTest {
protected:
    // A button per lock on a canvas, each counting the clicks of its own action.
    void MakeButtons() {
        eng::GameObject* canvas = PopupPanels::CreateCanvas("Locks", 0);
        warning = PopupPanels::CreateSomethingWentWrong(PopupPanels::SafeArea(canvas));
        // Each lambda adds a different locker class and returns it as the common base, which lets
        // the loop below treat all five alike.
        const std::function<ModeLocker*(eng::GameObject*)> add[kLockers] = {
            [](eng::GameObject* g) { return g->AddComponent<NodeUpModeLocker>(); },
            [](eng::GameObject* g) { return g->AddComponent<TwoDuelerModeLocker>(); },
            [](eng::GameObject* g) { return g->AddComponent<ChallengeModeLocker>(); },
            [](eng::GameObject* g) { return g->AddComponent<SkyStepModeLocker>(); },
            [](eng::GameObject* g) { return g->AddComponent<ShottingGameModeLocker>(); },
        };
        for (int i = 0; i < kLockers; ++i) {
            eng::GameObject* go = eng::GameObject::Create(kNames[i], canvas);
            go->AddComponent<eng::Image>();
            auto* button = go->AddComponent<eng::Button>();
            // i is captured by value, so each button adds to its own counter. The counter is
            // subscribed before the locker is added, so the button already has an action of its
            // own when the locker starts.
            button->onClick.Subscribe([this, i] { ++actions[i]; });
            lockers[i] = add[i](go);
            // The icon and the warning are set by hand before the first frame, so they are in
            // place when the locker starts.
            lockers[i]->lockIcon = eng::GameObject::Create("Lock", go);
            lockers[i]->modeWarning = warning;
            buttons[i] = button;
        }
        world.RunFrames(1);  // the lockers start
    }

    static void SetCleared(int weeks) { StorageServices::Instance().GetStoryProgressStorage().SetCurrentWeekUnlock(weeks); }

    eng::Ref<SomethingWentWrong> warning;
    eng::Ref<ModeLocker> lockers[kLockers];
    eng::Ref<eng::Button> buttons[kLockers];
    int actions[kLockers] = {};
};

struct LockCase {
    const char* name;
    int localWeeks;  // weeks 0 .. localWeeks - 1
    // Number of entries passed to SetBanners, each of them true; they must not count towards the
    // cap.
    int banners;
    int cleared;
    std::string locked;  // one letter per locker, "L" locked, "-" open
};

class ModeLocks : public ModeLockTest, public ::testing::WithParamInterface<LockCase> {};

// Checks each lock four ways: IsLocked, the icon, the grey colour and whether a click reaches the
// button's own action.
TEST_P(ModeLocks, ClearedWeeksOpenTheModes) {
    const LockCase& c = GetParam();
    SetBanners(std::vector<bool>(static_cast<std::size_t>(c.banners), true));
    MakeLevel(StoryCatalogue(std::vector<int>(static_cast<std::size_t>(c.localWeeks), 1)));
    SetCleared(c.cleared);
    MakeButtons();
    std::string got;
    for (int i = 0; i < kLockers; ++i) got += lockers[i]->IsLocked() ? "L" : "-";
    EXPECT_EQ(got, c.locked) << "order: note up, two dueler, challenge, sky step, shooting";
    for (int i = 0; i < kLockers; ++i) {
        const bool locked = c.locked[static_cast<std::size_t>(i)] == 'L';
        EXPECT_EQ(lockers[i]->lockIcon->activeSelf(), locked) << kNames[i];
        const eng::Color& normal = buttons[i]->colors.normalColor;
        // Exact comparison works here because 0.5 and 1 have exact float values.
        const bool grey = normal.r == 0.5f && normal.g == 0.5f && normal.b == 0.5f && normal.a == 1.f;
        EXPECT_EQ(grey, locked) << kNames[i];
        buttons[i]->onClick.Invoke();
        EXPECT_EQ(actions[i], locked ? 0 : 1) << kNames[i] << ": a locked button never runs its own action";
    }
}

// With 12 weeks the modes open at 3, 5, 7, 7 and 9 cleared weeks. With only 4 weeks every higher
// threshold drops to 4, so 4 cleared weeks open all five while 3 open note up alone. Were the 6
// banners added to the cap it would be 10, and 4 cleared weeks would give "-LLLL".
INSTANTIATE_TEST_SUITE_P(
    Table, ModeLocks,
    ::testing::Values(LockCase{"TwoWeeksOpenNothing", 12, 0, 2, "LLLLL"},
                      LockCase{"ThreeOpenNotesUp", 12, 0, 3, "-LLLL"},
                      LockCase{"FiveOpenTheDuel", 12, 0, 5, "--LLL"},
                      LockCase{"SevenOpenChallengeAndSkyStep", 12, 0, 7, "----L"},
                      LockCase{"NineOpenShooting", 12, 0, 9, "-----"},
                      LockCase{"AllLocalWeeksClearedOpenEveryMode", 4, 0, 4, "-----"},
                      LockCase{"BannersDoNotRaiseTheCap", 4, 6, 4, "-----"},
                      LockCase{"OneWeekShortOfTheCapKeepsTheLaterModes", 4, 0, 3, "-LLLL"}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(ModeLockTest, OnlyThePlainStoryProgressCounts) {
    MakeLevel(StoryCatalogue(std::vector<int>(12, 1)));
    SetCleared(1);
    // Eleven weeks are past the highest threshold of 9, so if the progress of the other note
    // direction or the one stored under another id counted, every mode would open. The single week
    // set above is below the lowest threshold of 3.
    LevelController::SetCurrentWeekUnlock("", 11, NoteDirection::DOWN_TO_UP);
    LevelController::SetCurrentWeekUnlock("event-x", 11, NoteDirection::UP_TO_DOWN);
    MakeButtons();
    for (int i = 0; i < kLockers; ++i) EXPECT_TRUE(lockers[i]->IsLocked()) << kNames[i];
}

struct WarningCase {
    int locker;
    const char* text;
};

class LockWarnings : public ModeLockTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(LockWarnings, ALockedClickShowsTheWeekToClearAndTheMode) {
    MakeLevel(StoryCatalogue(std::vector<int>(12, 1)));
    // With no week cleared all five modes are locked, so each index gives a warning.
    SetCleared(0);
    MakeButtons();
    buttons[GetParam().locker]->onClick.Invoke();
    ASSERT_TRUE(warning->gameObject()->activeSelf());
    EXPECT_EQ(warning->txtContent->text(), GetParam().text);
}

// Twelve weeks keep the cap out of play, so the ordinals are the plain thresholds 3, 5, 7, 7 and
// 9. The whole text is compared, colour tags and line breaks included.
INSTANTIATE_TEST_SUITE_P(
    Texts, LockWarnings,
    ::testing::Values(
        WarningCase{0, "Clear week 3rd in STORY MODE to unlock.\n----------------\n<color=#1AA200>Music note will move "
                       "from bottom to top instead of falling.</color>"},
        WarningCase{1, "Clear week 5th in STORY MODE to unlock.\n----------------\n<color=#1AA200>2 Player vs offline "
                       "in single screen.</color>"},
        WarningCase{2, "Clear week 7th in STORY MODE to unlock.\n----------------\n<color=#1AA200>Hard mode with "
                       "multi target, dare you to play.</color>"},
        WarningCase{3, "Clear week 7th in STORY MODE to unlock.\n----------------\n<color=#1AA200>Hop the ball follow "
                       "the music.</color>"},
        WarningCase{4, "Clear week 9th in STORY MODE to unlock.\n----------------\n<color=#1AA200>Hold and drag the Gun "
                       "follow the rhythm (music)</color>"}));

// The mode-select screen's own buttons carry the locks: a locked one answers Enter too with
// its warning, never with the mode.
TEST_F(ModeLockTest, TheScreensLockedButtonsShowTheWarningInsteadOfTheMode) {
    MakeLevel(StoryCatalogue(std::vector<int>(12, 1)));
    // One week is short of the 3 that note up needs, so its button has to be locked on the real
    // screen.
    SetCleared(1);
    ModeSelectController& screen = EnterModeSelect();
    world.RunFrames(1);
    auto* noteUp = eng::GameObject::Find("BtnStoryNoteUp");
    ASSERT_NE(noteUp, nullptr);
    noteUp->GetComponent<eng::Button>()->onClick.Invoke();
    EXPECT_FALSE(screen.IsWeekSelectShown()) << "the locked story opened";
    auto* shown = eng::FindObjectOfType<SomethingWentWrong>();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->txtContent->text().find("Clear week 3rd"), std::string::npos);
}

}  // namespace
}  // namespace bb::test
