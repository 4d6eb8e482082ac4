#pragma once
// Turns its object about its local forward axis, one whole turn every timePerLoop, for good.
#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"

namespace bb {

class RotationLoop : public eng::Component {
public:
    float timePerLoop = 10.f;  // seconds per turn
    static constexpr int kLoops = 10000;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Tween turn_;
};

}  // namespace bb
