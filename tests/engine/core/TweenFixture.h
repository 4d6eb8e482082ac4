#pragma once
// A float driven by tweens, in a fresh world; shared by the tween tests of this folder.
#include <gtest/gtest.h>

#include "engine/core/tween/Tween.h"
#include "engine/core/scene/World.h"

namespace eng {

inline constexpr float kTol = 1e-3f;

class TweenTest : public ::testing::Test {
protected:
    World world;
    float value = 0;

    Tween Linear(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

}  // namespace eng
