#pragma once
// Easing curves: how a tween's progress (0 to 1 in time) maps to progress in value.
#include <functional>

namespace eng {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// A curve of one's own: takes time progress in [0, 1], returns value progress.
using EaseFunction = std::function<float(float)>;

// How far the Back eases pull past their ends.
inline constexpr float kBackOvershoot = 1.70158f;

// Value progress at time progress `t`. `t` is clamped to [0, 1] (NaN reads as 0), and the ends
// are exact: 0 gives 0 and 1 gives 1, so a finished tween lands on its end value.
float Evaluate(Ease ease, float t);

}  // namespace eng
