#include "game/services/net/FpsCounter.h"

#include <cmath>
#include <string>

#include "engine/ui/text/Text.h"
#include "game/screens/SettingController.h"

namespace bb {

void FpsCounter::Awake() { ins = this; }

void FpsCounter::OnDestroy() {
    if (ins.get() == this) ins = nullptr;
}

void FpsCounter::Start() { ShowFPS(SettingController::IsShowFPSStatus()); }

void FpsCounter::ShowFPS(bool show) {
    if (_fpsText) _fpsText->gameObject()->SetActive(show);
}

std::string FpsCounter::FpsText(float frameSeconds) {
    // 1 / 0 is infinite and a tiny time overflows an int: neither is a rate to show.
    if (!(frameSeconds > 0.f) || !std::isfinite(frameSeconds)) return "";
    const float fps = 1.f / frameSeconds;
    if (!(fps < 1e6f)) return "";
    // The nudge keeps a 60 Hz frame (1 / 0.016666668f = 59.99999) at 60.
    return "FPS: " + std::to_string(static_cast<int>(std::floor(fps * (1.f + 1e-5f))));
}

void FpsCounter::Update() {
    const float now = eng::Time::unscaledTime();
    if (now <= nextUpdateTime) return;
    const std::string text = FpsText(eng::Time::unscaledDeltaTime());
    if (text.empty()) return;  // a frame of no time has no rate: try again on the next one
    if (_fpsText) _fpsText->setText(text);
    nextUpdateTime = now + _hudRefreshRate;
}

}  // namespace bb
