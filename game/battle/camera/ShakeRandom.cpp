/*
 * Builds one looping sequence of a wait and a linear tween from 0 to 1, whose progress ShowShake()
 * turns into a rotation. Each pass draws a fresh table of swings, and the frames between them
 * blend neighbouring entries.
 */
#include "game/battle/camera/ShakeRandom.h"

#include <cmath>

#include "engine/core/base/Random.h"

namespace bb {

void ShakeRandom::Start() {
    eng::Random& random = eng::Random::Default();
    // Drawn outside the sequence, so every loop waits equally long.
    wait = random.Range(minTime, maxTime);
    rest_ = transform().localRotation();
    eng::Tween shake = eng::Tweens::To([] { return 0.f; }, [this](float p) { ShowShake(p); }, 1.f, timeShake)
                           .SetEase(eng::Ease::Linear);
    sequence_ = eng::Tweens::Sequence();
    sequence_.AppendInterval(wait).Append(shake).SetLoops(kRepeats).SetTarget(gameObject());
}

// The tween's setter holds `this`, so the sequence must not outlive the component.
void ShakeRandom::OnDestroy() { sequence_.Kill(); }

void ShakeRandom::ShowShake(float progress) {
    // Progress falls only when a loop begins again; lastProgress_ starts at 2, above any progress,
    // so the first call draws too.
    if (progress < lastProgress_) {
        // A new shake: swings alternate in sign, stray by up to kRandomness and fade out.
        eng::Random& random = eng::Random::Default();
        // Zero at both ends makes a shake leave from rest and return to it.
        swings_.front() = swings_.back() = glm::vec3(0.f);
        for (int k = 1; k < kVibrato; ++k) {
            const float fade = 1.f - static_cast<float>(k) / kVibrato;
            const float sign = k % 2 == 1 ? 1.f : -1.f;
            glm::vec3 swing;
            for (int axis = 0; axis < 3; ++axis) {
                const float stray = glm::radians(random.Range(-kRandomness, kRandomness));
                // With strength 70, swing 1 reaches at most 63 degrees and swing 2 at most -56.
                // The cosine of a stray within 90 degrees is not negative, so it shortens a swing
                // without turning it.
                swing[axis] = strengthRotate[axis] * fade * sign * std::cos(stray);
            }
            swings_[static_cast<std::size_t>(k)] = swing;
        }
    }
    lastProgress_ = progress;
    const float at = glm::clamp(progress, 0.f, 1.f) * kVibrato;
    // Progress 0.25 gives 2.5, halfway between swings 2 and 3. Progress 1 gives 10, held to k = 9
    // so that k + 1 stays inside the table, with a blend of 1 that lands on the last entry.
    const int k = glm::min(static_cast<int>(at), kVibrato - 1);
    const glm::vec3 offset = glm::mix(swings_[static_cast<std::size_t>(k)], swings_[static_cast<std::size_t>(k) + 1],
                                      at - static_cast<float>(k));
    // Swings are about the resting rotation; at the end of a shake it is that rotation exactly.
    transform().setLocalRotation(rest_ * glm::quat(glm::radians(offset)));
}

}  // namespace bb
