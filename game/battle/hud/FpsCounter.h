#pragma once
// Frames per second on a label, refreshed every _hudRefreshRate seconds of real time; shown or
// hidden with the FPS setting, and kept up to date while hidden.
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
    float _hudRefreshRate = 1.f;
    float nextUpdateTime = 0.f;

    void ShowFPS(bool show);
    // "FPS: " and the whole frames per second of a frame that took `frameSeconds`; "" for a
    // frame of no time (a paused or first frame), which has no rate to show.
    static std::string FpsText(float frameSeconds);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace bb
