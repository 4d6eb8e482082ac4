#pragma once
// Each time its object is shown: plays its own particles, if it has them, and the sound
// effect `soundFx`, if one is named.
#include <string>

#include "engine/core/Core.h"

namespace bb {

class PlayOnEnable : public eng::Component {
public:
    std::string soundFx;

protected:
    void OnEnable() override;
};

}  // namespace bb
