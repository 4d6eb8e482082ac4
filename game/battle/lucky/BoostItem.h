#pragma once
// A boost button: watching a rewarded advertisement turns one boost on for the next play
// (more health, slower or faster notes, or ghost tapping). The boost itself is a flag of the
// level state that the battle reads; the button's "in use" marker shows that flag.
#include <string_view>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class Text;
}

namespace bb {

enum class BoostType { Health = 0, SpeedDown = 1, SpeedUp = 2, GhostTap = 3 };

class BoostItem : public eng::Component {
public:
    BoostType boostType = BoostType::Health;
    eng::Ref<eng::GameObject> gInUse;  // shown while the boost is on
    eng::Ref<eng::Text> txtInfo;       // the boost's rate, "x2"; empty for ghost tapping

    // A button for the boost under `parent` (a canvas or a holder in one): a face, the
    // boost's name, its rate and the "in use" marker.
    static BoostItem* Create(eng::GameObject* parent, BoostType type);

    // The kind's name in analytics: "Health", "SpeedDown", "SpeedUp" or "GhostTap".
    static std::string_view KindName(BoostType type);

    // The button's tap: a rewarded advertisement, which turns the boost on when watched.
    void OnBtnClick();
    // Turns the boost on and reports it.
    void OnActive();
    // Whether the level state has this boost on.
    bool IsOn() const;

protected:
    void Start() override;

private:
    // The marker follows the boost's flag.
    void ShowState();
    // The level state's flag of the kind set, and the analytics event.
    static void Grant(BoostType type);

    eng::ScopedSubscription clickSub_;
};

}  // namespace bb
