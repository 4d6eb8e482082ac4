/*
 * Declares the store for challenge marks, which implements IChallengeStorage on top of
 * PrefsStorage and adds no data fields of its own.
 */
#pragma once
#include "game/state/storage/IChallengeStorage.h"
#include "game/state/storage/PrefsStorage.h"

namespace bb {

// Keys: "ChallengeStorage_GetOver_" and "ChallengeStorage_GetOverByAds_", each followed by
// challenge id + "_" + achievement id; 1 = set.
class ChallengeStorage : public PrefsStorage, public IChallengeStorage {
public:
    void SetGetOver(const std::string& challengeId, const std::string& achievementId) override;
    bool IsGetOver(const std::string& challengeId, const std::string& achievementId) override;
    void SetGetOverByAds(const std::string& challengeId, const std::string& achievementId) override;
    bool IsGetOverByAds(const std::string& challengeId, const std::string& achievementId) override;
    // Resets the ads mark only; the one from SetGetOver has no counterpart here and stays set.
    void ClearGetOverByAds(const std::string& challengeId, const std::string& achievementId) override;
};

}  // namespace bb
