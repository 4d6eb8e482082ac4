#pragma once
// Advances the world's top-level tweens and sequences once a frame, after Update.
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/scene/World.h"

namespace eng {

class Object;
namespace detail {
class TweenCore;
}

class TweenManager final : public WorldSystem {
public:
    TweenManager() = default;
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void AfterUpdate() override;

    // Tweens made during an update get their first step in the next frame.
    void Add(std::shared_ptr<detail::TweenCore> tween);
    int Kill(const Object* target, bool complete);
    int KillAll(bool complete);
    // Tweens held for updating; dead and nested ones leave at the end of the next update.
    std::size_t liveCount() const { return live_.size(); }

private:
    std::vector<std::shared_ptr<detail::TweenCore>> live_;
    std::vector<std::shared_ptr<detail::TweenCore>> dying_;  // kept for its capacity
};

}  // namespace eng
