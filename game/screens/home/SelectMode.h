#pragma once
// The difficulty picker of the mode-select screen and of every song row: one shown object per
// difficulty, arrows that wrap both ways, and an interstitial chance on every change.
#include <vector>

#include "engine/core/Core.h"
#include "game/state/catalogue/GameMode.h"

namespace bb {

class SelectMode : public eng::Component {
public:
    DifficultMode currentDifficultMode = DifficultMode::normal;
    // One per difficulty, in the order of DifficultMode; only the current one is shown.
    std::vector<eng::Ref<eng::GameObject>> listDifficultMode;

    void ShowCurrentMode();
    void NextMode();
    void PreviousMode();

protected:
    void Start() override;

private:
    void Step(int by);
};

}  // namespace bb
