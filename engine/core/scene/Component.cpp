/*
 * Passes a component's calls on to its object and world. Everything that reaches transform() or
 * world() goes through gameObject_, so it needs the component to be attached first; ListIn only
 * sets a bit and works in a constructor.
 */
#include "engine/core/scene/Component.h"

#include <stdexcept>

#include "engine/core/scene/ComponentList.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/World.h"

namespace eng {

int NewComponentListSlot() {
    static int next = 0;
    // A component keeps its slots as bits of the 8-bit lists_, so a ninth list type throws.
    if (next >= kComponentListSlots) throw std::logic_error("Component :: too many component lists");
    return next++;
}

int NewComponentKindBit() {
    static int next = 0;
    if (next >= kComponentKindBits) throw std::logic_error("Component :: too many component kinds");
    return next++;
}

Component::Component() : Object("") {}

void Component::ListIn(int slot) { lists_ = static_cast<std::uint8_t>(lists_ | (1u << slot)); }

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

World& Component::world() const { return gameObject_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before attachment only the flag changes, as there is no world to tell.
    if (gameObject_) world().RefreshComponent(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !IsDestroyed() && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().StartRoutine(this, std::move(routine)); }

void Component::StopRoutine(const RoutineHandle& handle) {
    // A handle to another component's routine is ignored.
    if (handle.valid() && handle.state()->owner == this) world().StopRoutine(handle);
}

void Component::StopAllRoutines() { world().StopRoutinesOf(this); }

}  // namespace eng
