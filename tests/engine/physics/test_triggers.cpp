#include <string>
#include <vector>

#include "PhysicsFixture.h"

using namespace eng;
using namespace physics_test;

namespace {

// A kinematic ball moved by code along x through a trigger box at x = 5; every trigger contact
// is written down as "receiver<-other".
class TriggersTest : public PhysicsFixture {
protected:
    TriggersTest() {
        ball = Sphere("ball", {0.f, 0.f, 0.f});
        ballBody = Body(ball, true);
        gate = Box("gate", {5.f, 0.f, 0.f});
        gate->isTrigger = true;
        Listen(ball);
        Listen(gate);
    }
    void Listen(Collider* c) {
        c->onTriggerEnter += [this, c](Collider& other) {
            log.push_back(c->gameObject()->name() + "<-" + other.gameObject()->name());
        };
    }
    void MoveBallTo(float x, int steps = 1) {
        ball->transform().setPosition({x, 0.f, 0.f});
        Step(steps);
    }
    SphereCollider* ball;
    Rigidbody* ballBody;
    BoxCollider* gate;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(TriggersTest, EnterIsRaisedOnceOnBothSidesAndAgainAfterLeaving) {
    MoveBallTo(3.f, 5);
    EXPECT_TRUE(log.empty());
    MoveBallTo(4.2f);  // the ball's edge at 4.7 is inside the gate's face at 4.5
    EXPECT_EQ(log, (Log{"ball<-gate", "gate<-ball"}));
    MoveBallTo(5.f, 10);
    MoveBallTo(5.5f, 10);
    EXPECT_EQ(log.size(), 2u);
    MoveBallTo(7.f, 3);  // out
    MoveBallTo(5.f);     // and in again
    EXPECT_EQ(log, (Log{"ball<-gate", "gate<-ball", "ball<-gate", "gate<-ball"}));
}

TEST_F(TriggersTest, ContactsAreNotRaisedForTouchesWithoutATriggerOrBody) {
    gate->isTrigger = false;
    MoveBallTo(5.f, 3);
    EXPECT_TRUE(log.empty());  // a plain touch is no trigger contact
    gate->isTrigger = true;
    Step();
    EXPECT_EQ(log.size(), 2u);

    // Two static colliders never meet, trigger or not.
    BoxCollider* wall = Box("wall", {20.f, 0.f, 0.f});
    Listen(wall);
    gate->transform().setPosition({20.f, 0.f, 0.f});
    Step(3);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggersTest, AStaticTriggerMovedByCodeOntoTheBallEnters) {
    gate->transform().setPosition({0.5f, 0.f, 0.f});
    Step();
    EXPECT_EQ(log, (Log{"ball<-gate", "gate<-ball"}));
}

// A falling dynamic body passes through a trigger, and is stopped by a plain floor below it.
TEST_F(TriggersTest, DynamicBodyFallsThroughATriggerOntoTheFloor) {
    BoxCollider* zone = Box("zone", {0.f, 5.f, 10.f}, {4.f, 1.f, 4.f});
    zone->isTrigger = true;
    Listen(zone);
    Box("floor", {0.f, -0.5f, 10.f}, {20.f, 1.f, 20.f});
    SphereCollider* rock = Sphere("rock", {0.f, 8.f, 10.f});
    Body(rock);
    Step(150);
    EXPECT_EQ(log, (Log{"zone<-rock"}));
    EXPECT_NEAR(rock->transform().position().y, 0.5f, 0.05f);
}

TEST_F(TriggersTest, HandlersTellContactsApartByLayerAndTag) {
    struct Case {
        const char* name;
        int layer;
        const char* tag;
        bool counted;
    };
    const Case cases[] = {
        {"the right layer and tag", 8, "Finish", true},
        {"another tag", 8, "Moving", false},
        {"another layer", 2, "Finish", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.time().fixedDeltaTime = kStep;
        SphereCollider* probe = Sphere("probe", {0.f, 0.f, 0.f});
        Body(probe, true);
        BoxCollider* line = Box("line", {0.f, 0.f, 0.f}, glm::vec3(1.f), c.layer);
        line->isTrigger = true;
        line->gameObject()->tag = c.tag;
        int counted = 0;
        probe->onTriggerEnter += [&](Collider& other) {
            if (other.gameObject()->layer == 8 && other.gameObject()->tag == "Finish") ++counted;
        };
        w.Tick(kStep);
        EXPECT_EQ(counted, c.counted ? 1 : 0);
    }
}

TEST_F(TriggersTest, IgnoredLayersRaiseNoContacts) {
    ball->gameObject()->layer = 4;
    gate->gameObject()->layer = 9;
    Physics::IgnoreLayerCollision(9, 4);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(4, 9));
    MoveBallTo(5.f, 3);
    EXPECT_TRUE(log.empty());
    MoveBallTo(10.f);
    Physics::IgnoreLayerCollision(4, 9, false);
    MoveBallTo(5.f);
    EXPECT_EQ(log.size(), 2u);
}

// A handler that switches the other side off: that side hears nothing, and nothing dangles.
TEST_F(TriggersTest, HandlerMaySwitchTheOtherColliderOff) {
    log.clear();
    gate->onTriggerEnter.Clear();
    ball->onTriggerEnter.Clear();
    ball->onTriggerEnter += [&](Collider& other) {
        log.push_back("ball");
        other.gameObject()->SetActive(false);
    };
    gate->onTriggerEnter += [&](Collider&) { log.push_back("gate"); };
    MoveBallTo(5.f);
    EXPECT_EQ(log, (Log{"ball"}));
    EXPECT_EQ(physics().colliderCount(), 1u);
    gate->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(log, (Log{"ball", "ball"}));  // back in, a new contact
}

TEST_F(TriggersTest, DestroyedTriggerIsForgotten) {
    MoveBallTo(5.f);
    ASSERT_EQ(log.size(), 2u);
    Object::Destroy(gate->gameObject());
    Step(2);
    BoxCollider* next = Box("next", {5.f, 0.f, 0.f});
    next->isTrigger = true;
    Listen(next);
    Step();
    EXPECT_EQ(log.back(), "next<-ball");
    EXPECT_EQ(log.size(), 4u);
}

// Turning the body dynamic and back keeps a contact that never ended.
TEST_F(TriggersTest, KinematicToggleKeepsAnOngoingContact) {
    MoveBallTo(5.f);
    ASSERT_EQ(log.size(), 2u);
    ballBody->useGravity = false;
    ballBody->SetKinematic(false);
    Step(3);
    ballBody->SetKinematic(true);
    Step(3);
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
