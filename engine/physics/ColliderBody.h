#pragma once
// The Bullet side of one collider; only the physics sources include this.
#include <cstddef>
#include <cstdint>
#include <memory>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/Collider.h"

namespace eng {

// Static: no body, follows its transform. Dynamic/Kinematic: the main collider of a body.
// Follower: any other collider of a body (its children's), moved like a kinematic one.
enum class BodyMode { Static, Dynamic, Kinematic, Follower };

struct ColliderBody {
    std::unique_ptr<btConvexInternalShape> shape;  // a box or a sphere, resized in place
    std::unique_ptr<btRigidBody> object;
    std::uint64_t serial = 0;  // orders contacts the same way every run
    BodyMode mode = BodyMode::Static;
    Rigidbody* body = nullptr;  // the body it belongs to, for every mode but Static
    bool inWorld = false;
    std::size_t index = 0;  // in the physics world's list
    // What Bullet last took, to see what code changed since.
    glm::mat4 synced{0.f};
    glm::vec3 scale{1.f};
    Collider::ShapeSpec spec;
    bool trigger = false;
    float mass = 1.f;
    bool useGravity = true;
    btVector3 angularVelocity{0, 0, 0};  // kept while out of the world
};

}  // namespace eng
