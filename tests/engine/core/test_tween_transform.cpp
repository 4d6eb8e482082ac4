/*
 * Steps tweens through a World for a set number of frames and compares what the Transform reports
 * with expected values. The table test checks half time and full time, then that nothing is left
 * running. The punch test watches the scale frame by frame, because a punch starts and ends at the
 * same value. The frame counts rest on 60 frames to the second, so a tween of 1 s takes 60.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/core/tween/Tween.h"
#include "engine/core/scene/World.h"

namespace eng {
namespace {

// ---------------------------------------------------------------- transforms

struct ShortcutCase {
    const char* name;
    std::function<Tween(Transform&)> make;
    std::function<float(const Transform&)> read;
    // In the same space and component that read returns: a world coordinate for DOMoveX, a local
    // one for DOLocalMoveX.
    float end;
};

// The parent is moved, turned and scaled, so world and local values differ.
TEST(TweenTransform, ShortcutsReachTheirEndThroughTheMiddle) {
    // A row checks one number, so DOMove has a row for x and another for y, and the uniform
    // DOScale reads y to show that the single factor reaches more than x.
    const ShortcutCase cases[] = {
        {"DOMove", [](Transform& t) { return DOMove(t, {20, 1, 2}, 1); },
         [](const Transform& t) { return t.position().x; }, 20},
        {"DOMove y", [](Transform& t) { return DOMove(t, {20, 1, 2}, 1); },
         [](const Transform& t) { return t.position().y; }, 1},
        {"DOMoveX", [](Transform& t) { return DOMoveX(t, 21, 1); }, [](const Transform& t) { return t.position().x; },
         21},
        {"DOMoveY", [](Transform& t) { return DOMoveY(t, 12, 1); }, [](const Transform& t) { return t.position().y; },
         12},
        {"DOMoveZ", [](Transform& t) { return DOMoveZ(t, -7, 1); }, [](const Transform& t) { return t.position().z; },
         -7},
        {"DOLocalMove", [](Transform& t) { return DOLocalMove(t, {3, 2, 3}, 1); },
         [](const Transform& t) { return t.localPosition().x; }, 3},
        {"DOLocalMoveX", [](Transform& t) { return DOLocalMoveX(t, 5, 1); },
         [](const Transform& t) { return t.localPosition().x; }, 5},
        {"DOLocalMoveY", [](Transform& t) { return DOLocalMoveY(t, 4, 1); },
         [](const Transform& t) { return t.localPosition().y; }, 4},
        {"DOScale", [](Transform& t) { return DOScale(t, glm::vec3(3, 1, 1), 1); },
         [](const Transform& t) { return t.localScale().x; }, 3},
        {"DOScale uniform", [](Transform& t) { return DOScale(t, 3.f, 1); },
         [](const Transform& t) { return t.localScale().y; }, 3},
        {"DOLocalRotate", [](Transform& t) { return DOLocalRotate(t, {0, 0, 90}, 1); },
         [](const Transform& t) { return t.localEulerAngles().z; }, 90},
        {"DORotate", [](Transform& t) { return DORotate(t, {0, 0, 90}, 1); },
         [](const Transform& t) { return t.eulerAngles().z; }, 90},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        GameObject* parent = GameObject::Create("parent");
        parent->transform().setLocalPosition({10, 0, 0});
        parent->transform().setLocalEulerAngles({0, 0, 30});
        parent->transform().setLocalScale(glm::vec3(2));
        GameObject* child = GameObject::Create("child", parent);
        child->transform().setLocalPosition({1, 2, 3});
        Transform& t = child->transform();

        // Read before the tween exists, since the half-way value is worked out from it. For
        // DOMoveX the child starts at world x 10 + 2 * (cos 30 * 1 - sin 30 * 2) = 9.73, so half
        // way to 21 is about 15.37.
        float before = c.read(t);
        // With a linear ease half the time is half the way; another ease would need its own
        // expected value at frame 30.
        Tween tween = c.make(t).SetEase(Ease::Linear);
        world.RunFrames(30);
        EXPECT_NEAR(c.read(t), before + (c.end - before) / 2, 1e-2);
        world.RunFrames(30);
        EXPECT_NEAR(c.read(t), c.end, 1e-2);
        EXPECT_FALSE(tween.IsActive());
        // Kill returns how many tweens it stopped, so 0 shows that the finished one no longer
        // counts against its target.
        EXPECT_EQ(Tweens::Kill(child), 0);
    }
}

// The shortcuts are given a Transform, yet killing by its GameObject finds all three.
TEST(TweenTransform, ShortcutsTargetTheGameObject) {
    World world;
    GameObject* go = GameObject::Create("go");
    DOMove(go->transform(), {1, 1, 1}, 1);
    DOLocalRotate(go->transform(), {0, 0, 90}, 1);
    DOPunchScale(go->transform(), glm::vec3(1), 1);
    EXPECT_EQ(Tweens::Kill(go), 3);
}

struct PunchCase {
    // At 1 the scale swings past its start to 2 - 1 = 1 at the lowest; at 0 it never drops under
    // the start value of 2.
    float elasticity;
    float lowest;  // the scale never goes below this
};

TEST(TweenTransform, PunchScaleKicksAndShakesBackToTheStart) {
    for (const PunchCase& c : {PunchCase{1.f, 1.f}, PunchCase{0.f, 2.f}}) {
        SCOPED_TRACE(c.elasticity);
        World world;
        GameObject* go = GameObject::Create("go");
        go->transform().setLocalScale(glm::vec3(2));
        Tween t = DOPunchScale(go->transform(), glm::vec3(1, 1, 0), 0.5f, 4, c.elasticity);
        float highest = 2, lowest = 2;
        // The 0.5 s punch lasts 30 frames. The loop stops after 29 and leaves the exact return to
        // the start for the tick below.
        for (int frame = 1; frame < 30; ++frame) {
            world.Tick();
            float x = go->transform().localScale().x;
            highest = std::max(highest, x);
            lowest = std::min(lowest, x);
            EXPECT_FLOAT_EQ(go->transform().localScale().z, 2);
        }
        EXPECT_GT(highest, 2.5f);
        EXPECT_LE(highest, 3.f);
        EXPECT_GE(lowest, c.lowest - 1e-4f);
        if (c.elasticity > 0) {
            EXPECT_LT(lowest, 1.9f);
        }
        world.Tick();
        EXPECT_EQ(go->transform().localScale(), glm::vec3(2));
        EXPECT_FALSE(t.IsActive());
    }
}

}  // namespace
}  // namespace eng
