/*
 * Checks what rays and sphere queries report about colliders: which layers they see, where they
 * hit, and what they do with bad input. Most tests share the fixture's column of three boxes and
 * change a transform, size or layer directly, then query with no physics step between, so the
 * queries themselves must pick up the change. The last tests take colliders out of a world, by
 * switching them off, destroying them or unloading their scene, and compare the collider and
 * Bullet object counts with what the queries still find.
 */
#include <algorithm>
#include <limits>
#include <vector>

#include "PhysicsFixture.h"

using namespace eng;
using namespace physics_test;

namespace {

// Three boxes in a row along -y under a ray from above, on layers 0, 3 and 31; a sphere query
// around each finds it by the same masks.
class QueriesTest : public PhysicsFixture {
protected:
    // The boxes are one unit wide, so their faces lie 0.5 from the centres: top spans y 5.5 to
    // 6.5, middle 2.5 to 3.5 and bottom -0.5 to 0.5. The expected distances in the tests follow
    // from these numbers.
    QueriesTest() {
        top = Box("top", {0.f, 6.f, 0.f}, glm::vec3(1.f), 0);
        middle = Box("middle", {0.f, 3.f, 0.f}, glm::vec3(1.f), 3);
        bottom = Box("bottom", {0.f, 0.f, 0.f}, glm::vec3(1.f), 31);
    }
    // Casts from y = 20 straight down the column and returns the nearest collider in the mask, or
    // null. The caller's hit is written on success alone, so after a miss it keeps its old
    // contents.
    Collider* RayDown(std::uint32_t mask, RaycastHit* hit = nullptr) {
        RaycastHit h;
        if (!Physics::Raycast({{0.f, 20.f, 0.f}, {0.f, -1.f, 0.f}}, 100.f, mask, &h)) return nullptr;
        if (hit) *hit = h;
        return h.collider;
    }
    BoxCollider* top;
    BoxCollider* middle;
    BoxCollider* bottom;
    std::vector<Collider*> found;
};

TEST_F(QueriesTest, RayAndSphereTakeOnlyTheLayersInTheMask) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        const char* ray;  // the nearest hit, or "" for none
        bool topSphere, middleSphere, bottomSphere;
    };
    // The shifts use an unsigned 1 because layer 31 sits in the top bit of the 32-bit mask.
    const Case cases[] = {
        {"all layers", kAllLayers, "top", true, true, true},
        {"layer 0", 1u << 0, "top", true, false, false},
        {"layer 3", 1u << 3, "middle", false, true, false},
        {"layer 31", 1u << 31, "bottom", false, false, true},
        {"layers 3 and 31", (1u << 3) | (1u << 31), "middle", false, true, true},
        {"another layer", 1u << 5, "", false, false, false},
        {"no layer", 0u, "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Collider* hit = RayDown(c.mask);
        EXPECT_EQ(hit ? hit->gameObject()->name() : "", c.ray);
        EXPECT_EQ(Physics::CheckSphere({0.f, 6.f, 0.f}, 0.2f, c.mask), c.topSphere);
        EXPECT_EQ(Physics::CheckSphere({0.f, 3.f, 0.f}, 0.2f, c.mask), c.middleSphere);
        EXPECT_EQ(Physics::CheckSphere({0.f, 0.f, 0.f}, 0.2f, c.mask), c.bottomSphere);
        // A radius of 10 around the middle box reaches all three, so the count depends on the mask
        // and not on distance.
        const int n = Physics::OverlapSphere({0.f, 3.f, 0.f}, 10.f, c.mask, found);
        EXPECT_EQ(n, static_cast<int>(found.size()));
        EXPECT_EQ(n, int{c.topSphere} + int{c.middleSphere} + int{c.bottomSphere});
    }
}

