#pragma once
// The window the battle stage shows through in the ball mode: a sprite mask over the top of
// the stage camera's view, kept there as the camera's size changes, and the anchor the
// singers' feet are put on at its lower edge.
#include "engine/core/Core.h"

namespace eng {
class Camera;
}

namespace bb {

class StageWindow : public eng::Component {
public:
    static constexpr float kShare = 0.42f;  // of the screen's height, from the top
    static constexpr float kFeetAboveEdge = 0.12f;  // of the window's height

    eng::Ref<eng::Camera> stageCamera;
    eng::Ref<eng::GameObject> feet;  // the controller's characterFootTrans

    // Fits the mask and the feet anchor to the camera now.
    void Fit();

protected:
    void LateUpdate() override;
};

}  // namespace bb
