/*
 * Mirrors colliders into a Bullet world, steps it, and turns its results back into transforms,
 * trigger events and query answers. Colliders enter through Add and bodies through AddBody; both
 * lead to AddToBullet, which picks a collider's mode from the nearest body in the world. A step
 * goes SyncAll, Bullet, WriteBack, CollectContacts, RaiseEntered, and queries begin with SyncAll,
 * so changes made to transforms, shapes or flags are seen without a notification. ColliderBody
 * remembers what Bullet last took, and Sync compares against it. Scratch lists and the query
 * sphere are shared between calls, so use one thread at a time.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/core/scene/GameObject.h"
#include "engine/physics/BulletMemory.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {

// A box thinner than this (half a side) is held at it: Bullet's convex tests need some volume.
constexpr float kMinHalfExtent = 0.005f;
constexpr float kMinRadius = 0.001f;
// Bullet takes a mass of 0 as immovable, so a dynamic body is held above it.
constexpr float kMinMass = 1e-4f;
constexpr float kMaxMass = 1e6f;
// Rays longer than this lose the broadphase's precision.
constexpr float kMaxRayLength = 1e6f;
// Contact points closer than this count as touching (Bullet keeps points a little apart too).
constexpr float kTouchDistance = 1e-4f;

btVector3 Bt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 Glm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

// Insert stores the collider as the object's user pointer; the filter, the contacts and the
// queries all come back through it.
Collider* ColliderOf(const btCollisionObject* object) {
    return object ? static_cast<Collider*>(object->getUserPointer()) : nullptr;
}

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float MaxAbs(const glm::vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

// Rotation and scale of a world matrix; the scale is the length of each axis.
float BodyMass(float mass) { return std::isfinite(mass) ? std::clamp(mass, kMinMass, kMaxMass) : 1.f; }

glm::vec3 ScaleOf(const glm::mat4& m) {
    return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}

}  // namespace

// Which pairs Bullet looks at: not two static colliders, not two parts of one body, not layers
// set to pass through each other.
struct PhysicsFilter final : btOverlapFilterCallback {
    explicit PhysicsFilter(const PhysicsWorld& w) : world(w) {}
    // Once set, this callback replaces Bullet's own group and mask test, so the groups AddToBullet
    // passes decide nothing about pairs.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Collider* a = ColliderOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Collider* b = ColliderOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        return a && b && world.PairAllowed(*a, *b);
    }
    const PhysicsWorld& world;
};

// Kept between queries, so the tree walk reuses a stack that has already grown.
struct PhysicsWorld::QueryStack {
    btNodeStack nodes;
};

// The comma expression installs the pools before the first Bullet object is made. A block from
// another allocator has no Header in front of it, and BulletMemory::Free would misread it.
PhysicsWorld::PhysicsWorld()
    : config_((BulletMemory::Install(), std::make_unique<btDefaultCollisionConfiguration>())),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      dynamics_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                            config_.get())),
      filter_(std::make_unique<PhysicsFilter>(*this)),
      querySphere_(std::make_unique<btSphereShape>(0.5f)),
      queryObject_(std::make_unique<btCollisionObject>()),
      queryStack_(std::make_unique<QueryStack>()) {
    dynamics_->setGravity(Bt(gravity_));
    dynamics_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Objects that did not move keep their boxes; Place updates the ones code moved.
    dynamics_->setForceUpdateAllAabbs(false);
    queryObject_->setCollisionShape(querySphere_.get());
    // Row a, bit b says whether layers a and b collide; at the start all of them do.
    layerMatrix_.fill(~0u);
    // Room for a scene's worth, so the first busy frames do not grow the lists.
    colliders_.reserve(128);
    candidates_.reserve(128);
    for (auto* pairs : {&touching_, &nowTouching_, &entered_}) pairs->reserve(32);
}

PhysicsWorld::~PhysicsWorld() {
    // Colliders normally leave first (their objects go before the world's systems).
    while (!colliders_.empty()) Extract(*colliders_.back());
}

int PhysicsWorld::bulletObjectCount() const { return dynamics_->getNumCollisionObjects(); }

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    // A NaN here would spread into the velocity of the bodies that gravity pulls.
    if (!Finite(gravity)) return;
    gravity_ = gravity;
    dynamics_->setGravity(Bt(gravity));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return;
    const auto a = static_cast<size_t>(layerA), b = static_cast<size_t>(layerB);
    // Both halves are written, so the matrix stays symmetric and LayersCollide may read either
    // row. Ignoring layers 3 and 5 clears bit 5 of row 3 and bit 3 of row 5.
    if (ignore) {
        layerMatrix_[a] &= ~(1u << b);
        layerMatrix_[b] &= ~(1u << a);
    } else {
        layerMatrix_[a] |= 1u << b;
        layerMatrix_[b] |= 1u << a;
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    // A layer outside the matrix collides with everything, while InMask leaves it out of every
    // query.
    if (layerA < 0 || layerA > 31 || layerB < 0 || layerB > 31) return true;
    return (layerMatrix_[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

bool PhysicsWorld::PairAllowed(const Collider& a, const Collider& b) const {
    if (!a.body_ || !b.body_) return false;
    const ColliderBody& ba = *a.body_;
    const ColliderBody& bb = *b.body_;
    if (ba.mode == BodyMode::Static && bb.mode == BodyMode::Static) return false;
    // Colliders of one body move together and would otherwise push against each other. The null
    // test keeps colliders without a body from counting as one body.
    if (ba.body && ba.body == bb.body) return false;
    return LayersCollide(a.gameObject()->layer, b.gameObject()->layer);
}

bool PhysicsWorld::InMask(const Collider& collider, std::uint32_t layerMask) {
    const int layer = collider.gameObject()->layer;
    return layer >= 0 && layer <= 31 && ((layerMask >> layer) & 1u);
}

// ---------------------------------------------------------------- membership

Rigidbody* PhysicsWorld::FindBody(Collider& collider) const {
    // Tests inWorld_ and not just presence: RemoveBody clears it before refreshing, so the walk
    // passes the leaving body and can find one further up.
    for (Transform* t = &collider.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject()->GetComponent<Rigidbody>();
        if (rb && rb->inWorld_) return rb;
    }
    return nullptr;
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.body_ && collider.body_->inWorld) return;
    Insert(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
    if (!collider.body_ || !collider.body_->inWorld) return;
    Rigidbody* owner = collider.body_->body;
    // Read before Extract, which clears main_.
    const bool wasMain = owner && owner->main_ == &collider;
    Extract(collider);
    // Another collider on the body's object takes over moving it.
    if (wasMain && owner->inWorld_) RefreshUnder(*owner);
}

void PhysicsWorld::Insert(Collider& collider) {
    if (!collider.body_) {
        auto body = std::make_unique<ColliderBody>();
        // The kind of shape is settled at the first insertion and the object is then kept. Resize
        // casts by spec.kind, so a collider's shapeSpec must go on returning the same kind.
        const Collider::ShapeSpec spec = collider.shapeSpec();
        if (spec.kind == Collider::ShapeSpec::Sphere)
            body->shape = std::make_unique<btSphereShape>(0.5f);
        else
            body->shape = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        // Mass 0 and no motion state: AddToBullet sets the real mass, and poses are read straight
        // from the object.
        btRigidBody::btRigidBodyConstructionInfo info(0.f, nullptr, body->shape.get());
        body->object = std::make_unique<btRigidBody>(info);
        body->object->setUserPointer(&collider);
        // Given once and kept through disabling, so the order of contacts and query results
        // follows the order of first insertion.
        body->serial = nextSerial_++;
        collider.body_ = std::move(body);
    }
    ColliderBody& body = *collider.body_;
    body.index = colliders_.size();
    colliders_.push_back(&collider);
    body.inWorld = true;
    AddToBullet(collider);
}

void PhysicsWorld::Extract(Collider& collider) {
    ColliderBody& body = *collider.body_;
    RemoveFromBullet(collider);
    ForgetContacts(collider);
    // The last collider fills the gap, so removal takes constant time but changes the list's
    // order. Removing index 1 of 5 moves the collider at 4 to 1 and updates its index; when the
    // removed one is last, it is written onto itself and popped.
    Collider* last = colliders_.back();
    colliders_[body.index] = last;
    last->body_->index = body.index;
    colliders_.pop_back();
    body.inWorld = false;
}

void PhysicsWorld::AddToBullet(Collider& collider) {
    ColliderBody& body = *collider.body_;
    btRigidBody& object = *body.object;
    Rigidbody* rb = FindBody(collider);
    body.body = rb;
    if (!rb) {
        body.mode = BodyMode::Static;
    } else if (rb->gameObject() == collider.gameObject() && (!rb->main_ || rb->main_ == &collider)) {
        // The first collider to arrive on the body's own object claims it. Later ones there, and
        // those on child objects, become followers.
        rb->main_ = &collider;
        body.mode = rb->isKinematic ? BodyMode::Kinematic : BodyMode::Dynamic;
    } else {
        body.mode = BodyMode::Follower;
    }
    body.trigger = collider.isTrigger;
    body.mass = rb ? BodyMass(rb->mass) : 0.f;
    body.useGravity = rb ? rb->useGravity : true;

    const bool dynamic = body.mode == BodyMode::Dynamic;
    // These record what Bullet is about to take. Resize reads mode, mass, spec and scale, and
    // Place reads synced, so they are filled in first.
    body.spec = collider.shapeSpec();
    body.synced = collider.transform().localToWorldMatrix();
    body.scale = ScaleOf(body.synced);
    Resize(collider);
    // A mass of 0 marks the object static to Bullet: the flags come after it.
    if (!dynamic) object.setMassProps(0.f, btVector3(0, 0, 0));
    int flags = 0;
    if (body.mode == BodyMode::Static) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (body.mode == BodyMode::Kinematic || body.mode == BodyMode::Follower) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // Without this flag addRigidBody would give the body the world's gravity.
    object.setFlags(dynamic && !body.useGravity ? BT_DISABLE_WORLD_GRAVITY : 0);
    Place(collider, true);
    // Nothing sleeps: a platform moved by code must meet whatever rests on it.
    object.forceActivationState(body.mode == BodyMode::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    // Puts back what RemoveFromBullet saved, so leaving and re-entering the world does not stop a
    // moving body.
    object.setLinearVelocity(dynamic ? Bt(rb->velocity_) : btVector3(0, 0, 0));
    object.setAngularVelocity(dynamic ? body.angularVelocity : btVector3(0, 0, 0));
    object.clearForces();
    dynamics_->addRigidBody(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // With the flag set, addRigidBody leaves the object's gravity alone, so a value from an
    // earlier stay in the world has to be cleared here.
    if (dynamic && !body.useGravity) object.setGravity(btVector3(0, 0, 0));
}

// Takes only the Bullet object out; the collider stays in colliders_ with inWorld set.
// RefreshUnder and SetKinematic rely on this to put it back under a new mode, and Extract does the
// rest of a real removal.
void PhysicsWorld::RemoveFromBullet(Collider& collider) {
    ColliderBody& body = *collider.body_;
    if (body.mode == BodyMode::Dynamic && body.body) {
        // While the body is dynamic Bullet holds the live velocity, so it is copied out before the
        // object goes.
        body.body->velocity_ = Glm(body.object->getLinearVelocity());
        body.angularVelocity = body.object->getAngularVelocity();
    }
    if (body.body && body.body->main_ == &collider) body.body->main_ = nullptr;
    dynamics_->removeRigidBody(body.object.get());
}

void PhysicsWorld::RefreshUnder(Rigidbody& rb) {
    // Works out the modes again for all colliders below the body. They are gathered first because
    // Extract reorders colliders_, and all leave Bullet before any returns, so none keeps a mode
    // chosen under the old main collider. Those under a nested body find that nearer body again
    // through FindBody.
    refresh_.clear();
    const Transform& root = rb.transform();
    for (Collider* c : colliders_)
        if (c->transform().IsChildOf(&root)) refresh_.push_back(c);
    if (refresh_.empty()) return;
    for (Collider* c : refresh_) RemoveFromBullet(*c);
    rb.main_ = nullptr;
    // The body moves through the first of its own object's colliders, in component order.
    if (rb.inWorld_)
        for (auto& component : rb.gameObject()->components())
            if (auto* c = dynamic_cast<Collider*>(component.get());
                c && std::find(refresh_.begin(), refresh_.end(), c) != refresh_.end()) {
                AddToBullet(*c);
                break;
            }
    for (Collider* c : refresh_) {
        // A broadphase handle exists just while the object is in Bullet's world, so it tells which
        // colliders are back.
        if (c->body_->object->getBroadphaseHandle()) continue;  // the main one, back already
        if (c->isActiveAndEnabled())
            AddToBullet(*c);
        else
            Extract(*c);  // on its way out: its own OnDisable finds it gone
    }
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.inWorld_) return;
    // Set before the refresh, since FindBody accepts only bodies with this flag.
    rb.inWorld_ = true;
    RefreshUnder(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.inWorld_) return;
    // Cleared before the refresh, so the colliders below become static or join a body further up.
    rb.inWorld_ = false;
    RefreshUnder(rb);
}

// ---------------------------------------------------------------- bodies

void PhysicsWorld::SetKinematic(Rigidbody& rb, bool kinematic) {
    const bool changed = rb.isKinematic != kinematic;
    rb.isKinematic = kinematic;
    Collider* main = rb.main_;
    if (main) {
        const BodyMode want = kinematic ? BodyMode::Kinematic : BodyMode::Dynamic;
        // Compares with the mode Bullet has, not with the old flag, because game code can write
        // isKinematic itself.
        if (main->body_->mode == want) return;
        RemoveFromBullet(*main);
        // Must follow RemoveFromBullet, which would save the dynamic velocity over the zeros. In
        // the other direction, a velocity set while kinematic is kept, and AddToBullet starts the
        // body with it.
        if (kinematic) {
            rb.velocity_ = glm::vec3(0.f);
            main->body_->angularVelocity = btVector3(0, 0, 0);
        }
        AddToBullet(*main);
    } else if (changed && kinematic) {
        rb.velocity_ = glm::vec3(0.f);
    }
}

glm::vec3 PhysicsWorld::Velocity(const Rigidbody& rb) const {
    // For a dynamic body velocity_ is a copy from the last set or removal; Bullet's value includes
    // gravity and collisions since.
    if (rb.main_ && rb.main_->body_->mode == BodyMode::Dynamic) return Glm(rb.main_->body_->object->getLinearVelocity());
    return rb.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& rb, glm::vec3 velocity) {
    if (!Finite(velocity)) return;
    // Stored even without a dynamic main collider, so the velocity applies once the body gets one.
    rb.velocity_ = velocity;
    if (rb.main_ && rb.main_->body_->mode == BodyMode::Dynamic) rb.main_->body_->object->setLinearVelocity(Bt(velocity));
}

// ---------------------------------------------------------------- transforms

void PhysicsWorld::Resize(Collider& collider) {
    ColliderBody& body = *collider.body_;
    const glm::vec3 scale = body.scale;
    if (body.spec.kind == Collider::ShapeSpec::Sphere) {
        // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 at scale (1, 3, 2)
        // gives 1.5.
        const float r = std::max(kMinRadius, std::fabs(body.spec.radius) * MaxAbs(scale));
        static_cast<btSphereShape&>(*body.shape).setUnscaledRadius(std::isfinite(r) ? r : kMinRadius);
    } else {
        glm::vec3 half = glm::abs(body.spec.size * scale) * 0.5f;
        if (!Finite(half)) half = glm::vec3(0.5f);
        half = glm::max(half, glm::vec3(kMinHalfExtent));
        const float minHalf = std::min({half.x, half.y, half.z});
        // The margin is part of the box's size; a thin box gets a thinner one.
        const float margin = std::min(CONVEX_DISTANCE_MARGIN, minHalf * 0.5f);
        // Bullet adds the margin around the implicit size, so it is subtracted to keep the outer
        // size exact. Size (2, 1, 0.001) gives half extents (1, 0.5, 0.0005); z is held at 0.005,
        // the margin becomes 0.0025, and the implicit size is (0.9975, 0.4975, 0.0025).
        body.shape->setMargin(margin);
        body.shape->setImplicitShapeDimensions(Bt(half) - btVector3(margin, margin, margin));
    }
    if (body.mode == BodyMode::Dynamic) {
        // Inertia depends on the shape's size, so a dynamic body needs it worked out again after
        // each resize.
        btVector3 inertia(0, 0, 0);
        body.shape->calculateLocalInertia(body.mass, inertia);
        body.object->setMassProps(body.mass, inertia);
        body.object->updateInertiaTensor();
    }
}

void PhysicsWorld::Place(Collider& collider, bool teleport) {
    ColliderBody& body = *collider.body_;
    const glm::mat4& m = body.synced;
    // The matrix carries the centre through scale, rotation and position; WriteBack undoes this
    // step.
    const glm::vec3 origin = glm::vec3(m * glm::vec4(body.spec.center, 1.f));
    const glm::quat q = collider.transform().rotation();
    // A transform gone wrong (a division by zero in game code) keeps the last good pose.
    if (!Finite(origin) || !std::isfinite(q.w) || !Finite(glm::vec3(q.x, q.y, q.z))) return;
    // Bullet takes w last, while glm's constructor in WriteBack takes it first.
    btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), Bt(origin));
    btRigidBody& object = *body.object;
    object.setWorldTransform(pose);
    // A kinematic body keeps its last pose there, so Bullet sees how fast it moved.
    if (teleport) object.setInterpolationWorldTransform(pose);
    // Bullet is told not to refresh all boxes itself, so a moved object must do it here or rays
    // and overlaps would look in its old place. During AddToBullet there is no handle yet, and
    // addRigidBody makes the box.
    if (body.inWorld && object.getBroadphaseHandle()) dynamics_->updateSingleAabb(&object);
}

void PhysicsWorld::Sync(Collider& collider) {
    ColliderBody& body = *collider.body_;
    if (Rigidbody* rb = body.body; rb && rb->main_ == &collider) {
        // Only the main collider watches the body's settings, so one change is handled once.
        // SetKinematic ends in AddToBullet, which reads transform, shape and trigger flag afresh,
        // so nothing is left to compare.
        if ((body.mode == BodyMode::Kinematic) != rb->isKinematic) {
            const bool kinematic = rb->isKinematic;
            rb->isKinematic = !kinematic;
            SetKinematic(*rb, kinematic);
            return;
        }
        // BodyMass is applied before comparing because body.mass holds the clamped value; a raw
        // mass of 0 would otherwise differ on every sync.
        if (rb->useGravity != body.useGravity || (body.mode == BodyMode::Dynamic && BodyMass(rb->mass) != body.mass)) {
            Reinsert(collider);
            return;
        }
    }
    // A trigger change needs just a flag, so the object stays in Bullet and keeps its velocity.
    if (collider.isTrigger != body.trigger) {
        body.trigger = collider.isTrigger;
        btRigidBody& object = *body.object;
        int flags = object.getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (body.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object.setCollisionFlags(flags);
    }
    const glm::mat4 m = collider.transform().localToWorldMatrix();
    const Collider::ShapeSpec spec = collider.shapeSpec();
    const bool moved = m != body.synced;
    const bool reshaped = !(spec == body.spec);
    // The usual way out for a collider at rest: nothing in Bullet is touched.
    if (!moved && !reshaped) return;
    body.synced = m;
    body.spec = spec;
    const glm::vec3 scale = moved ? ScaleOf(m) : body.scale;
    if (reshaped || scale != body.scale) {
        body.scale = scale;
        Resize(collider);
    }
    const bool kinematic = body.mode == BodyMode::Kinematic || body.mode == BodyMode::Follower;
    // Static and dynamic colliders jump to the new pose. Kinematic ones and followers keep their
    // previous interpolation pose, so Bullet can derive a speed that pushes what they meet.
    Place(collider, !kinematic);
}

void PhysicsWorld::SyncAll() {
    for (size_t i = 0; i < colliders_.size(); ++i) Sync(*colliders_[i]);
}

void PhysicsWorld::WriteBack(Collider& collider) {
    ColliderBody& body = *collider.body_;
    const btTransform& pose = body.object->getWorldTransform();
    const btQuaternion r = pose.getRotation();
    const glm::quat q(r.w(), r.x(), r.y(), r.z());
    Transform& t = collider.transform();
    // The body sits at the collider's centre; the transform is that far back from it.
    const glm::vec3 origin = Glm(pose.getOrigin()) - q * (body.spec.center * body.scale);
    t.setRotation(q);
    t.setPosition(origin);
    // Read back from the transform, not computed from the pose, so the next Sync compares equal
    // and does not take Bullet's own motion for a move made by code.
    body.synced = t.localToWorldMatrix();
}

// ---------------------------------------------------------------- stepping

void PhysicsWorld::AfterFixedUpdate() {
    World& world = world_ ? *world_ : World::Current();
    Step(static_cast<float>(world.time().fixedDeltaTime));
}

void PhysicsWorld::Step(float dt) {
    // Written this way round so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.f)) return;
    ++stepCount_;
    SyncAll();
    // No sub-steps: the world's fixed step is the simulation's step.
    dynamics_->stepSimulation(dt, 0, dt);
    // Followers are not written back: their transforms move with their parent, and the next
    // SyncAll passes that on to Bullet.
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->body_->mode == BodyMode::Dynamic) WriteBack(*colliders_[i]);
    CollectContacts();
    // Last, so handlers see final transforms and may change colliders without disturbing the loops
    // above.
    RaiseEntered();
}

void PhysicsWorld::CollectContacts() {
    nowTouching_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        Collider* a = ColliderOf(manifold->getBody0());
        Collider* b = ColliderOf(manifold->getBody1());
        if (!a || !b || a == b || (!a->isTrigger && !b->isTrigger)) continue;
        // Pairs are filtered when they form, so one formed before its layers were set to ignore
        // each other can still be listed here.
        if (!LayersCollide(a->gameObject()->layer, b->gameObject()->layer)) continue;
        bool touching = false;
        for (int p = 0; p < manifold->getNumContacts() && !touching; ++p)
            touching = manifold->getContactPoint(p).getDistance() <= kTouchDistance;
        if (!touching) continue;
        std::uint64_t ka = a->body_->serial, kb = b->body_->serial;
        // Ordering by serial makes (a, b) and (b, a) the same pair, so unique can drop repeats
        // when two colliders share several manifolds.
        if (kb < ka) {
            std::swap(a, b);
            std::swap(ka, kb);
        }
        nowTouching_.push_back(Pair{a, b, ka, kb});
    }
    std::sort(nowTouching_.begin(), nowTouching_.end());
    nowTouching_.erase(std::unique(nowTouching_.begin(), nowTouching_.end()), nowTouching_.end());
    entered_.clear();
    // Keeps pairs that touch now and did not after the last step: {(1,4)} before and {(1,4),
    // (2,3)} now leave {(2,3)}. Both lists must be sorted; touching_ is, being an earlier sorted
    // result from which ForgetContacts only erases.
    std::set_difference(nowTouching_.begin(), nowTouching_.end(), touching_.begin(), touching_.end(),
                        std::back_inserter(entered_));
    // Swapping keeps the storage of both lists for the next step.
    touching_.swap(nowTouching_);
}

void PhysicsWorld::RaiseEntered() {
    // Handlers may switch colliders off; ForgetContacts clears their entries here.
    for (size_t i = 0; i < entered_.size(); ++i) {
        if (!entered_[i].a || !entered_[i].b) continue;
        Collider& a = *entered_[i].a;
        Collider& b = *entered_[i].b;
        a.onTriggerEnter.Invoke(b);
        // The first handler may have disabled or destroyed either collider, so the entry is
        // checked again before the references are used.
        if (entered_[i].a && entered_[i].b) b.onTriggerEnter.Invoke(a);
    }
    entered_.clear();
}

void PhysicsWorld::ForgetContacts(Collider& collider) {
    // Dropping the pair here lets a collider that is enabled again while still touching raise a
    // new enter event.
    std::erase_if(touching_, [&](const Pair& p) { return p.a == &collider || p.b == &collider; });
    // Nulled and not erased, because RaiseEntered may be walking this list by index.
    for (Pair& p : entered_)
        if (p.a == &collider || p.b == &collider) p.a = p.b = nullptr;
}

// ---------------------------------------------------------------- queries

namespace {

struct LayerRayCallback final : btCollisionWorld::ClosestRayResultCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, std::uint32_t mask)
        : ClosestRayResultCallback(from, to), layerMask(mask) {}
    // Replaces Bullet's group test with the caller's layer mask. An object without a collider gets
    // layer -1 and is passed over.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Collider* c = ColliderOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        const int layer = c ? c->gameObject()->layer : -1;
        return layer >= 0 && layer <= 31 && ((layerMask >> layer) & 1u);
    }
    std::uint32_t layerMask;
};

struct TouchCallback final : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet may also report points a small gap apart; only those within the touch distance
        // count, as in CollectContacts.
        if (cp.getDistance() <= kTouchDistance) touched = true;
        return 0;
    }
    bool touched = false;
};

// Gathers objects whose boxes meet the query box; the exact test waits until they are sorted.
struct LeafCollector final : btDbvt::ICollide {
    explicit LeafCollector(std::vector<btCollisionObject*>& o) : out(o) {}
    void Process(const btDbvtNode* leaf) override {
        auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
        out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
    }
    std::vector<btCollisionObject*>& out;
};

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit* hit) {
    // The direction may have any length but zero, since it is normalized below.
    if (!Finite(ray.origin) || !Finite(ray.direction) || glm::length(ray.direction) <= 0.f) return false;
    if (!(maxDistance > 0.f)) return false;
    // An infinite maxDistance is accepted and becomes 1e6.
    const float length = std::min(maxDistance, kMaxRayLength);
    SyncAll();
    const glm::vec3 dir = glm::normalize(ray.direction);
    const btVector3 from = Bt(ray.origin), to = Bt(ray.origin + dir * length);
    LayerRayCallback callback(from, to, layerMask);
    dynamics_->rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    if (hit) {
        hit->collider = ColliderOf(callback.m_collisionObject);
        hit->point = Glm(callback.m_hitPointWorld);
        const glm::vec3 n = Glm(callback.m_hitNormalWorld);
        hit->normal = glm::length(n) > 0.f ? glm::normalize(n) : n;
        // The fraction runs along the clamped ray: a hit at 0.25 of a length of 10 is at distance
        // 2.5.
        hit->distance = callback.m_closestHitFraction * length;
    }
    return true;
}

int PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, std::vector<Collider*>* out) {
    // Cleared before the checks, so bad input gives an empty list and not the results of an
    // earlier call.
    if (out) out->clear();
    if (!Finite(center) || !(radius >= 0.f) || !std::isfinite(radius)) return 0;
    SyncAll();
    // Radius 0 is valid and tests a sphere of radius 0.001.
    querySphere_->setUnscaledRadius(std::max(radius, kMinRadius));
    queryObject_->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(center)));
    const btDbvtVolume volume = btDbvtVolume::FromCR(Bt(center), std::max(radius, kMinRadius));
    candidates_.clear();
    LeafCollector collector(candidates_);
    // The broadphase keeps moving and settled objects in separate trees, so both are searched.
    for (btDbvt& tree : broadphase_->m_sets)
        if (tree.m_root) tree.collideTVNoStackAlloc(tree.m_root, volume, queryStack_->nodes, collector);
    // The tree's order changes with every insert; the colliders' age does not.
    std::sort(candidates_.begin(), candidates_.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return ColliderOf(a)->body_->serial < ColliderOf(b)->body_->serial;
    });
    int found = 0;
    for (btCollisionObject* object : candidates_) {
        Collider* c = ColliderOf(object);
        if (!c || !InMask(*c, layerMask)) continue;
        TouchCallback touch;
        // The query object is never added to the world, so it cannot be among its own candidates;
        // this tests it directly against each one's real shape.
        dynamics_->contactPairTest(queryObject_.get(), object, touch);
        if (!touch.touched) continue;
        ++found;
        // Without a list the caller only asks whether something touches, so the first hit ends the
        // search with 1.
        if (!out) return found;
        out->push_back(c);
    }
    return found;
}

}  // namespace eng
