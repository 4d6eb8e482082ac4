#include "game/services/net/FpsCounter.h"

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "game/screens/SettingController.h"

namespace bb {

void FpsCounter::Awake() { ins = this; }

void FpsCounter::OnDestroy() {
    if (ins.get() == this) ins = nullptr;
}

void FpsCounter::Start() { ShowFPS(SettingController::IsShowFPS()); }

void FpsCounter::ShowFPS(bool show) {
    if (_fpsText) _fpsText->gameObject()->SetActive(show);
}

std::string FpsCounter::FpsText(float unscaledDeltaTime) {
    if (!(unscaledDeltaTime > 0.f)) return "FPS: 0";
    // The whole part, less a hair: 1 / (1/60 as a float) is 59.99999.
    return "FPS: " + std::to_string(static_cast<long>(std::floor(1.0 / unscaledDeltaTime + 1e-3)));
}

void FpsCounter::Update() {
    const float now = eng::Time::unscaledTime();
    if (now <= nextUpdateTime) return;
    if (_fpsText) _fpsText->setText(FpsText(eng::Time::unscaledDeltaTime()));
    nextUpdateTime = now + _hudRefreshRate;
}

}  // namespace bb
