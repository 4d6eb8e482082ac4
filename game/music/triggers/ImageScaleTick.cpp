#include "game/music/triggers/ImageScaleTick.h"

namespace bb {

void ImageScaleTick::Start() { TakeBaseScale(); }

void ImageScaleTick::OnEnable() { TakeBaseScale(); }

void ImageScaleTick::OnDisable() {
    pulse_.Kill();
    SetScale(baseScale);
}

void ImageScaleTick::TakeBaseScale() {
    const glm::vec3 s = transform().localScale();
    baseScale = {s.x, s.y};
}

void ImageScaleTick::SetScale(glm::vec2 s) { transform().setLocalScale({s, transform().localScale().z}); }

void ImageScaleTick::Tick(int) {
    // The running pulse (swelling or settling) is killed first; otherwise its settle would
    // still be tweening the scale under the new one.
    pulse_.Kill();
    SetScale(baseScale);
    const float z = transform().localScale().z;
    pulse_ = eng::Tweens::Sequence();
    pulse_.Append(eng::DOScale(transform(), glm::vec3(scale, z), time));
    pulse_.Append(eng::DOScale(transform(), glm::vec3(baseScale, z), time));
}

}  // namespace bb
