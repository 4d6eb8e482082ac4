#include "engine/core/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/scene/GameObject.h"
#include "engine/core/base/Random.h"
#include "engine/core/scene/Transform.h"

namespace eng {
namespace {

constexpr float kPi = 3.14159265358979323846f;

// The swing points, as offsets in degrees; the last one is always back at zero.
std::vector<glm::vec3> ShakePoints(float duration, const glm::vec3& strength, int vibrato, float randomness,
                                   bool fadeOut, Random& random) {
    const int count = std::max(2, static_cast<int>(std::round(static_cast<float>(std::max(1, vibrato)) * duration)));
    std::vector<glm::vec3> points;
    points.reserve(static_cast<std::size_t>(count));
    const float stray = std::clamp(randomness, 0.f, 180.f) * kPi / 180.f;
    const bool planar = strength.x == 0.f && strength.y == 0.f;
    float angle = random.Range(0.f, 2.f * kPi);
    float side = random.Value() < 0.5f ? 1.f : -1.f;
    for (int i = 0; i < count - 1; ++i) {
        const float size = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.f;
        const float off = random.Range(-stray, stray);
        if (planar) {
            // One axis: every swing crosses to the other side, shortened by how far it strays.
            points.emplace_back(0.f, 0.f, strength.z * size * side * std::cos(off));
            side = -side;
            continue;
        }
        // Each swing goes roughly back across the previous one.
        if (i > 0) angle += kPi + off;
        points.push_back(strength * size * glm::vec3(std::cos(angle), std::sin(angle), std::cos(angle) * std::sin(angle)));
    }
    points.emplace_back(0.f);
    return points;
}

}  // namespace

Tween DOShakeRotation(Transform& transform, float duration, const glm::vec3& strength, int vibrato,
                      float randomness, bool fadeOut, Random* random) {
    struct Shake {
        Transform* transform;
        glm::vec3 start{0.f};
        std::vector<glm::vec3> points;
    };
    Random& source = random ? *random : Random::Default();
    auto s = std::make_shared<Shake>(
        Shake{&transform, transform.localEulerAngles(), ShakePoints(duration, strength, vibrato, randomness, fadeOut, source)});
    return Tweens::To(
               [s] {
                   s->start = s->transform->localEulerAngles();
                   return 0.f;
               },
               [s](float progress) {
                   // From the rest through every swing point in equal steps.
                   const auto n = static_cast<float>(s->points.size());
                   const float at = std::clamp(progress, 0.f, 1.f) * n;
                   const int index = std::min(static_cast<int>(at), static_cast<int>(s->points.size()) - 1);
                   const glm::vec3 from = index == 0 ? glm::vec3(0.f) : s->points[static_cast<std::size_t>(index - 1)];
                   const glm::vec3 to = s->points[static_cast<std::size_t>(index)];
                   const float t = at - static_cast<float>(index);
                   s->transform->setLocalEulerAngles(s->start + from + (to - from) * std::min(t, 1.f));
               },
               1.f, duration)
        .SetEase(Ease::Linear)
        .SetTarget(transform.gameObject());
}

Tween DOShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut, Random* random) {
    // A plain number shakes the rotation in the screen's plane, as interface objects turn.
    return DOShakeRotation(transform, duration, glm::vec3(0.f, 0.f, strength), vibrato, randomness, fadeOut, random);
}

}  // namespace eng
