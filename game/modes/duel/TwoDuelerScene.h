#pragma once
// The "GameTwoDueler" scene: the battle's scene split at world y = 0, with the duel's
// controller, the upper half's highway (container, lane anchors, far end line), the mask that
// shows each half only its own notes, the shared health bar on the split line and the duel's
// result panel.
namespace bb {

class TwoDuelerGameController;

class TwoDuelerScene {
public:
    static constexpr const char* kSceneName = "GameTwoDueler";
    // World units: both halves' notes come in at the split line, hidden by the mask until they
    // cross it, one second before their tap lines at the duel's base speed.
    static constexpr float kSpawnOffset = 0.8f;
    static constexpr float kFarEndY = 6.5f;

    static void Register();
    static TwoDuelerGameController* Build();
};

}  // namespace bb