TEST_F(QueriesTest, RayHitTellsPointNormalAndDistance) {
    RaycastHit hit;
    ASSERT_EQ(RayDown(kAllLayers, &hit), top);
    // The ray starts at y = 20 and meets the top face at 6 + 0.5 = 6.5, a distance of 13.5.
    EXPECT_NEAR(hit.point.y, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.distance, 13.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);

    // Sideways into the middle box's face, with a direction that is not of unit length.
    ASSERT_TRUE(Physics::Raycast({{-10.f, 3.f, 0.f}, {4.f, 0.f, 0.f}}, 100.f, kAllLayers, &hit));
    EXPECT_EQ(hit.collider, middle);
    EXPECT_NEAR(hit.point.x, -0.5f, 1e-3f);
    // Distance is in world units whatever the length of the direction: from x = -10 to the face at
    // -0.5 is 9.5, not 9.5 / 4.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.f, 1e-3f);
}

TEST_F(QueriesTest, RayStopsAtItsLengthAndRefusesBadInput) {
    // The top face is 13.5 away, so a length of 13 falls short and 14 reaches it.
    EXPECT_FALSE(Physics::Raycast({{0.f, 20.f, 0.f}, {0.f, -1.f, 0.f}}, 13.f, kAllLayers));
    EXPECT_TRUE(Physics::Raycast({{0.f, 20.f, 0.f}, {0.f, -1.f, 0.f}}, 14.f, kAllLayers));
    EXPECT_FALSE(Physics::Raycast({{0.f, 20.f, 0.f}, {0.f, 1.f, 0.f}}, 100.f, kAllLayers));
    // A zero direction, a negative length and a negative radius are answered with a plain miss.
    EXPECT_FALSE(Physics::Raycast({{0.f, 20.f, 0.f}, {0.f, 0.f, 0.f}}, 100.f, kAllLayers));
    EXPECT_FALSE(Physics::Raycast({{0.f, 20.f, 0.f}, {0.f, -1.f, 0.f}}, -5.f, kAllLayers));
    EXPECT_FALSE(Physics::CheckSphere({0.f, 6.f, 0.f}, -1.f, kAllLayers));
    EXPECT_EQ(Physics::OverlapSphere({0.f, 6.f, 0.f}, -1.f, kAllLayers, found), 0);
    // A huge but finite length is still valid and must not spoil the arithmetic of the hit.
    EXPECT_TRUE(Physics::Raycast({{0.f, 20.f, 0.f}, {0.f, -1.f, 0.f}}, 1e30f, kAllLayers));
}

// A transform gone wrong leaves its collider where it last was good; the rest still works.
TEST_F(QueriesTest, BrokenTransformKeepsTheLastGoodPlace) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The NaN position is not passed on to the collider, so both queries below still find the box
    // at y = 6.
    top->transform().setPosition({nan, 6.f, 0.f});
    EXPECT_TRUE(Physics::CheckSphere({0.f, 6.f, 0.f}, 0.1f, 1u << 0));
    EXPECT_EQ(RayDown(kAllLayers), top);
    // NaN in the query's own centre is a miss, even with every layer in the mask.
    EXPECT_FALSE(Physics::CheckSphere({nan, 6.f, 0.f}, 0.1f, kAllLayers));
    // The collider is not stuck after a bad value: the next finite position moves it again.
    top->transform().setPosition({0.f, 9.f, 0.f});
    EXPECT_TRUE(Physics::CheckSphere({0.f, 9.f, 0.f}, 0.1f, 1u << 0));

    // Gravity follows the same rule: a vector with NaN in it is refused and the earlier value
    // stays.
    Physics::SetGravity({0.f, nan, 0.f});
    EXPECT_EQ(Physics::gravity(), glm::vec3(0.f, -9.81f, 0.f));
}

// A sphere touching a box's face counts; one just short of it does not.
TEST_F(QueriesTest, SphereTouchesAtTheSurface) {
    struct Case {
        float y;  // above the top box's centre (its face at 0.5)
        float radius;
        bool touches;
    };
    // The face is 0.5 above the centre. From y 1.0 the gap is 0.5, so radius 0.49 misses and 0.51
    // touches; y 0.0 is inside the box, which counts; from y 0.6 the gap is 0.1, more than the
    // radius of 0.05.
    const Case cases[] = {{1.0f, 0.49f, false}, {1.0f, 0.51f, true}, {0.0f, 0.01f, true}, {0.6f, 0.05f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " radius " << c.radius);
        EXPECT_EQ(Physics::CheckSphere({0.f, 6.f + c.y, 0.f}, c.radius, 1u << 0), c.touches);
    }
}

