#pragma once
// The click of an interface button: the "clickText" sound and, while the vibration setting is
// on, a medium haptic impact.
#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class Button;
}

namespace bb {

class ButtonController : public eng::Component {
public:
    static constexpr const char* kClickSound = "clickText";

    eng::Ref<eng::Button> button;  // run time: the own button

protected:
    void Start() override;

private:
    eng::ScopedSubscription click_;
};

}  // namespace bb
