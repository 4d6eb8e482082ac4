#include <cmath>

#include "PhysicsFixture.h"

using namespace eng;
using namespace physics_test;

namespace {

using BodiesTest = PhysicsFixture;

// A free fall against y0 + g t^2 / 2: the velocity is exact, the height within the step's own
// error (g t dt / 2), which halves with the step.
TEST_F(BodiesTest, FallingBodyFollowsTheClosedForm) {
    struct Case {
        float dt;
        int steps;
    };
    const Case cases[] = {{0.02f, 25}, {0.02f, 50}, {0.01f, 100}, {0.005f, 200}};
    for (const Case& c : cases) {
        World w;
        w.time().fixedDeltaTime = c.dt;
        SphereCollider* ball = nullptr;
        {
            GameObject* go = GameObject::Create("ball");
            go->transform().setPosition({3.f, 100.f, -2.f});
            ball = go->AddComponent<SphereCollider>();
            go->AddComponent<Rigidbody>();
        }
        for (int i = 0; i < c.steps; ++i) w.Tick(c.dt);
        const float t = c.dt * static_cast<float>(c.steps);
        const float g = -9.81f;
        const glm::vec3 p = ball->transform().position();
        const glm::vec3 v = ball->attachedRigidbody()->velocity();
        SCOPED_TRACE(testing::Message() << "dt " << c.dt << " steps " << c.steps);
        EXPECT_NEAR(v.y, g * t, 1e-3f);
        EXPECT_NEAR(v.x, 0.f, 1e-6f);
        EXPECT_NEAR(p.y, 100.f + 0.5f * g * t * t, 0.5f * std::fabs(g) * t * c.dt + 1e-3f);
        EXPECT_LT(p.y, 100.f + 0.5f * g * t * t + 1e-4f);  // the explicit step falls ahead of it, not behind
        EXPECT_FLOAT_EQ(p.x, 3.f);
        EXPECT_FLOAT_EQ(p.z, -2.f);
    }
}

TEST_F(BodiesTest, GravityIsTheWorldsAndABodyMayIgnoreIt) {
    Physics::SetGravity({0.f, 0.f, 4.f});
    EXPECT_EQ(Physics::gravity(), glm::vec3(0.f, 0.f, 4.f));
    Rigidbody* falling = Body(Sphere("falling", {0.f, 0.f, 0.f}));
    Rigidbody* floating = Body(Sphere("floating", {10.f, 0.f, 0.f}));
    floating->useGravity = false;
    Step(50);
    EXPECT_NEAR(falling->velocity().z, 4.f, 1e-3f);
    EXPECT_NEAR(falling->velocity().y, 0.f, 1e-6f);
    EXPECT_EQ(floating->velocity(), glm::vec3(0.f));
    EXPECT_EQ(floating->transform().position(), glm::vec3(10.f, 0.f, 0.f));

    // Gravity may come back to a body that ignored it.
    floating->useGravity = true;
    Step(25);
    EXPECT_NEAR(floating->velocity().z, 2.f, 1e-3f);
}

TEST_F(BodiesTest, DynamicBodyComesToRestOnAStaticBox) {
    Box("floor", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
    Rigidbody* ball = Body(Sphere("ball", {0.f, 3.f, 0.f}));
    Step(200);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(ball->velocity().y, 0.f, 0.05f);
}

TEST_F(BodiesTest, KinematicBodyFollowsItsTransformAndTurnsDynamicWithItsVelocity) {
    Rigidbody* rb = Body(Sphere("ball", {0.f, 10.f, 0.f}), true);
    Step(20);
    EXPECT_EQ(rb->transform().position(), glm::vec3(0.f, 10.f, 0.f));  // no gravity on it
    rb->transform().setPosition({1.f, 5.f, 0.f});
    Step();
    EXPECT_EQ(rb->transform().position(), glm::vec3(1.f, 5.f, 0.f));

    // Either order of the two calls gives the same flight.
    rb->SetVelocity({0.f, 0.f, 6.f});
    EXPECT_EQ(rb->velocity(), glm::vec3(0.f, 0.f, 6.f));
    EXPECT_EQ(rb->transform().position(), glm::vec3(1.f, 5.f, 0.f));
    rb->SetKinematic(false);
    Step(10);
    const glm::vec3 p = rb->transform().position();
    EXPECT_NEAR(p.z, 6.f * 10 * kStep, 1e-4f);
    EXPECT_LT(p.y, 5.f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 10 * kStep, 1e-3f);

    // Back to kinematic: it stops where it is and stays.
    rb->SetKinematic(true);
    EXPECT_EQ(rb->velocity(), glm::vec3(0.f));
    Step(10);
    EXPECT_EQ(rb->transform().position(), p);

    // Set through the field, as scene set-up does.
    rb->isKinematic = false;
    rb->SetVelocity({2.f, 0.f, 0.f});
    Step(5);
    EXPECT_NEAR(rb->transform().position().x, p.x + 2.f * 5 * kStep, 1e-4f);
}

TEST_F(BodiesTest, VelocitySetInFixedUpdateMovesTheBodyInThatSameStep) {
    struct Pusher : Component {
        Rigidbody* rb = nullptr;
        void FixedUpdate() override { rb->SetVelocity({5.f, 0.f, 0.f}); }
    };
    Rigidbody* rb = Body(Sphere("ball", {0.f, 0.f, 0.f}));
    rb->useGravity = false;
    rb->gameObject()->AddComponent<Pusher>()->rb = rb;
    Step();  // the pusher starts in this frame's fixed step, before the physics step
    EXPECT_NEAR(rb->transform().position().x, 5.f * kStep, 1e-5f);
}

TEST_F(BodiesTest, DynamicBodyMovedByCodeFliesOnFromThere) {
    Rigidbody* rb = Body(Sphere("ball", {0.f, 0.f, 0.f}));
    rb->useGravity = false;
    rb->SetVelocity({1.f, 0.f, 0.f});
    Step(10);
    rb->transform().setPosition({0.f, 7.f, 0.f});
    Step(10);
    EXPECT_NEAR(rb->transform().position().x, 10 * kStep, 1e-4f);
    EXPECT_NEAR(rb->transform().position().y, 7.f, 1e-5f);
    EXPECT_NEAR(rb->velocity().x, 1.f, 1e-5f);
}

// The body's pose is the collider's centre's; the transform carries it back to the object.
TEST_F(BodiesTest, OffsetColliderWritesTheObjectsPoseBack) {
    SphereCollider* sphere = Sphere("ball", {0.f, 10.f, 0.f});
    sphere->center = {0.f, 1.f, 0.f};
    sphere->transform().setLocalScale(glm::vec3(2.f));
    Rigidbody* rb = Body(sphere);
    rb->useGravity = false;
    rb->SetVelocity({0.f, 0.f, 1.f});
    Step(10);
    EXPECT_NEAR(sphere->transform().position().y, 10.f, 1e-4f);
    EXPECT_NEAR(sphere->transform().position().z, 10 * kStep, 1e-4f);
    // A ray from above meets the sphere's top at 10 + 1 * 2 + 0.5 * 2.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0.f, 50.f, 10 * kStep}, {0.f, -1.f, 0.f}}, 100.f, kAllLayers, &hit));
    EXPECT_NEAR(hit.point.y, 13.f, 0.01f);
}

// A body moves through the first collider on its object; another one there follows it.
TEST_F(BodiesTest, SecondColliderOfABodyFollowsIt) {
    SphereCollider* first = Sphere("ball", {0.f, 10.f, 0.f});
    auto* second = first->gameObject()->AddComponent<BoxCollider>();
    second->center = {5.f, 0.f, 0.f};
    Rigidbody* rb = Body(first);
    EXPECT_EQ(rb->mainCollider(), first);
    EXPECT_EQ(second->attachedRigidbody(), rb);
    Step(30);
    const float y = first->transform().position().y;
    EXPECT_LT(y, 9.f);  // the two shapes of one body do not hold each other up
    Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{5.f, 50.f, 0.f}, {0.f, -1.f, 0.f}}, 100.f, kAllLayers, &hit));
    EXPECT_EQ(hit.collider, second);
    EXPECT_NEAR(hit.point.y, first->transform().position().y + 0.5f, 0.01f);

    // Without the first, the body moves through the second.
    first->setEnabled(false);
    EXPECT_EQ(rb->mainCollider(), second);
    const float before = second->transform().position().y;
    Step(5);
    EXPECT_LT(second->transform().position().y, before);
}

