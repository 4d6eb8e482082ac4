// The contact marker: a trigger contact fires the marker's stage triggers only with an object
// whose marker carries one of the ids it listens for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/modes/skystep/ball/ColliderDetector.h"
#include "game/music/events/DoTrigger.h"

namespace bb {
namespace {

// Puts two trigger spheres into a physics world, first apart and then overlapping, and counts how
// often the ball's detector fires. Marker() builds both objects inactive, so ids, the listening
// list and the counting trigger are all in place before SetActive(true) lets them take part. Only
// the ball has a body and a trigger to fire; the gate contributes nothing but its id.
class CountingTrigger : public DoTrigger {
public:
    int fired = 0;
    void Trigger() override { ++fired; }
};

// One run of the test; fired is the total expected after the spheres have met.
struct ContactCase {
    const char* name;
    std::string otherId;
    std::vector<std::string> listensFor;
    int fired;
};

class SkyStepContactTest : public ::testing::TestWithParam<ContactCase> {
protected:
    eng::GameObject* Marker(const char* name, glm::vec3 at, std::string id, bool body) {
        eng::GameObject* o = eng::GameObject::Create(name);
        o->SetActive(false);
        o->transform().setPosition(at);
        auto* shape = o->AddComponent<eng::SphereCollider>();
        shape->isTrigger = true;
        // A kinematic body takes part in contacts but is not pulled by gravity, so the ball stays
        // where the test puts it.
        if (body) o->AddComponent<eng::Rigidbody>()->SetKinematic(true);
        o->AddComponent<ColliderDetector>()->myID = std::move(id);
        return o;
    }
    eng::World world;
};

TEST_P(SkyStepContactTest, FiresItsTriggersOnlyForTheIdsItListensFor) {
    const ContactCase& c = GetParam();
    eng::GameObject* ball = Marker("Ball", {0.f, 0.f, 0.f}, "ball", true);
    eng::GameObject* gate = Marker("Gate", {0.f, 0.f, 5.f}, c.otherId, false);
    auto* detector = ball->GetComponent<ColliderDetector>();
    detector->otherIDs = c.listensFor;
    auto* trigger = ball->AddComponent<CountingTrigger>();
    detector->triggers.emplace_back(trigger);
    ball->SetActive(true);
    gate->SetActive(true);
    world.RunFrames(3);
    EXPECT_EQ(trigger->fired, 0) << "apart";
    // The centres are now 0.2 apart instead of 5, so the spheres overlap.
    ball->transform().setPosition({0.f, 0.f, 4.8f});
    world.RunFrames(3);
    // The contact lasts over several frames, yet a listed id gives exactly 1: the trigger fires on
    // entering, not for each frame of touching.
    EXPECT_EQ(trigger->fired, c.fired);
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Ids, SkyStepContactTest,
                         ::testing::Values(ContactCase{"listed", "gate", {"wall", "gate"}, 1},
                                           ContactCase{"not_listed", "gate", {"wall"}, 0},
                                           ContactCase{"nothing_listened_for", "gate", {}, 0}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb
