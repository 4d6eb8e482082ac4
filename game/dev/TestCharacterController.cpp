/*
 * Turns key presses into calls on one singer. Start looks for a singer in the scene if none was
 * assigned; Update settles the action first and then goes through the lanes, so a number key and
 * an arrow pressed in the same frame already use the new action.
 */
#include "game/dev/TestCharacterController.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "game/battle/stage/characters/Character.h"

namespace bb {
namespace {

// The position in this array is the lane number handed to the singer, so the order matters: left
// is 0, right is 3.
constexpr SDL_Keycode kLaneKeys[4] = {SDLK_LEFT, SDLK_DOWN, SDLK_UP, SDLK_RIGHT};

}  // namespace

void TestCharacterController::Start() {
    if (!character) character = eng::FindObjectOfType<Character>();
}

void TestCharacterController::Update() {
    if (eng::Input::GetKeyDown(SDLK_0)) action = TestAction::Hold;
    if (eng::Input::GetKeyDown(SDLK_1)) action = TestAction::Sing;
    if (eng::Input::GetKeyDown(SDLK_2)) action = TestAction::Miss;
    Character* singer = character.get();
    // The action keys above still count while there is no singer.
    if (!singer) return;
    for (int lane = 0; lane < 4; ++lane) {
        if (eng::Input::GetKeyDown(kLaneKeys[lane])) {
            switch (action) {
                case TestAction::Hold: singer->SingLongStart(lane); break;
                case TestAction::Sing: singer->Sing(lane); break;
                case TestAction::Miss: singer->MissNote(lane); break;
            }
        }
        if (eng::Input::GetKeyUp(kLaneKeys[lane]) && action == TestAction::Hold) singer->SingLongEnd(lane);
    }
}

}  // namespace bb
