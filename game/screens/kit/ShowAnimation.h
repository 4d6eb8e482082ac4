#pragma once
// Show and hide animations of a panel's layout rectangle: the panel waits in its hidden state
// (scaled, pushed off screen or faded out) and plays into its own place each time it is
// enabled, after an optional delay.
#include <glm/glm.hpp>

#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"

namespace eng {
class Image;
class RectTransform;
}  // namespace eng

namespace bb {

enum class ShowAnimType {
    ZOOM_IN = 0,
    ZOOM_OUT = 1,
    SHAKE = 2,
    MOVE_FROM_BOTTOM = 3,
    MOVE_FROM_TOP = 4,
    MOVE_FROM_LEFT = 5,
    MOVE_FROM_RIGHT = 6,
    FADE = 7,
};

// The kind and times are read when the panel wakes and each time it is enabled: give the kind
// to the constructor, or set it on an inactive object before turning it on.
class ShowAnimation : public eng::Component {
public:
    ShowAnimation() = default;
    explicit ShowAnimation(ShowAnimType type) : showAnimType(type) {}

    ShowAnimType showAnimType = ShowAnimType::ZOOM_OUT;
    float timeAnim = 0.5f;
    float delayTime = 0.f;
    float maxZoom = 5.f;
    float minZoom = 0.f;
    float maxWidth = 3000.f;
    float maxHeight = 3000.f;

    // Kept when it wakes.
    glm::vec3 baseScale{1.f};
    glm::vec2 basePosition{0.f};
    eng::Ref<eng::RectTransform> rect;

    // Plays from where the panel is into its hidden state, over `timeAnim`.
    void HideAnimation();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetHiddenState();
    void PlayShow();
    void KillTweens();

    eng::Ref<eng::Image> image_;
    glm::vec3 baseRotation_{0.f};  // a shake cut short is put back on it
    eng::Tween tween_;
};

}  // namespace bb
