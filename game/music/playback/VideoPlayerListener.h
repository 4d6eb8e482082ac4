#pragma once
// Turns a stage video's start and end into the stage's own actions.
#include <functional>
#include <vector>

#include "engine/core/Core.h"
#include "engine/sdk/platform/VideoPlayer.h"

namespace bb {

class VideoPlayerListener : public eng::Component {
public:
    using Action = std::function<void()>;

    eng::Ref<eng::VideoPlayer> videoPlayer;
    std::vector<Action> OnVideoStart;
    std::vector<Action> OnVideoStop;  // the video reached its end

protected:
    void Start() override {
        if (!videoPlayer) return;
        started_ = videoPlayer->started.SubscribeScoped([this](eng::VideoPlayer*) { Run(OnVideoStart); });
        stopped_ = videoPlayer->loopPointReached.SubscribeScoped([this](eng::VideoPlayer*) { Run(OnVideoStop); });
    }

private:
    // A copy: an action may change the lists.
    static void Run(std::vector<Action> actions) {
        for (const Action& action : actions)
            if (action) action();
    }

    eng::ScopedSubscription started_;
    eng::ScopedSubscription stopped_;
};

}  // namespace bb
