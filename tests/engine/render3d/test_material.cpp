// Material colour slots and their tweens: unset slots read white, the drawn colour is "_Color"
// times "_TintColor", copies are their own, and tweens drive a slot, recolour the meshes that
// share the material, and die with it.
#include <gtest/gtest.h>

#include "MeshFixture.h"
#include "engine/core/tween/Tween.h"
#include "engine/render3d/MaterialTweens.h"

namespace eng::test {
namespace {

TEST(MaterialSlots, SlotsReadWhiteUntilSetAndMultiplyIntoTheDrawnColour) {
    Material m;
    EXPECT_FALSE(m.HasColor("_Color"));
    EXPECT_EQ(m.GetColor("_Color"), Colors::White);
    EXPECT_EQ(m.drawColor(), Colors::White);

    m.SetColor("_TintColor", {0.5f, 1.f, 1.f, 0.5f});
    EXPECT_TRUE(m.HasColor("_TintColor"));
    EXPECT_FALSE(m.HasColor("_Color"));
    EXPECT_EQ(m.drawColor(), Color(0.5f, 1.f, 1.f, 0.5f)) << "a tint alone is the colour";

    m.SetColor("_Color", {1.f, 0.5f, 0.f, 1.f});
    m.SetColor("_Color", {1.f, 0.5f, 0.2f, 1.f});  // set again: replaced, not added
    EXPECT_EQ(m.GetColor("_Color"), Color(1.f, 0.5f, 0.2f, 1.f));
    EXPECT_EQ(m.drawColor(), Color(0.5f, 0.5f, 0.2f, 0.5f));
    EXPECT_EQ(m.GetColor("_EmissionColor"), Colors::White) << "other names are slots too, unset";

    Material copy = m;
    copy.SetColor("_Color", Colors::Blue);
    EXPECT_EQ(m.GetColor("_Color"), Color(1.f, 0.5f, 0.2f, 1.f)) << "the copy is its own";
    EXPECT_NE(copy.instanceId(), m.instanceId());
}

class MaterialTweenTest : public MeshFixture {};

TEST_F(MaterialTweenTest, TweensDriveASlotAndEveryMeshSharingTheMaterialFollows) {
    auto shared = std::make_shared<Material>(Color{0, 0, 0, 1});
    MeshRenderer* a = AddMesh("A", Mesh::Box({1, 1, 1}), {-2, 0, 10});
    MeshRenderer* b = AddMesh("B", Mesh::Box({1, 1, 1}), {2, 0, 10});
    a->material = b->material = shared;
    DOMaterialColor(*shared, "_Color", {1, 0.5f, 0, 0.5f}, 0.5f).SetEase(Ease::Linear);
    DOMaterialFade(*shared, "_TintColor", 0.f, 0.5f).SetEase(Ease::Linear);

    world.RunFrames(15);  // halfway
    EXPECT_NEAR(shared->GetColor("_Color").r, 0.5f, 1e-4f);
    EXPECT_NEAR(shared->GetColor("_Color").a, 0.75f, 1e-4f);
    EXPECT_NEAR(shared->GetColor("_TintColor").a, 0.5f, 1e-4f);
    EXPECT_EQ(shared->GetColor("_TintColor").r, 1.f) << "fading leaves the colour alone";
    for (const auto& t : DrawnTriangles()) EXPECT_NEAR(t.color.a, 0.75f * 0.5f, 1e-4f) << t.label;

    world.RunFrames(15);
    EXPECT_EQ(shared->GetColor("_Color"), Color(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(shared->GetColor("_TintColor").a, 0.f);
    world.Tick();
    EXPECT_TRUE(DrawnTriangles().empty()) << "faded out: nothing to draw";
}

TEST_F(MaterialTweenTest, TweensDieWithTheirMaterialAndStopByIt) {
    auto doomed = std::make_shared<Material>();
    Tween fading = DOMaterialFade(*doomed, "_Color", 0.f, 1.f);
    auto kept = std::make_shared<Material>();
    Tween colouring = DOMaterialColor(*kept, "_Color", Colors::Red, 1.f);
    world.RunFrames(3);
    ASSERT_TRUE(fading.IsActive());
    doomed.reset();  // the last holder lets go: the tween must not touch it again
    world.RunFrames(2);
    EXPECT_FALSE(fading.IsActive());

    ASSERT_TRUE(colouring.IsActive());
    EXPECT_EQ(Tweens::Kill(kept.get()), 1);
    EXPECT_FALSE(colouring.IsActive());
}

}  // namespace
}  // namespace eng::test
