#pragma once
// Shows a stage video to the main camera: the player's picture card is carried by the camera,
// on the plane it lies on now, so the video stays in view wherever the camera goes.
#include "engine/core/Core.h"

namespace eng {
class VideoPlayer;
}

namespace bb {

class AutoSetMainCamera : public eng::Component {
public:
    eng::Ref<eng::VideoPlayer> videoPlayer;

protected:
    void Start() override;
};

}  // namespace bb
