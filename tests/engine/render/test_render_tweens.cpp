/*
 * Drives colours, camera size and camera position with tweens and reads the values back after a
 * fixed number of frames. Thirty frames cover the half-second tweens, so the numbers depend on the
 * fixture's time step. The other tests check how a tween ends early, by its component's
 * destruction or by a kill.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/tween/Tween.h"
#include "engine/render/sprites/RenderTweens.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace eng::test {
namespace {

class RenderTweenTest : public RenderFixture {
protected:
    SpriteRenderer* AddSprite() {
        auto* r = GameObject::Create("sprite")->AddComponent<SpriteRenderer>();
        r->sprite = SolidSprite(10, 10);
        return r;
    }
};

TEST_F(RenderTweenTest, ShortcutsDriveTheirValuesToTheEnd) {
    auto* fade = AddSprite();
    auto* tint = AddSprite();
    tint->color = {0, 0, 0, 1};
    // Linear easing makes the halfway values plain averages: alpha from 1 to 0 gives 0.5, and the
    // tint's alpha from 1 to 0.5 gives 0.75.
    DOFade(*fade, 0.f, 0.5f).SetEase(Ease::Linear);
    DOColor(*tint, Color{1, 0.5f, 0, 0.5f}, 0.5f).SetEase(Ease::Linear);
    DOOrthoSize(*camera, 10.f, 0.5f).SetEase(Ease::Linear);
    DOMove(*camera, {4, 2, -10}, 0.5f).SetEase(Ease::Linear);

    world.RunFrames(15);  // halfway: a tween made between frames takes its first step in the next
    EXPECT_NEAR(fade->color.a, 0.5f, 1e-4f);
    EXPECT_EQ(fade->color.r, 1.f) << "fading leaves the colour alone";
    EXPECT_NEAR(tint->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(tint->color.a, 0.75f, 1e-4f);
    EXPECT_NEAR(camera->orthographicSize, 7.5f, 1e-4f);
    EXPECT_NEAR(cameraObject->transform().position().x, 2.f, 1e-4f);

    world.RunFrames(15);
    // Compared exactly, since a finished tween must land on its target with no rounding left over.
    EXPECT_EQ(fade->color.a, 0.f);
    EXPECT_EQ(tint->color, Color(1, 0.5f, 0, 0.5f));
    EXPECT_EQ(camera->orthographicSize, 10.f);
    EXPECT_EQ(cameraObject->transform().position(), glm::vec3(4, 2, -10));
}

TEST_F(RenderTweenTest, TweensDieWithTheirComponent) {
    auto* r = AddSprite();
    // One second is far longer than the seven frames run here, so the tween can't simply have
    // finished.
    Tween t = DOFade(*r, 0.f, 1.f);
    world.RunFrames(5);
    ASSERT_TRUE(t.IsActive());
    Object::Destroy(r);
    world.RunFrames(2);  // the renderer is freed at the end of the first; the tween must not touch it
    EXPECT_FALSE(t.IsActive());
}

TEST_F(RenderTweenTest, KillByComponentStopsItsTweens) {
    auto* r = AddSprite();
    Tween colour = DOColor(*r, Colors::Red, 1.f);
    Tween size = DOOrthoSize(*camera, 1.f, 1.f);
    world.RunFrames(3);
    // Kill returns how many tweens it stopped. The camera's tween belongs to another component and
    // must keep running.
    EXPECT_EQ(Tweens::Kill(r), 1);
    EXPECT_FALSE(colour.IsActive());
    EXPECT_TRUE(size.IsActive());
    const Color frozen = r->color;
    world.RunFrames(10);
    EXPECT_EQ(r->color, frozen);
}

}  // namespace
}  // namespace eng::test
