#pragma once
// A trigger that runs bound actions: OnTrigger when triggered, the others when its object
// starts, is enabled, disabled or destroyed. The stage file binds them.
#include <array>
#include <cstddef>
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
    // A list is moved out while it runs, not copied (copying its actions allocates): an action
    // may rebind it, and then the new binding stays. A run of the same list inside its own run
    // (an action that fires this trigger again) goes over the list being run.
    void Run(Actions& actions) {
        for (std::size_t i = 0; i < runningCount_; ++i)
            if (running_[i].from == &actions) return RunEach(*running_[i].list);
        if (runningCount_ == running_.size()) {  // cannot happen with five lists; copied then
            const Actions copy = actions;
            return RunEach(copy);
        }
        Actions list = std::move(actions);
        actions.clear();
        running_[runningCount_++] = {&actions, &list};
        RunEach(list);
        --runningCount_;
        if (actions.empty()) actions = std::move(list);
    }
    static void RunEach(const Actions& actions) {
        for (const auto& action : actions)
            if (action) action();
    }

    struct Running {
        const Actions* from = nullptr;
        const Actions* list = nullptr;
    };
    std::array<Running, 5> running_{};
    std::size_t runningCount_ = 0;
};

}  // namespace bb
