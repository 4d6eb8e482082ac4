/*
 * Reads the best score on waking, with 0 as the default; a changed score is stored only through
 * SaveData.
 */
#include "game/modes/skystep/tools/SavingHandler.h"

#include "engine/storage/Prefs.h"

namespace bb {

void SavingHandler::Awake() {
    Singleton<SavingHandler>::Awake();
    LoadData();
}

void SavingHandler::LoadData() { bestScore = eng::Prefs::GetInt(kBestScoreKey, 0); }

void SavingHandler::SaveData() { eng::Prefs::SetInt(kBestScoreKey, bestScore); }

}  // namespace bb
