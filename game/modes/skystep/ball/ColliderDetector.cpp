/*
 * Connects trigger contacts to DoTrigger actions, filtered by detector IDs. OnEnable subscribes to
 * the colliders on this object, a contact goes through OnContact and Accepts, and a match calls
 * FireTriggers. OnDisable drops the subscriptions, so enabling again does not fire twice.
 */
#include "game/modes/skystep/ball/ColliderDetector.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "game/music/events/DoTrigger.h"

namespace bb {

void ColliderDetector::OnEnable() {
    for (eng::Collider* collider : gameObject()->GetComponents<eng::Collider>()) {
        const eng::Subscription id = collider->onTriggerEnter.Subscribe([this](eng::Collider& other) { OnContact(other); });
        subscriptions_.emplace_back(collider, id);
    }
}

void ColliderDetector::OnDisable() {
    for (auto& [collider, id] : subscriptions_)
        if (eng::Collider* c = collider.get()) c->onTriggerEnter.Unsubscribe(id);
    subscriptions_.clear();
}

bool ColliderDetector::Accepts(const eng::Collider& other) const {
    // The match is one-way: otherIDs here must list the other's myID, and an object without a
    // detector is refused.
    const auto* detector = other.gameObject()->GetComponent<ColliderDetector>();
    return detector && std::find(otherIDs.begin(), otherIDs.end(), detector->myID) != otherIDs.end();
}

void ColliderDetector::OnContact(eng::Collider& other) {
    if (Accepts(other)) FireTriggers();
}

void ColliderDetector::FireTriggers() {
    for (const eng::Ref<DoTrigger>& trigger : triggers)
        if (DoTrigger* t = trigger.get()) t->Trigger();
}

}  // namespace bb
