// World matrices are kept between calls; a change to a transform, to any of its parents or to
// the parenting itself must show in every world value read after it, however warm the caches.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Core.h"

using namespace eng;

namespace {

// The world matrix worked out from the local values up the parent chain, with nothing kept.
glm::mat4 ChainMatrix(const Transform& t) {
    glm::mat4 m(1.f);
    for (const Transform* p = &t; p; p = p->parent()) {
        glm::mat4 local = glm::translate(glm::mat4(1.f), p->localPosition()) * glm::mat4_cast(p->localRotation());
        m = glm::scale(local, p->localScale()) * m;
    }
    return m;
}

void ExpectMatrixNear(const glm::mat4& actual, const glm::mat4& expected, const std::string& what) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(actual[c][r], expected[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

// Every world value the transform offers, against the chain.
void ExpectMatchesChain(const Transform& t) {
    const std::string name = t.gameObject()->name();
    const glm::mat4 expected = ChainMatrix(t);
    ExpectMatrixNear(t.localToWorldMatrix(), expected, name + " localToWorld");
    ExpectMatrixNear(t.worldToLocalMatrix(), glm::inverse(expected), name + " worldToLocal");
    const glm::vec3 position = t.position(), chainPosition(expected[3]);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(position[i], chainPosition[i], 1e-4f) << name << " position";
    const glm::vec3 local{0.5f, -2.f, 1.f};
    const glm::vec3 world = t.TransformPoint(local), chainWorld(expected * glm::vec4(local, 1.f));
    const glm::vec3 back = t.InverseTransformPoint(chainWorld);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(world[i], chainWorld[i], 1e-4f) << name << " TransformPoint";
        EXPECT_NEAR(back[i], local[i], 1e-4f) << name << " InverseTransformPoint";
    }
}

struct Hierarchy {
    Transform* root;
    Transform* mid;
    Transform* leaf;
    Transform* other;
};

struct CacheCase {
    const char* name;
    std::function<void(Hierarchy&)> change;
};

class TransformCacheTest : public ::testing::TestWithParam<CacheCase> {};

TEST_P(TransformCacheTest, WorldValuesFollowTheChangeAtOnce) {
    World world;
    Hierarchy h{&GameObject::Create("root")->transform(), nullptr, nullptr, &GameObject::Create("other")->transform()};
    h.mid = &GameObject::Create("mid", h.root->gameObject())->transform();
    h.leaf = &GameObject::Create("leaf", h.mid->gameObject())->transform();
    h.root->setLocalPosition({10.f, 0.f, 0.f});
    h.root->setLocalScale({2.f, 2.f, 1.f});
    h.mid->setLocalPosition({1.f, 3.f, 0.f});
    h.mid->setLocalEulerAngles({0.f, 0.f, 30.f});
    h.leaf->setLocalPosition({0.f, -4.f, 2.f});
    h.other->setLocalPosition({-5.f, 7.f, 0.f});
    h.other->setLocalEulerAngles({0.f, 0.f, -90.f});
    // Warm every cache first: a stale one is what the change must not leave behind.
    for (Transform* t : {h.root, h.mid, h.leaf, h.other}) ExpectMatchesChain(*t);

    GetParam().change(h);

    for (Transform* t : {h.root, h.mid, h.leaf, h.other}) ExpectMatchesChain(*t);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms, TransformCacheTest,
    ::testing::Values(
        CacheCase{"root_moves", [](Hierarchy& h) { h.root->setLocalPosition({-3.f, 8.f, 1.f}); }},
        CacheCase{"root_turns", [](Hierarchy& h) { h.root->setLocalEulerAngles({0.f, 0.f, 45.f}); }},
        CacheCase{"root_turns_by_quaternion",
                  [](Hierarchy& h) { h.root->setLocalRotation(glm::quat(glm::radians(glm::vec3(10.f, 0.f, 60.f)))); }},
        CacheCase{"root_scales", [](Hierarchy& h) { h.root->setLocalScale({0.5f, 3.f, 1.f}); }},
        CacheCase{"mid_placed_in_world", [](Hierarchy& h) { h.mid->setPosition({4.f, 4.f, 0.f}); }},
        CacheCase{"mid_turned_in_world", [](Hierarchy& h) { h.mid->setEulerAngles({0.f, 0.f, -20.f}); }},
        CacheCase{"leaf_moved_by_translate", [](Hierarchy& h) { h.leaf->Translate({1.f, 1.f, 0.f}); }},
        CacheCase{"leaf_to_other_keeping_local", [](Hierarchy& h) { h.leaf->SetParent(h.other, false); }},
        CacheCase{"mid_to_other_keeping_world", [](Hierarchy& h) { h.mid->SetParent(h.other, true); }},
        CacheCase{"mid_to_the_scene_root", [](Hierarchy& h) { h.mid->SetParent(nullptr, false); }},
        CacheCase{"root_under_other", [](Hierarchy& h) { h.root->SetParent(h.other, false); }},
        CacheCase{"root_moves_twice_between_reads",
                  [](Hierarchy& h) {
                      h.root->setLocalPosition({1.f, 1.f, 0.f});
                      (void)h.leaf->position();
                      h.root->setLocalPosition({2.f, -6.f, 0.f});
                  }},
        CacheCase{"mid_destroyed_leaves_leaf_on_it", [](Hierarchy& h) {
                      Object::Destroy(h.mid->gameObject());
                      World::Current().Tick();
                      h.leaf = h.other;  // the leaf went with its parent
                      h.mid = h.root;
                      h.root->setLocalPosition({0.f, 2.f, 0.f});
                  }}),
    [](const auto& tp) { return std::string(tp.param.name); });

// Moving an object with a parent keeps its world place when asked to, warm caches or not.
TEST(TransformCache, ReparentingKeepsTheWorldPlaceReadJustBefore) {
    World world;
    Transform& a = GameObject::Create("a")->transform();
    Transform& b = GameObject::Create("b")->transform();
    Transform& child = GameObject::Create("child", a.gameObject())->transform();
    a.setLocalPosition({3.f, 0.f, 0.f});
    b.setLocalPosition({0.f, 5.f, 0.f});
    b.setLocalScale({2.f, 2.f, 2.f});
    child.setLocalPosition({1.f, 1.f, 0.f});
    const glm::vec3 before = child.position();
    a.setLocalPosition({6.f, 0.f, 0.f});  // the parent moves after the child's place was read
    const glm::vec3 moved = child.position();
    EXPECT_NEAR(moved.x, before.x + 3.f, 1e-5f);
    child.SetParent(&b, true);
    const glm::vec3 after = child.position();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(after[i], moved[i], 1e-5f);
    EXPECT_NEAR(child.localPosition().x, 3.5f, 1e-5f);
    EXPECT_NEAR(child.localPosition().y, -2.f, 1e-5f);
}

// The local matrix is built from its parts directly; every drawn corner goes through it, so it
// must give the very numbers translate * rotate * scale gives (up to the sign of a zero), not
// just close ones: sprites would land a rounding apart from where they were drawn before.
TEST(TransformCache, LocalMatrixIsExactlyTranslateRotateScale) {
    struct Case {
        glm::vec3 position, degrees, scale;
    };
    const Case cases[] = {
        {{0.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}},
        {{1.25f, -3.5f, 10.f}, {0.f, 0.f, 37.f}, {0.15f, 0.37f, 0.15f}},
        {{-640.3f, 0.7f, -2.f}, {12.f, -80.f, 181.f}, {-1.f, 2.5f, 0.f}},  // a flip and a flat axis
        {{1e4f, -1e-3f, 3.f}, {90.f, 0.f, -90.f}, {1e-3f, -7.f, 4.f}},
    };
    World world;
    Transform& t = GameObject::Create("t")->transform();
    for (const Case& c : cases) {
        t.setLocalPosition(c.position);
        t.setLocalEulerAngles(c.degrees);
        t.setLocalScale(c.scale);
        const glm::mat4 products =
            glm::scale(glm::translate(glm::mat4(1.f), c.position) * glm::mat4_cast(t.localRotation()), c.scale);
        const glm::mat4 kept = t.localMatrix();
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                EXPECT_EQ(kept[col][row], products[col][row]) << "[" << col << "][" << row << "] at " << c.degrees.z << " degrees";
    }
}

}  // namespace
