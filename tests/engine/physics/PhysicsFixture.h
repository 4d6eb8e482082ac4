/*
 * Tests build static shapes with Box and Sphere, pass a collider to Body when it should move, and
 * advance time with Step. Each test gets its own fixture object, so bodies, gravity and settings
 * do not carry over. Ticking by another length than `kStep` breaks the match of ticks and steps.
 */
#pragma once
// A fresh world whose every Tick is one physics step of `kStep`, and small builders of
// colliders and bodies.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Core.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

constexpr float kStep = 0.02f;

class PhysicsFixture : public ::testing::Test {
protected:
    // The fixed step must equal the time Step passes to Tick; at half of it, one tick would run
    // two physics steps.
    PhysicsFixture() { world.time().fixedDeltaTime = kStep; }

    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.Tick(kStep);
    }
    eng::PhysicsWorld& physics() { return eng::PhysicsWorld::Of(world); }

    eng::BoxCollider* Box(const std::string& name, glm::vec3 position, glm::vec3 size = glm::vec3(1.f), int layer = 0) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->layer = layer;
        go->transform().setPosition(position);
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->size = size;
        return box;
    }
    eng::SphereCollider* Sphere(const std::string& name, glm::vec3 position, float radius = 0.5f, int layer = 0) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->layer = layer;
        go->transform().setPosition(position);
        auto* sphere = go->AddComponent<eng::SphereCollider>();
        sphere->radius = radius;
        return sphere;
    }
    eng::Rigidbody* Body(eng::Collider* collider, bool kinematic = false) {
        // The body joins the collider's own object, so the collider must exist first.
        auto* rb = collider->gameObject()->AddComponent<eng::Rigidbody>();
        rb->SetKinematic(kinematic);
        return rb;
    }

    eng::World world;
};

}  // namespace physics_test
