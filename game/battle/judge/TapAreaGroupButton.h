#pragma once
// The two groups of on-screen lane buttons beside the tap area (left lanes, right lanes). Both
// start hidden; the battle shows a group while its lanes have notes on screen.
#include "engine/core/Core.h"

namespace bb {

class TapAreaGroupButton : public eng::Component {
public:
    // The scene's instance; the next scene's replaces it when it wakes.
    static inline eng::Ref<TapAreaGroupButton> ins;

    eng::Ref<eng::GameObject> groupButtonLeft, groupButtonRight;

    void SetGroupLeftActive(bool active);
    void SetGroupRightActive(bool active);

protected:
    void Awake() override;
};

}  // namespace bb
