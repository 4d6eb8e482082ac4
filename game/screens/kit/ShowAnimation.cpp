/*
 * Moves a panel between a resting pose, recorded in Awake, and a hidden pose derived from it.
 * Enabling snaps to the hidden pose and tweens to the resting one, HideAnimation tweens the other
 * way, and disabling kills the tweens and snaps to hidden. The three switches on showAnimType must
 * agree on which property a kind drives.
 */
#include "game/screens/kit/ShowAnimation.h"

#include "engine/core/tween/ShakeTween.h"
#include "engine/ui/UI.h"

namespace bb {
namespace {

// The rotation shake every shown panel of that kind plays.
constexpr float kShakeStrength = 10.f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 45.f;

}  // namespace

// The resting values must be read before SetHiddenState overwrites them; otherwise a ZOOM_OUT
// panel with minZoom 0 would record scale 0 as its resting size and never grow.
void ShowAnimation::Awake() {
    rect = eng::RectTransform::Of(gameObject());
    image_ = GetComponent<eng::Image>();
    baseScale = transform().localScale();
    baseRotation_ = transform().localEulerAngles();
    basePosition = rect->anchoredPosition();
    SetHiddenState();
}

void ShowAnimation::OnEnable() {
    // The hidden state first, so a panel enabled again starts from the same place.
    SetHiddenState();
    PlayShow();
}

// Tweens go first, so none is left to move the panel off the hidden pose written next.
void ShowAnimation::OnDisable() {
    KillTweens();
    SetHiddenState();
}

// Reaches beyond tween_: tweens registered on the object, its rectangle or its image end too, so
// they cannot compete with the next one for the same values.
void ShowAnimation::KillTweens() {
    tween_.Kill();
    eng::Tweens::Kill(gameObject());
    if (rect) eng::Tweens::Kill(rect.get());
    if (image_) eng::Tweens::Kill(image_.get());
}

void ShowAnimation::SetHiddenState() {
    eng::RectTransform* r = rect.get();
    if (!r) return;
    switch (showAnimType) {
        case ShowAnimType::ZOOM_IN: transform().setLocalScale(baseScale * maxZoom); break;
        case ShowAnimType::ZOOM_OUT: transform().setLocalScale(baseScale * minZoom); break;
        case ShowAnimType::SHAKE: transform().setLocalEulerAngles(baseRotation_); break;
        // With a resting y of 100 and maxHeight 3000 the panel waits at y = -2900. x is already at
        // rest, so the show tween needs to drive y alone.
        case ShowAnimType::MOVE_FROM_BOTTOM: r->setAnchoredPosition({basePosition.x, basePosition.y - maxHeight}); break;
        case ShowAnimType::MOVE_FROM_TOP: r->setAnchoredPosition({basePosition.x, basePosition.y + maxHeight}); break;
        case ShowAnimType::MOVE_FROM_LEFT: r->setAnchoredPosition({basePosition.x - maxWidth, basePosition.y}); break;
        case ShowAnimType::MOVE_FROM_RIGHT: r->setAnchoredPosition({basePosition.x + maxWidth, basePosition.y}); break;
        case ShowAnimType::FADE:
            // Hidden is transparent, so showing has something to fade in from.
            if (image_) {
                eng::Color c = image_->color();
                c.a = 0.f;
                image_->setColor(c);
            }
            break;
    }
}

// The tweens are given only an end value and start from the current one, so the hidden pose has to
// be set before this call, as OnEnable does.
void ShowAnimation::PlayShow() {
    eng::RectTransform* r = rect.get();
    if (!r) return;
    KillTweens();
    switch (showAnimType) {
        case ShowAnimType::ZOOM_IN:
        case ShowAnimType::ZOOM_OUT: tween_ = eng::DOScale(*r, baseScale, timeAnim); break;
        case ShowAnimType::SHAKE:
            tween_ = eng::DOShakeRotation(transform(), timeAnim, kShakeStrength, kShakeVibrato, kShakeRandomness, true);
            break;
        case ShowAnimType::MOVE_FROM_BOTTOM:
        case ShowAnimType::MOVE_FROM_TOP: tween_ = eng::DOAnchorPosY(*r, basePosition.y, timeAnim); break;
        case ShowAnimType::MOVE_FROM_LEFT:
        case ShowAnimType::MOVE_FROM_RIGHT: tween_ = eng::DOAnchorPosX(*r, basePosition.x, timeAnim); break;
        case ShowAnimType::FADE:
            if (image_) tween_ = eng::DOFade(*image_, 1.f, timeAnim);
            break;
    }
    tween_.SetDelay(delayTime);
}

// delayTime is not applied here, and the object stays active when the tween ends. A hide during a
// show replaces the show.
void ShowAnimation::HideAnimation() {
    eng::RectTransform* r = rect.get();
    // A shake has nothing to hide into; one under way plays out.
    if (!r || showAnimType == ShowAnimType::SHAKE) return;
    KillTweens();
    switch (showAnimType) {
        case ShowAnimType::ZOOM_IN: tween_ = eng::DOScale(*r, baseScale * maxZoom, timeAnim); break;
        case ShowAnimType::ZOOM_OUT: tween_ = eng::DOScale(*r, baseScale * minZoom, timeAnim); break;
        case ShowAnimType::SHAKE: break;
        case ShowAnimType::MOVE_FROM_BOTTOM:
            tween_ = eng::DOAnchorPosY(*r, basePosition.y - maxHeight, timeAnim);
            break;
        case ShowAnimType::MOVE_FROM_TOP: tween_ = eng::DOAnchorPosY(*r, basePosition.y + maxHeight, timeAnim); break;
        case ShowAnimType::MOVE_FROM_LEFT: tween_ = eng::DOAnchorPosX(*r, basePosition.x - maxWidth, timeAnim); break;
        case ShowAnimType::MOVE_FROM_RIGHT: tween_ = eng::DOAnchorPosX(*r, basePosition.x + maxWidth, timeAnim); break;
        case ShowAnimType::FADE:
            if (image_) tween_ = eng::DOFade(*image_, 0.f, timeAnim);
            break;
    }
}

}  // namespace bb
