#include "game/screens/locks/ModeLocker.h"

#include <algorithm>

#include "engine/ui/UI.h"
#include "game/screens/popups/SomethingWentWrong.h"
#include "game/state/common/CommonExtensions.h"
#include "game/state/storage/IStoryProgressStorage.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/StorageServices.h"

namespace bb {

int ModeLocker::CappedWeek(int constant) {
    LevelController* level = LevelController::ins.get();
    if (!level) return constant;
    // Clearing the last local week stores the week after it; remote weeks are never played
    // here, so they never keep a mode shut.
    return std::min(constant, level->GetMaxWeekLocal() + 1);
}

bool ModeLocker::IsLocked() const {
    return StorageServices::Instance().GetStoryProgressStorage().GetCurrentWeekUnlock() < RequiredWeek();
}

std::string ModeLocker::WarningHead() const {
    // The ordinal of 0 or less does not exist; such a mode is never locked anyway.
    return std::string(kWarningHead) + CommonExtensions::ToOrdinal(std::max(1, RequiredWeek()));
}

void ModeLocker::Start() {
    button = GetComponent<eng::Button>();
    const bool locked = IsLocked();
    if (lockIcon) lockIcon->SetActive(locked);
    if (!locked || !button) return;
    button->colors.normalColor = eng::Color{0.5f, 0.5f, 0.5f, 1.f};
    CommonExtensions::ClearButtonListeners(button.get());
    eng::Ref<ModeLocker> self(this);
    button->onClick.Subscribe([self] {
        if (ModeLocker* locker = self.get()) locker->ShowLockedWarning();
    });
}

void ModeLocker::ShowLockedWarning() { ShowText(WarningHead() + " in STORY MODE to unlock this mode"); }

void ModeLocker::ShowText(const std::string& text) {
    if (SomethingWentWrong* warning = modeWarning.get()) warning->ShowWarning(text);
}

}  // namespace bb
