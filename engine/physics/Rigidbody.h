#pragma once
// A moving body. Dynamic, it falls under gravity and moves its transform after each physics
// step; kinematic, it follows its transform and pushes dynamic bodies without being pushed.
// It moves through the first collider on its own object; colliders on its children follow it.
#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"

namespace eng {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.f;

    // Turning kinematic stops the body where it is (its velocity becomes zero); turning dynamic
    // lets it fly on from its transform with the velocity last set.
    void SetKinematic(bool kinematic);
    // The body's velocity in world units per second. While kinematic it is what the body
    // will start with when it turns dynamic.
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);

    // The collider the body moves through; null while it has none in the physics world.
    Collider* mainCollider() const { return main_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    Collider* main_ = nullptr;
    glm::vec3 velocity_{0.f};  // kept while no dynamic body holds it
    bool inWorld_ = false;
};

}  // namespace eng
