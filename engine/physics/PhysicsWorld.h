#pragma once
// The physics of one world on Bullet: the colliders and bodies of its active objects, one
// simulation step per fixed step (after the components' FixedUpdate), the trigger contacts
// that began in it, and the scene queries. Reached through World::GetSystem.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene/World.h"
#include "engine/physics/Physics.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
class btSphereShape;
struct btOverlapFilterCallback;

namespace eng {

class Collider;
class Rigidbody;
struct ColliderBody;

class PhysicsWorld final : public WorldSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(World& world) {
        PhysicsWorld& physics = world.GetSystem<PhysicsWorld>();
        physics.world_ = &world;
        return physics;
    }

    void AfterFixedUpdate() override;
    // One step of `dt` seconds: bodies take their transforms' changes, move, write back, and
    // the trigger contacts that began are raised.
    void Step(float dt);

    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit* hit);
    int OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>* out);

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(glm::vec3 gravity);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool LayersCollide(int layerA, int layerB) const;

    // Steps taken since the world began, and the colliders in the simulation now.
    long long stepCount() const { return stepCount_; }
    size_t colliderCount() const { return colliders_.size(); }
    // Bullet's own count of collision objects, to check nothing is left behind.
    int bulletObjectCount() const;

    // Called by the components.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void SetKinematic(Rigidbody& body, bool kinematic);
    glm::vec3 Velocity(const Rigidbody& body) const;
    void SetVelocity(Rigidbody& body, glm::vec3 velocity);

private:
    struct Pair {
        Collider* a;
        Collider* b;
        std::uint64_t ka, kb;  // the two colliders' serials, a's the lower
        bool operator<(const Pair& o) const { return ka != o.ka ? ka < o.ka : kb < o.kb; }
        bool operator==(const Pair& o) const { return ka == o.ka && kb == o.kb; }
    };

    // Takes every collider's transform, shape and body settings into Bullet.
    void SyncAll();
    void Sync(Collider& collider);
    // Puts a collider into Bullet afresh: its mode, mass, flags and place.
    void Insert(Collider& collider);
    void Extract(Collider& collider);
    // Bullet's part of Insert and Extract; the list of colliders stays as it is.
    void AddToBullet(Collider& collider);
    void RemoveFromBullet(Collider& collider);
    void Reinsert(Collider& collider) {
        RemoveFromBullet(collider);
        AddToBullet(collider);
    }
    void RefreshUnder(Rigidbody& body);
    Rigidbody* FindBody(Collider& collider) const;
    void Resize(Collider& collider);
    void Place(Collider& collider, bool teleport);
    void WriteBack(Collider& collider);
    void CollectContacts();
    void RaiseEntered();
    void ForgetContacts(Collider& collider);
    bool PairAllowed(const Collider& a, const Collider& b) const;
    static bool InMask(const Collider& collider, std::uint32_t layerMask);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btCollisionObject> queryObject_;

    std::vector<Collider*> colliders_;
    std::vector<Pair> touching_, nowTouching_, entered_;
    std::vector<btCollisionObject*> candidates_;
    struct QueryStack;
    std::unique_ptr<QueryStack> queryStack_;
    std::array<std::uint32_t, 32> layerMatrix_;
    glm::vec3 gravity_{0.f, -9.81f, 0.f};
    std::uint64_t nextSerial_ = 1;
    long long stepCount_ = 0;
    World* world_ = nullptr;  // set by Of; the current world until then
    std::vector<Collider*> refresh_;

    friend struct PhysicsFilter;
};

}  // namespace eng
