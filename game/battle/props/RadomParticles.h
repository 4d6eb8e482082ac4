#pragma once
// Shows one of its objects, picked at random, when it starts: a prop that varies per play.
#include <vector>

#include "engine/core/Core.h"

namespace bb {

class RadomParticles : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> gos;

protected:
    void Start() override;
};

}  // namespace bb