TEST_F(QueriesTest, OverlapSphereListsEachColliderOnceInAgeOrder) {
    found.push_back(nullptr);  // a reused list is cleared first
    // A sphere of radius 3 at y = 3 spans 0 to 6 and so reaches into the outer boxes. The expected
    // order is the order in which the fixture made them.
    ASSERT_EQ(Physics::OverlapSphere({0.f, 3.f, 0.f}, 3.f, kAllLayers, found), 3);
    EXPECT_EQ(found, (std::vector<Collider*>{top, middle, bottom}));
}

// Colliders moved, turned and scaled by code are found at their new place before any step.
TEST_F(QueriesTest, CollidersMovedByCodeAreFoundAtTheirNewPlace) {
    top->transform().setPosition({10.f, 6.f, 0.f});
    EXPECT_EQ(RayDown(1u << 0), nullptr);
    EXPECT_TRUE(Physics::CheckSphere({10.f, 6.f, 0.f}, 0.1f, 1u << 0));

    // A parent moved carries its child's collider.
    GameObject* parent = GameObject::Create("parent");
    middle->transform().SetParent(&parent->transform());
    parent->transform().setPosition({0.f, 0.f, 20.f});
    EXPECT_EQ(RayDown(1u << 3), nullptr);
    EXPECT_TRUE(Physics::CheckSphere({0.f, 3.f, 20.f}, 0.1f, 1u << 3));

    // A long thin box turned a quarter round y reaches along z instead of x.
    bottom->size = {9.f, 1.f, 1.f};
    // With a length of 9 the box reaches 4.5 along x, so a probe at 4 is inside it until the turn.
    EXPECT_TRUE(Physics::CheckSphere({4.f, 0.f, 0.f}, 0.1f, 1u << 31));
    bottom->transform().setEulerAngles({0.f, 90.f, 0.f});
    EXPECT_FALSE(Physics::CheckSphere({4.f, 0.f, 0.f}, 0.1f, 1u << 31));
    EXPECT_TRUE(Physics::CheckSphere({0.f, 0.f, 4.f}, 0.1f, 1u << 31));

    // Scaled: twice the size reaches twice as far.
    bottom->transform().setLocalScale({2.f, 1.f, 1.f});
    // The scale applies along the box's own x axis, which now points along world z: 9 * 2 / 2 = 9,
    // so z = 8 is inside and the ray from z = 20 meets the face at 9.
    EXPECT_TRUE(Physics::CheckSphere({0.f, 0.f, 8.f}, 0.1f, 1u << 31));
    EXPECT_FALSE(Physics::CheckSphere({-8.f, 0.f, 0.f}, 0.1f, 1u << 31));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({{0.f, 0.f, 20.f}, {0.f, 0.f, -1.f}}, 100.f, 1u << 31, &hit));
    EXPECT_NEAR(hit.point.z, 9.f, 1e-3f);
}

TEST_F(QueriesTest, SphereColliderScalesByItsLargestAxis) {
    SphereCollider* ball = Sphere("ball", {0.f, 0.f, 30.f}, 0.5f, 7);
    // A sphere cannot be stretched, so the largest scale counts in all directions: 0.5 * 3 = 1.5.
    // The queries of radius 0 test single points, with 1.4 inside and 1.6 outside. Changing the
    // radius to 1 below makes it 3, which takes in 2.9.
    ball->transform().setLocalScale({1.f, 3.f, 1.f});
    EXPECT_TRUE(Physics::CheckSphere({1.4f, 0.f, 30.f}, 0.f, 1u << 7));
    EXPECT_FALSE(Physics::CheckSphere({1.6f, 0.f, 30.f}, 0.f, 1u << 7));
    ball->radius = 1.f;
    EXPECT_TRUE(Physics::CheckSphere({2.9f, 0.f, 30.f}, 0.f, 1u << 7));
}

TEST_F(QueriesTest, LayerChangedByCodeIsSeenAtOnce) {
    top->gameObject()->layer = 3;
    EXPECT_EQ(RayDown(1u << 0), nullptr);
    EXPECT_EQ(RayDown(1u << 3), top);
}

