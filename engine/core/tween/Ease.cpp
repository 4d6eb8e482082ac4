/*
 * Maps time progress to value progress for the named curves. Evaluate settles the two ends first,
 * so its formulas see only times strictly between 0 and 1, then picks one formula by curve. The
 * power curves share small helpers, and the bounce curves are all built from OutBounce by
 * mirroring and scaling. Nothing is stored between calls.
 */
#include "engine/core/tween/Ease.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;
// InOutBack squeezes each half to half height, which would halve the pull too. The larger constant
// makes up for it: about 10% past the ends, as with InBack.
constexpr float kBackInOut = kBackOvershoot * 1.525f;
constexpr float kElasticStep = 2.f * kPi / 3.f;
constexpr float kElasticInOutStep = 2.f * kPi / 4.5f;

// Four parabolas of one steepness, each shifted so that it meets the next at height 1. Since n
// equals d * d, the first reaches 7.5625 / 7.5625 = 1 at t = 1 / d, and the second, lowest at
// 0.75, climbs back to 0.75 + 0.25 = 1 at 2 / d.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InPow(float t, int power) { return std::pow(t, static_cast<float>(power)); }
float OutPow(float t, int power) { return 1.f - std::pow(1.f - t, static_cast<float>(power)); }
float InOutPow(float t, int power) {
    float p = static_cast<float>(power);
    // Both halves give 0.5 at the middle: for power 2, 2 * 0.25 on the left and 1 - 1 / 2 on the
    // right.
    return t < 0.5f ? std::pow(2.f, p - 1.f) * std::pow(t, p) : 1.f - std::pow(-2.f * t + 2.f, p) / 2.f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Negated because a comparison with NaN is false, so NaN leaves here too. The formulas need
    // not be exact at the ends: InExpo would give 2^-10 at 0.
    if (!(t > 0.f)) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
        case Ease::Linear: return t;

        case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
        case Ease::OutSine: return std::sin(t * kPi / 2.f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;

        case Ease::InQuad: return InPow(t, 2);
        case Ease::OutQuad: return OutPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);

        case Ease::InExpo: return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;

        case Ease::InCirc: return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc: return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - (-2.f * t + 2.f) * (-2.f * t + 2.f)) + 1.f) / 2.f;

        case Ease::InBack: return (kBackOvershoot + 1.f) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (kBackOvershoot + 1.f) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            if (t < 0.5f) {
                float u = 2.f * t;
                return u * u * ((kBackInOut + 1.f) * u - kBackInOut) / 2.f;
            }
            float u = 2.f * t - 2.f;
            return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) / 2.f;
        }

        case Ease::InElastic:
            return -std::pow(2.f, 10.f * t - 10.f) * std::sin((10.f * t - 10.75f) * kElasticStep);
        case Ease::OutElastic: return std::pow(2.f, -10.f * t) * std::sin((10.f * t - 0.75f) * kElasticStep) + 1.f;
        case Ease::InOutElastic:
            return t < 0.5f ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOutStep)) / 2.f
                            : std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * kElasticInOutStep) / 2.f +
                                  1.f;

        case Ease::InBounce: return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value that is no enumerator; it eases linearly.
    return t;
}

}  // namespace eng
