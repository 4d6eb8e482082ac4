#pragma once
// Frame time of the current world, read the way game code asks for it.
#include "engine/core/scene/World.h"

namespace eng {

class Time {
public:
    static float deltaTime() { return static_cast<float>(s().deltaTime); }
    static float unscaledDeltaTime() { return static_cast<float>(s().unscaledDeltaTime); }
    static float timeScale() { return static_cast<float>(s().timeScale); }
    static void setTimeScale(float scale) { s().timeScale = scale < 0 ? 0 : scale; }
    static float time() { return static_cast<float>(s().time); }
    static double timeAsDouble() { return s().time; }
    static float unscaledTime() { return static_cast<float>(s().unscaledTime); }
    // Unscaled time since start; virtual headless, so runs are repeatable.
    static float realtimeSinceStartup() { return static_cast<float>(s().unscaledTime); }
    static float timeSinceLevelLoad() { return static_cast<float>(s().time - s().sceneLoadTime); }
    static float fixedDeltaTime() { return static_cast<float>(s().fixedDeltaTime); }
    static void setFixedDeltaTime(float step) { s().fixedDeltaTime = step; }
    static float fixedTime() { return static_cast<float>(s().fixedTime); }
    static long long frameCount() { return s().frameCount; }
    static bool inFixedTimeStep() { return s().inFixedStep; }

private:
    static TimeState& s() { return World::Current().time(); }
};

}  // namespace eng
