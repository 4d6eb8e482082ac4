#pragma once
// What the battle's touch handling needs of the engine's input: screen points turned into
// world points by the game camera, the lane keys placed on the lanes, and the pointer path for
// input that reports a mouse without touches.
#include <glm/glm.hpp>

namespace bb {

class GameController;

class BattleInput {
public:
    BattleInput() = delete;

    // The engine reports the mouse as a finger, so the touch path serves every device. Input
    // that reports a pointer only (no finger for the mouse) turns this off.
    static inline bool hasTouchScreen = true;

    // The world point under a screen point, by the battle's camera (else the main camera);
    // false when there is no camera.
    static bool ScreenToWorld(GameController& battle, glm::vec2 screenPoint, glm::vec3& world);

    // The lane keys press fingers where the lanes cross the perfect line, so a keyboard player
    // is judged by the same touch code.
    static void UpdateLaneKeyPoints(GameController& battle);

    // One frame of the pointer path: a press starts hits and wrong taps, holding follows holds,
    // the release lets go of every held note.
    static void HandlePointer(GameController& battle);
};

}  // namespace bb
