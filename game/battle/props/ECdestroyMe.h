#pragma once
// Removes its object once `deathtimer` seconds of game time have passed (spent effects).
#include "engine/core/Core.h"

namespace bb {

class ECdestroyMe : public eng::Component {
public:
    float deathtimer = 10.f;
    float elapsed = 0.f;

protected:
    void Update() override;
};

}  // namespace bb