// Whatever leaves the scene leaves the queries: nothing is left in Bullet behind it.
TEST_F(QueriesTest, GoneCollidersAreNoLongerHit) {
    struct Case {
        const char* name;
        // Plain function pointers suffice because the lambdas in the table capture nothing.
        void (*remove)(BoxCollider*);
        void (*restore)(BoxCollider*);  // null when it cannot come back
    };
    const Case cases[] = {
        {"disabled", [](BoxCollider* b) { b->setEnabled(false); }, [](BoxCollider* b) { b->setEnabled(true); }},
        {"deactivated", [](BoxCollider* b) { b->gameObject()->SetActive(false); },
         [](BoxCollider* b) { b->gameObject()->SetActive(true); }},
        {"parent deactivated",
         [](BoxCollider* b) {
             GameObject* parent = GameObject::Create("holder");
             b->transform().SetParent(&parent->transform());
             parent->SetActive(false);
         },
         [](BoxCollider* b) { b->transform().parent()->gameObject()->SetActive(true); }},
        {"collider destroyed", [](BoxCollider* b) { Object::Destroy(b); }, nullptr},
        {"object destroyed", [](BoxCollider* b) { Object::Destroy(b->gameObject()); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box and the static queries belong to this new world while it lives, so the fixture's
        // three boxes, one of them also at the origin, do not enter into the results.
        World w;
        BoxCollider* box = Box("box", {0.f, 0.f, 0.f});
        ASSERT_TRUE(Physics::CheckSphere({0.f, 0.f, 0.f}, 0.1f, kAllLayers));
        PhysicsWorld& physics = PhysicsWorld::Of(w);
        c.remove(box);
        // The frame gives a removal time to finish before the counts are read. In the destroy
        // cases box must not be used after this, which is why they carry no restore.
        w.Tick();
        EXPECT_FALSE(Physics::CheckSphere({0.f, 0.f, 0.f}, 0.1f, kAllLayers));
        EXPECT_FALSE(Physics::Raycast({{0.f, 5.f, 0.f}, {0.f, -1.f, 0.f}}, 10.f, kAllLayers));
        EXPECT_EQ(physics.colliderCount(), 0u);
        EXPECT_EQ(physics.bulletObjectCount(), 0);
        if (c.restore) {
            c.restore(box);
            // No tick follows the restore: the collider has to be found again at once.
            EXPECT_TRUE(Physics::CheckSphere({0.f, 0.f, 0.f}, 0.1f, kAllLayers));
            EXPECT_EQ(physics.bulletObjectCount(), 1);
        }
    }
}

TEST(PhysicsScenes, UnloadedSceneTakesItsCollidersAndBodiesAlong) {
    World w;
    w.RegisterScene("Track", [] {
        // The platforms stand at z = 0, 2, 4, 6 and 8. The ball's collider and body share one
        // Bullet object, so the scene adds six, and the kept box makes seven.
        for (int i = 0; i < 5; ++i) {
            GameObject* go = GameObject::Create("platform");
            go->transform().setPosition({0.f, 0.f, 2.f * static_cast<float>(i)});
            go->AddComponent<BoxCollider>();
        }
        GameObject* ball = GameObject::Create("ball");
        ball->AddComponent<SphereCollider>();
        ball->AddComponent<Rigidbody>();
    });
    w.RegisterScene("Empty", [] {});
    GameObject* kept = GameObject::Create("kept");
    kept->AddComponent<BoxCollider>();
    // Marked before the first load, so that the box outlives both scene changes.
    w.DontDestroyOnLoad(kept);
    w.LoadScene("Track");
    w.RunFrames(5);
    PhysicsWorld& physics = PhysicsWorld::Of(w);
    ASSERT_EQ(physics.bulletObjectCount(), 7);
    w.LoadScene("Empty");
    w.RunFrames(5);
    EXPECT_EQ(physics.colliderCount(), 1u);
    EXPECT_EQ(physics.bulletObjectCount(), 1);
    // The kept box at the origin still answers, while the last platform's place at z = 8 is empty.
    EXPECT_TRUE(Physics::CheckSphere({0.f, 0.f, 0.f}, 0.1f, kAllLayers));
    EXPECT_FALSE(Physics::CheckSphere({0.f, 0.f, 8.f}, 0.1f, kAllLayers));
}

}  // namespace
