#pragma once
// Where the battle's camera looks: the stage moved to bring a singer to the middle (as the notes
// reach the perfect line and, when the focus has rested a few beats, by itself), the zoom of the
// stage and of the camera, the zoom-in of the song's start, and the camera following an object
// for a cut-scene. The focus state stays on the controller, where the tests and the touch code
// read it; only the time spent on the followed object is the director's own.
#include "engine/core/time/Routine.h"

namespace eng {
class GameObject;
}

namespace bb {

class BoxBase;
class Character;
class GameController;

class CameraDirector {
public:
    explicit CameraDirector(GameController& battle) : battle_(battle) {}

    // Zoom factors are z + 1, kept away from zero (GameController::kMinZoomFactor).
    void SetMapZoom(float zoom, float seconds);
    void SetCameraZoom(float zoom, float seconds);

    void FocusCharacter(Character* character);
    void LockFocusCharacter();
    void UnlockFocusCharacter();

    // A note at the perfect line turns the camera to the side that sings next.
    void FocusOnNoteAtLine(BoxBase* box);
    // Once a frame while playing: the automatic turn to the other singer when the focus has
    // rested for the controller's focusInterval.
    void Update();
    // The song's opening zoom-in, once per play; the controller runs it as its own routine.
    eng::Routine IntroZoomCor();

    void FocusObject(eng::GameObject* object);
    void SetTimeCameraFocusObject(float seconds);
    void UpdateFocusObject();

private:
    GameController& battle_;
    float focusObjectElapsed_ = 0.f;  // seconds the camera has been on the followed object
};

}  // namespace bb
