#pragma once
// A trigger that runs bound actions: OnTrigger when triggered, the others when its object
// starts, is enabled, disabled or destroyed. The stage file binds them.
#include <functional>
#include <vector>

#include "game/music/events/DoTrigger.h"

namespace bb {

class LogicTrigger : public DoTrigger {
public:
    using Actions = std::vector<std::function<void()>>;
    Actions OnTrigger, OnStart, OnEnableEvent, OnDisableEvent, OnDestroyEvent;

    void Trigger() override { Run(OnTrigger); }

protected:
    void Start() override { Run(OnStart); }
    void OnEnable() override { Run(OnEnableEvent); }
    void OnDisable() override { Run(OnDisableEvent); }
    void OnDestroy() override { Run(OnDestroyEvent); }

private:
    static void Run(const Actions& actions) {
        // A copy: an action may rebind the list it runs from.
        const Actions run = actions;
        for (const auto& action : run)
            if (action) action();
    }
};

}  // namespace bb
