/*
 * Subscribes to the scene's audio analysis in Start and sets the cubes' heights on each spectrum
 * it sends; without an analysis the cubes keep their scale.
 */
#include "game/music/triggers/SpectrumEffects.h"

#include <algorithm>

#include "engine/audio/AudioAnalysis.h"

namespace bb {

void SpectrumEffects::Start() {
    auto* analysis = eng::FindObjectOfType<eng::AudioAnalysis>();
    if (!analysis) {
        eng::Log::Warning("SpectrumEffects :: no audio analysis in the scene");
        return;
    }
    beat_ = analysis->onBeat.SubscribeScoped([] { eng::Log::Info("Beat!!!"); });
    spectrum_ = analysis->onSpectrum.SubscribeScoped([this](const float* bands, int count) { OnSpectrum(bands, count); });
}

void SpectrumEffects::OnSpectrum(const float* bands, int count) {
    if (!bands) return;
    // Bands without a cube and cubes without a band are left alone.
    const int n = std::min(count, static_cast<int>(cubeList.size()));
    for (int i = 0; i < n; ++i) {
        eng::GameObject* cube = cubeList[static_cast<std::size_t>(i)].get();
        if (!cube) continue;
        eng::Transform& t = cube->transform();
        // With a target of 4, a height of 0 goes to 0.8, then to 1.44.
        const float y = glm::mix(t.localScale().y, bands[i] * height, 0.2f);
        t.setLocalScale({width, y, width});
    }
}

}  // namespace bb
