#pragma once
// A shape on a game object that bodies, contacts and scene queries see. Without a Rigidbody on
// its object or a parent it is static and follows its transform when code moves it.
#include <memory>

#include <glm/glm.hpp>

#include "engine/core/scene/Component.h"
#include "engine/core/base/Event.h"

namespace eng {

class Rigidbody;
class PhysicsWorld;
struct ColliderBody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    // A trigger stops nothing; it reports the colliders that begin to touch it.
    bool isTrigger = false;
    // Raised on the main thread, after the physics step, once when a contact with a trigger
    // begins (this collider or the other being the trigger), on both colliders, with the other.
    Event<Collider&> onTriggerEnter;

    // The nearest active Rigidbody on this object or a parent; null for a static collider.
    Rigidbody* attachedRigidbody() const;

    // Whether its shape is in the physics world now (active, enabled, not destroyed).
    bool inPhysicsWorld() const;

    // What the physics world builds the shape from, in the object's local units.
    struct ShapeSpec {
        enum Kind { Box, Sphere } kind = Box;
        glm::vec3 size{1.f};  // a box's full size
        float radius = 0.5f;  // a sphere's radius
        glm::vec3 center{0.f};
        bool operator==(const ShapeSpec&) const = default;
    };
    virtual ShapeSpec shapeSpec() const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    std::unique_ptr<ColliderBody> body_;  // made when first enabled, kept for the next
};

}  // namespace eng
