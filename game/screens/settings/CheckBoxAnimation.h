#pragma once
// The animated check box of the settings panel: one sprite animation for switching on
// (`enable`) and one for switching off (`disable`); the one of the current state shows.
#include "engine/core/Core.h"

namespace bb {

class ImageAnimate;

class CheckBoxAnimation : public eng::Component {
public:
    eng::Ref<ImageAnimate> enable;
    eng::Ref<ImageAnimate> disable;
    bool isEnable = true;

    // The state as stored, shown without animation.
    void Init(bool on);
    // A click: the other state, animated.
    void Toggle();
    // Animated: the current animation runs from its first sprite; otherwise it shows its last.
    void ShowState(bool animated);
};

}  // namespace bb
