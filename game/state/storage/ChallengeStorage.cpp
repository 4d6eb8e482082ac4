/*
 * Stores two independent marks for each pair of challenge and achievement, one of them for ads, as
 * integers under composed keys. Setters and getters build their keys with the same helpers, so a
 * read finds what the matching write stored.
 */
#include "game/state/storage/ChallengeStorage.h"

namespace bb {
namespace {

// Ids "c1" and "a2" give "ChallengeStorage_GetOver_c1_a2".
std::string GetOverKey(const std::string& challengeId, const std::string& achievementId) {
    return "ChallengeStorage_GetOver_" + challengeId + "_" + achievementId;
}

std::string GetOverByAdsKey(const std::string& challengeId, const std::string& achievementId) {
    return "ChallengeStorage_GetOverByAds_" + challengeId + "_" + achievementId;
}

}  // namespace

void ChallengeStorage::SetGetOver(const std::string& challengeId, const std::string& achievementId) {
    Save(GetOverKey(challengeId, achievementId), 1);
}

bool ChallengeStorage::IsGetOver(const std::string& challengeId, const std::string& achievementId) {
    return Load(GetOverKey(challengeId, achievementId), 0) == 1;
}

void ChallengeStorage::SetGetOverByAds(const std::string& challengeId, const std::string& achievementId) {
    Save(GetOverByAdsKey(challengeId, achievementId), 1);
}

bool ChallengeStorage::IsGetOverByAds(const std::string& challengeId, const std::string& achievementId) {
    return Load(GetOverByAdsKey(challengeId, achievementId), 0) == 1;
}

void ChallengeStorage::ClearGetOverByAds(const std::string& challengeId, const std::string& achievementId) {
    // Writes 0 instead of removing the entry; that equals the default, so IsGetOverByAds reads
    // false just as for a pair never set.
    Save(GetOverByAdsKey(challengeId, achievementId), 0);
}

}  // namespace bb
