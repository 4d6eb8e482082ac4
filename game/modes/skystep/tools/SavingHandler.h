#pragma once
// The chart maker's best score, kept in the key-value store under "bestScore".
#include "game/state/scene/Singleton.h"

namespace bb {

class SavingHandler : public Singleton<SavingHandler> {
public:
    static constexpr const char* kBestScoreKey = "bestScore";

    int bestScore = 0;

    void LoadData();
    void SaveData();

protected:
    void Awake() override;
};

}  // namespace bb
