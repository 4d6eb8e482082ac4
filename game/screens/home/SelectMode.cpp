/*
 * Keeps the chosen difficulty and shows its object out of the list. Both arrows go through Step,
 * which wraps the value, updates the display and gives the ads a chance.
 */
#include "game/screens/home/SelectMode.h"

#include "game/services/ads/AdsManager.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {
namespace {

constexpr int kModeCount = 3;

}  // namespace

void SelectMode::Start() {
    if (LevelController* level = LevelController::ins.get()) currentDifficultMode = level->gameDifficultMode;
    ShowCurrentMode();
}

void SelectMode::ShowCurrentMode() {
    for (std::size_t i = 0; i < listDifficultMode.size(); ++i)
        if (eng::GameObject* mode = listDifficultMode[i].get())
            mode->SetActive(static_cast<int>(i) == static_cast<int>(currentDifficultMode));
}

void SelectMode::NextMode() { Step(1); }

void SelectMode::PreviousMode() { Step(-1); }

void SelectMode::Step(int by) {
    // Adding kModeCount before the remainder keeps a step back from going negative: from 0, (0 - 1
    // + 3) % 3 = 2.
    const int next = (static_cast<int>(currentDifficultMode) + by + kModeCount) % kModeCount;
    currentDifficultMode = static_cast<DifficultMode>(next);
    ShowCurrentMode();
    if (AdsManager* ads = AdsManager::ins.get()) ads->ShowAdsAndLoading(false);
}

}  // namespace bb
