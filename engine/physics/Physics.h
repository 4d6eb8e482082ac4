#pragma once
// Scene queries and settings of the current world's physics. A layer mask holds bit
// `1u << GameObject::layer` for each layer it takes; ~0u takes every layer. Queries see
// colliders where their transforms are now, triggers included.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/camera/Ray.h"

namespace eng {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
};

constexpr std::uint32_t kAllLayers = ~0u;

namespace Physics {

// The nearest collider the ray meets within maxDistance.
bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit* hit = nullptr);
// Whether any collider touches the sphere.
bool CheckSphere(glm::vec3 center, float radius, std::uint32_t layerMask);
// The colliders touching the sphere, into `out` (cleared first); returns their count.
int OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>& out);

glm::vec3 gravity();
void SetGravity(glm::vec3 gravity);

// Colliders on these two layers pass through each other and raise no trigger contacts.
void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
bool GetIgnoreLayerCollision(int layerA, int layerB);

}  // namespace Physics
}  // namespace eng
