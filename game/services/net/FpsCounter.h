#pragma once
// The frames-per-second text of the game screen, shown by the "is_show_fps" setting. It keeps
// counting while hidden, so it reads right the moment it shows.
#include <string>

#include "engine/core/Core.h"

namespace eng {
class Text;
}

namespace bb {

class FpsCounter : public eng::Component {
public:
    static inline eng::Ref<FpsCounter> ins;

    eng::Ref<eng::Text> _fpsText;
    float _hudRefreshRate = 1.f;  // seconds between updates
    float nextUpdateTime = 0.f;

    void ShowFPS(bool show);
    // "FPS: 60" for a frame of 1/60 s; "" for a frame of no time (a paused or first frame),
    // which has no rate to show.
    static std::string FpsText(float frameSeconds);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace bb
