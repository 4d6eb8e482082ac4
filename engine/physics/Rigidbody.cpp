/*
 * Passes a body's enabling, kinematic switch and velocity to the PhysicsWorld of its world;
 * without a game object, the setters and the velocity getter use the component's own fields
 * instead.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng {

void Rigidbody::OnEnable() { PhysicsWorld::Of(world()).AddBody(*this); }

void Rigidbody::OnDisable() { PhysicsWorld::Of(world()).RemoveBody(*this); }

void Rigidbody::SetKinematic(bool kinematic) {
    if (gameObject())
        PhysicsWorld::Of(world()).SetKinematic(*this, kinematic);
    else
        isKinematic = kinematic;
}

glm::vec3 Rigidbody::velocity() const { return gameObject() ? PhysicsWorld::Of(world()).Velocity(*this) : velocity_; }

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (gameObject())
        PhysicsWorld::Of(world()).SetVelocity(*this, velocity);
    else
        velocity_ = velocity;
}

}  // namespace eng
