#pragma once
// The show animation of a plain transform (a sprite or a group in the world, not a layout
// rectangle): hidden at once when it wakes or is disabled, played into place when enabled.
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"

namespace bb {

class ShowAnimationTranform : public eng::Component {
public:
    enum class ShowAnimType {
        ZOOM_IN = 0,
        ZOOM_OUT = 1,
        SHAKE = 2,
        MOVE_FROM_BOTTOM = 3,
        MOVE_FROM_TOP = 4,
        MOVE_FROM_LEFT = 5,
        MOVE_FROM_RIGHT = 6,
    };

    ShowAnimationTranform() = default;
    explicit ShowAnimationTranform(ShowAnimType type) : showAnimType(type) {}

    ShowAnimType showAnimType = ShowAnimType::ZOOM_OUT;
    float timeAnim = 0.5f;
    float maxZoom = 5.f;
    float minZoom = 0.f;
    float maxWidth = 3000.f;
    float maxHeight = 3000.f;

    // Kept when it wakes.
    glm::vec3 baseScale{1.f};
    glm::vec3 basePosition{0.f};

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetHiddenState();

    glm::vec3 baseRotation_{0.f};
    eng::Tween tween_;
};

}  // namespace bb
