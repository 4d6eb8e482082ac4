#pragma once
#include "game/state/storage/IStoryProgressStorage.h"
#include "game/state/storage/PrefsStorage.h"

namespace bb {

// Key: "current-week-unlock", the same key the level state uses outside event mode for
// downward notes.
class StoryProgressStorage : public PrefsStorage, public IStoryProgressStorage {
public:
    int GetCurrentWeekUnlock() override;
    void SetCurrentWeekUnlock(int week) override;
};

}  // namespace bb