TEST_F(BodiesTest, RemovedBodyLeavesAStaticColliderAndKeepsItsVelocity) {
    SphereCollider* sphere = Sphere("ball", {0.f, 0.f, 0.f});
    Rigidbody* rb = Body(sphere);
    rb->useGravity = false;
    rb->SetVelocity({3.f, 0.f, 0.f});
    Step(5);
    rb->setEnabled(false);
    EXPECT_EQ(sphere->attachedRigidbody(), nullptr);
    const glm::vec3 at = sphere->transform().position();
    Step(5);
    EXPECT_EQ(sphere->transform().position(), at);
    rb->setEnabled(true);
    EXPECT_NEAR(rb->velocity().x, 3.f, 1e-5f);
    Step(5);
    EXPECT_NEAR(sphere->transform().position().x, at.x + 3.f * 5 * kStep, 1e-4f);
}

// The world's fixed steps from the frame clock: one physics step for each.
TEST(PhysicsSteps, StepCountFollowsTheFrameTimes) {
    struct Case {
        const char* name;
        double fixedDelta;
        double frame;
        int frames;
        double timeScale;
        long long steps;
    };
    const Case cases[] = {
        {"60 Hz frames, 50 Hz steps", 0.02, 1.0 / 60, 60, 1.0, 50},
        {"one step a frame", 0.02, 0.02, 17, 1.0, 17},
        {"frames longer than a step", 0.02, 0.05, 4, 1.0, 10},
        {"a long frame is capped", 0.02, 1.0, 1, 1.0, 16},
        {"slow motion", 0.02, 0.02, 20, 0.5, 10},
        {"paused", 0.02, 0.02, 20, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.time().fixedDeltaTime = c.fixedDelta;
        w.time().timeScale = c.timeScale;
        PhysicsWorld& physics = PhysicsWorld::Of(w);
        for (int i = 0; i < c.frames; ++i) w.Tick(c.frame);
        EXPECT_EQ(physics.stepCount(), c.steps);
    }
}

}  // namespace
