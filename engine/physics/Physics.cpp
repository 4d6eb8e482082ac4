/*
 * Forwards each free function to the physics of the current world, so none of them holds state of
 * its own.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"

namespace eng::Physics {
namespace {

// Looked up on every call, so a change of current world takes effect at once.
PhysicsWorld& Current() { return PhysicsWorld::Of(World::Current()); }

}  // namespace

bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit* hit) {
    return Current().Raycast(ray, maxDistance, layerMask, hit);
}

bool CheckSphere(glm::vec3 center, float radius, std::uint32_t layerMask) {
    // With a null list the search stops at its first hit.
    return Current().OverlapSphere(center, radius, layerMask, nullptr) > 0;
}

int OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& out) {
    return Current().OverlapSphere(center, radius, layerMask, &out);
}

glm::vec3 gravity() { return Current().gravity(); }

void SetGravity(glm::vec3 gravity) { Current().SetGravity(gravity); }

void IgnoreLayerCollision(int layerA, int layerB, bool ignore) { Current().IgnoreLayerCollision(layerA, layerB, ignore); }

// A layer outside 0..31 reads as not ignored.
bool GetIgnoreLayerCollision(int layerA, int layerB) { return !Current().LayersCollide(layerA, layerB); }

}  // namespace eng::Physics
