#pragma once
// A row of cubes that follow the spectrum of what plays: cube i takes band i's height, eased
// towards it a fifth of the way each spectrum.
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace bb {

class SpectrumEffects : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> cubeList;
    float height = 1.f;  // scale of a band at full amplitude
    float width = 0.1f;

    // Scales the cubes from `count` band values.
    void OnSpectrum(const float* bands, int count);

protected:
    void Start() override;

private:
    eng::ScopedSubscription beat_, spectrum_;
};

}  // namespace bb
