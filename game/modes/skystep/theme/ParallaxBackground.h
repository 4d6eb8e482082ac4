#pragma once
// A background layer that follows the battle stage's camera pans at a fraction of their
// speed: it moves by the stage background's motion times parallaxEffectMultiplier.
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"

namespace bb {

class ParallaxBackground : public eng::Component {
public:
    float parallaxEffectMultiplier = 0.f;
    eng::Ref<eng::GameObject> followed;  // the battle controller's background
    glm::vec3 lastFollowedPosition{0.f};

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    // Takes the battle controller's background; false while there is none.
    bool FindFollowed();

    eng::Tween move_;
};

}  // namespace bb
