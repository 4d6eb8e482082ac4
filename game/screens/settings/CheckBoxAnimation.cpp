#include "game/screens/settings/CheckBoxAnimation.h"

#include "game/screens/kit/ImageAnimate.h"

namespace bb {

void CheckBoxAnimation::Init(bool on) {
    isEnable = on;
    ShowState(false);
}

void CheckBoxAnimation::Toggle() {
    isEnable = !isEnable;
    ShowState(true);
}

void CheckBoxAnimation::ShowState(bool animated) {
    ImageAnimate* current = (isEnable ? enable : disable).get();
    ImageAnimate* other = (isEnable ? disable : enable).get();
    if (other && other != current) {
        other->gameObject()->SetActive(false);
        // Back to its start, so its next run does not open on its last sprite.
        other->frame = 0;
        other->UpdateSprite(0);
    }
    if (!current) return;
    current->gameObject()->SetActive(true);
    if (animated) {
        current->Play();
    } else {
        current->Stop();
    }
}

}  // namespace bb
