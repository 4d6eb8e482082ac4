#include "engine/sdk/platform/Haptics.h"

#include "engine/core/time/Time.h"

namespace eng {
namespace {

IHaptics*& InUse() {
    static IHaptics* service = nullptr;
    return service;
}

}  // namespace

void LocalHaptics::Impact(HapticImpact impact) {
    if (!enabled_) return;
    // Outside a running world (no frames yet) the impulse still counts, at frame 0.
    if (impulses_.size() == kKept) impulses_.erase(impulses_.begin());
    impulses_.push_back({impact, World::HasCurrent() ? Time::frameCount() : 0});
    ++count_;
}

IHaptics& Haptics::Instance() {
    IHaptics* service = InUse();
    return service ? *service : Local();
}

void Haptics::Use(IHaptics* service) { InUse() = service; }

LocalHaptics& Haptics::Local() {
    static LocalHaptics local;
    return local;
}

}  // namespace eng
