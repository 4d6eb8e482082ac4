/*
 * Plays a transform from a hidden pose to its resting one on each enable, using local scale,
 * rotation or position as showAnimType selects. Disabling ends the tween and restores the hidden
 * pose at once; there is no hide animation or start delay.
 */
#include "game/screens/kit/ShowAnimationTranform.h"

#include "engine/core/tween/ShakeTween.h"

namespace bb {

// The resting values are read before SetHiddenState overwrites them, since the hidden pose and the
// tween targets both derive from them.
void ShowAnimationTranform::Awake() {
    baseScale = transform().localScale();
    basePosition = transform().localPosition();
    baseRotation_ = transform().localEulerAngles();
    SetHiddenState();
}

void ShowAnimationTranform::SetHiddenState() {
    eng::Transform& t = transform();
    const glm::vec3 p = basePosition;
    switch (showAnimType) {
        case ShowAnimType::ZOOM_IN: t.setLocalScale(baseScale * maxZoom); break;
        case ShowAnimType::ZOOM_OUT: t.setLocalScale(baseScale * minZoom); break;
        case ShowAnimType::SHAKE: t.setLocalEulerAngles(baseRotation_); break;
        case ShowAnimType::MOVE_FROM_BOTTOM: t.setLocalPosition({p.x, p.y - maxHeight, p.z}); break;
        case ShowAnimType::MOVE_FROM_TOP: t.setLocalPosition({p.x, p.y + maxHeight, p.z}); break;
        // From a resting x of 2 with maxWidth 3000 the object waits at x = -2998; y and z stay at
        // rest.
        case ShowAnimType::MOVE_FROM_LEFT: t.setLocalPosition({p.x - maxWidth, p.y, p.z}); break;
        case ShowAnimType::MOVE_FROM_RIGHT: t.setLocalPosition({p.x + maxWidth, p.y, p.z}); break;
    }
}

// Old tweens are killed before the hidden pose is set, so none overwrites it and the new tween
// starts from it.
void ShowAnimationTranform::OnEnable() {
    tween_.Kill();
    eng::Tweens::Kill(gameObject());
    SetHiddenState();
    eng::Transform& t = transform();
    switch (showAnimType) {
        case ShowAnimType::ZOOM_IN:
        case ShowAnimType::ZOOM_OUT: tween_ = eng::DOScale(t, baseScale, timeAnim); break;
        case ShowAnimType::SHAKE: tween_ = eng::DOShakeRotation(t, timeAnim, 10.f, 10, 45.f, true); break;
        case ShowAnimType::MOVE_FROM_BOTTOM:
        case ShowAnimType::MOVE_FROM_TOP: tween_ = eng::DOLocalMoveY(t, basePosition.y, timeAnim); break;
        case ShowAnimType::MOVE_FROM_LEFT:
        case ShowAnimType::MOVE_FROM_RIGHT: tween_ = eng::DOLocalMoveX(t, basePosition.x, timeAnim); break;
    }
}

void ShowAnimationTranform::OnDisable() {
    tween_.Kill();
    eng::Tweens::Kill(gameObject());
    SetHiddenState();
}

}  // namespace bb
