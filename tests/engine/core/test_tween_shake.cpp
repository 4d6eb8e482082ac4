// The rotation shake: it swings within its strength, dies away when fading, ends exactly on
// the rotation it started from, and a seeded source repeats the same shake.
#include "engine/core/tween/ShakeTween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Random.h"

namespace eng {
namespace {

float Turn(float degrees) { return std::remainder(degrees, 360.f); }

// The z turn away from `rest` on every frame of a shake.
std::vector<float> Shake(World& world, std::uint32_t seed, bool fadeOut, float rest = 30.f) {
    GameObject* go = GameObject::Create("shaken");
    go->transform().setLocalEulerAngles({0.f, 0.f, rest});
    Random random(seed);
    DOShakeRotation(go->transform(), 1.f, 10.f, 10, 45.f, fadeOut, &random);
    std::vector<float> turns;
    for (int i = 0; i < 62; ++i) {
        world.Tick();
        turns.push_back(Turn(go->transform().localEulerAngles().z - rest));
    }
    Object::Destroy(go);
    return turns;
}

float Largest(const std::vector<float>& v, std::size_t from, std::size_t to) {
    float m = 0.f;
    for (std::size_t i = from; i < to; ++i) m = std::max(m, std::abs(v[i]));
    return m;
}

TEST(TweenShake, SwingsWithinItsStrengthAndEndsBackAtRest) {
    for (bool fadeOut : {true, false}) {
        World world;
        const std::vector<float> turns = Shake(world, 7, fadeOut);
        EXPECT_GT(Largest(turns, 0, 30), 3.f) << "fade " << fadeOut;
        EXPECT_LE(Largest(turns, 0, turns.size()), 10.f + 1e-3f) << "fade " << fadeOut;
        EXPECT_NEAR(turns.back(), 0.f, 1e-3f) << "fade " << fadeOut;
        if (fadeOut) {
            EXPECT_LT(Largest(turns, 45, 55), Largest(turns, 0, 15)) << "the swings die away";
        }
    }
}

TEST(TweenShake, TheSameSeedShakesTheSameWay) {
    World world;
    EXPECT_EQ(Shake(world, 3, true), Shake(world, 3, true));
    EXPECT_NE(Shake(world, 3, true), Shake(world, 4, true));
}

}  // namespace
}  // namespace eng
