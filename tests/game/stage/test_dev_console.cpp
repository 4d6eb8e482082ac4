// The developer commands (debug builds only) and the keyboard character tester.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/render/animation/Animator.h"
#include "game/battle/flow/GameController.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/dev/DebugList.h"
#include "game/dev/TestCharacterController.h"
#include "game/state/storage/StorageServices.h"
#include "tests/game/stage/StageFixture.h"

using namespace bb;
using bb::test::StageTest;

namespace {

#ifndef NDEBUG
// Drives two developer tools on the shared stage fixture. Command lines go to DebugList and are
// judged by what they leave in the prefs, the static no-death flag and the level's swap flag. The
// character tester gets injected keys instead, and the world is ticked after them so that the
// singer's animator state can show the answer. The command tests are compiled only when NDEBUG is
// not defined.
class DebugListTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        // The services are reached through Instance(), so a storage set for one test could
        // otherwise carry over into the next.
        StorageServices::Instance().SetStoryProgressStorage(nullptr);
        level = MakeLevel();
        commands = eng::GameObject::Create("debug")->AddComponent<DebugList>();
    }
    void TearDown() override {
        // The flag is static and outlives the fixture: a test that ends after "kc 0" would leave
        // it on for later ones.
        GameController::notDie = false;
        StageTest::TearDown();
    }
    LevelController* level = nullptr;
    DebugList* commands = nullptr;
};

TEST_F(DebugListTest, UwStoresTheUnlockedStoryWeek) {
    ASSERT_TRUE(commands->RunCommand("uw 3"));
    // The fallback of -1 tells a missing key from a stored week.
    EXPECT_EQ(eng::Prefs::GetInt("current-week-unlock", -1), 3);
    EXPECT_EQ(StorageServices::Instance().GetStoryProgressStorage().GetCurrentWeekUnlock(), 3);
}

TEST_F(DebugListTest, KcSwitchesTheNoDeathRuleOnAndOff) {
    ASSERT_TRUE(commands->RunCommand("kc 0"));
    EXPECT_TRUE(GameController::notDie);
    ASSERT_TRUE(commands->RunCommand("kc -1"));
    EXPECT_FALSE(GameController::notDie);
}

TEST_F(DebugListTest, ScTogglesTheSwappedSides) {
    ASSERT_TRUE(commands->RunCommand("sc"));
    EXPECT_TRUE(level->isSwapCharacter);
    // Spaces around the command are ignored; the flag flipping back proves that this line ran.
    ASSERT_TRUE(commands->RunCommand(" sc "));
    EXPECT_FALSE(level->isSwapCharacter);
}

TEST_F(DebugListTest, ALineThatDoesNotReadChangesNothing) {
    // Covers a missing, non-numeric, extra or partly numeric argument, an argument to a command
    // that takes none, an unknown name and wrong case.
    for (const char* line : {"", "uw", "uw three", "uw 3 4", "uw 3x", "sc 1", "kc", "xx 3", "UW 3"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(commands->RunCommand(line));
        EXPECT_FALSE(eng::Prefs::HasKey("current-week-unlock"));
        EXPECT_FALSE(GameController::notDie);
        EXPECT_FALSE(level->isSwapCharacter);
    }
}
#endif

// The sample player singer, driven by injected keys.
class CharacterTesterTest : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        auto data = CharacterData::Load("chars/sample-pl");
        ASSERT_TRUE(data);
        singer = data->Instantiate(eng::GameObject::Create("stage"));
        tester = eng::GameObject::Create("tester")->AddComponent<TestCharacterController>();
        world.Tick();
    }
    void Press(SDL_Keycode key) {
        eng::Input::InjectKey(key, true);
        world.Tick();
        // The release comes after the tick, so it is first seen on the next one; callers that need
        // the key up must tick again.
        eng::Input::InjectKey(key, false);
    }
    std::string State() const { return singer->animator->CurrentStateName(); }

    Character* singer = nullptr;
    TestCharacterController* tester = nullptr;
};

TEST_F(CharacterTesterTest, FindsTheScenesSingerAndPlaysTheChosenActionOnTheArrowsLane) {
    // SetUp never hands the singer to the tester, so equality means the tester found it.
    EXPECT_EQ(tester->character.get(), singer);
    struct Case {
        SDL_Keycode actionKey, laneKey;
        TestCharacterController::TestAction action;
    };
    const Case cases[] = {
        {SDLK_1, SDLK_LEFT, TestCharacterController::TestAction::Sing},
        {SDLK_2, SDLK_DOWN, TestCharacterController::TestAction::Miss},
        {SDLK_0, SDLK_RIGHT, TestCharacterController::TestAction::Hold},
    };
    for (const Case& c : cases) {
        Press(c.actionKey);
        world.Tick();
        EXPECT_EQ(tester->action, c.action);
        const std::string before = State();
        eng::Input::InjectKey(c.laneKey, true);
        world.RunFrames(2);
        EXPECT_NE(State(), before) << "the lane key plays a pose";
        eng::Input::InjectKey(c.laneKey, false);
        // Gives the pose time to end before the next case reads its own starting state.
        world.RunFrames(60);
    }
}

TEST_F(CharacterTesterTest, ReleasingTheLaneEndsAHold) {
    Press(SDLK_0);
    eng::Input::InjectKey(SDLK_UP, true);
    world.RunFrames(3);
    const std::string holding = State();
    world.RunFrames(30);
    EXPECT_EQ(State(), holding) << "a hold lasts while the key is down";
    eng::Input::InjectKey(SDLK_UP, false);
    world.RunFrames(3);
    EXPECT_NE(State(), holding);
}

}  // namespace
