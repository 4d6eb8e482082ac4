/*
 * Enters a collider into its world's physics when enabled and takes it out when disabled; the
 * physics world fills body_, and the lookups here read it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/scene/GameObject.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

Collider::Collider() = default;

Collider::~Collider() {
    // Covers a collider destroyed while its shape is still in the world.
    if (body_ && body_->inWorld && gameObject()) PhysicsWorld::Of(world()).Remove(*this);
}

void Collider::OnEnable() { PhysicsWorld::Of(world()).Add(*this); }

void Collider::OnDisable() { PhysicsWorld::Of(world()).Remove(*this); }

bool Collider::inPhysicsWorld() const { return body_ && body_->inWorld; }

Rigidbody* Collider::attachedRigidbody() const {
    // Insertion already found the body; otherwise the parents are walked.
    if (body_ && body_->inWorld) return body_->body;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

}  // namespace eng
