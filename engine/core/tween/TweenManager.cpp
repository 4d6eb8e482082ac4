#include "engine/core/tween/TweenManager.h"

#include "engine/core/tween/Tween.h"

namespace eng {

TweenManager::~TweenManager() {
    // The world is going: nothing it holds may be called back.
    auto all = std::move(live_);
    for (auto& tween : all) tween->Abandon();
}

void TweenManager::Add(std::shared_ptr<detail::TweenCore> tween) {
    if (tween) live_.push_back(std::move(tween));
}

void TweenManager::AfterUpdate() {
    const TimeState& time = World::Current().time();
    // Index loop over the frame's count: callbacks may add tweens, which wait for the next frame.
    // Nothing leaves the list until the pass is over, so each pointer stays valid.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore* tween = live_[i].get();
        if (tween->nested()) continue;
        tween->Advance(tween->unscaled() ? time.unscaledDeltaTime : time.deltaTime);
    }

    std::size_t kept = 0;
    for (std::size_t i = 0; i < live_.size(); ++i) {
        auto& tween = live_[i];
        if (tween->nested()) continue;  // its sequence holds it now
        if (tween->killed()) {
            dying_.push_back(std::move(tween));
            continue;
        }
        if (kept != i) live_[kept] = std::move(tween);
        ++kept;
    }
    live_.erase(live_.begin() + static_cast<std::ptrdiff_t>(kept), live_.end());
    // Released after the list is settled: freeing a capture may run code that makes tweens.
    for (auto& tween : dying_) tween->Release();
    dying_.clear();
}

int TweenManager::Kill(const Object* target, bool complete) {
    int killed = 0;
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore* tween = live_[i].get();
        if (!tween->nested()) killed += tween->KillTarget(target, complete);
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        detail::TweenCore* tween = live_[i].get();
        if (tween->nested() || tween->killed()) continue;
        tween->Kill(complete);
        ++killed;
    }
    return killed;
}

}  // namespace eng
