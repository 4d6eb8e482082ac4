#pragma once
// Drives the scene's singer from the keyboard: 0, 1 and 2 pick the action (hold, plain sing,
// miss); the arrow keys left, down, up and right press lanes 0..3, and releasing one ends a hold.
#include "engine/core/Core.h"

namespace bb {

class Character;

class TestCharacterController : public eng::Component {
public:
    enum class TestAction { Hold = 0, Sing = 1, Miss = 2 };

    eng::Ref<Character> character;
    TestAction action = TestAction::Sing;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace bb
