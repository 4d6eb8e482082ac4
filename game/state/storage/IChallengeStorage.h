#pragma once
// Two stored flags per challenge stage: passed, and got over by watching an ad. Every call
// names the challenge (road-map node) and the stage (its challenge achievement).
#include <string>

namespace bb {

class IChallengeStorage {
public:
    virtual ~IChallengeStorage() = default;
    virtual void SetGetOver(const std::string& challengeId, const std::string& achievementId) = 0;
    virtual bool IsGetOver(const std::string& challengeId, const std::string& achievementId) = 0;
    virtual void SetGetOverByAds(const std::string& challengeId, const std::string& achievementId) = 0;
    virtual bool IsGetOverByAds(const std::string& challengeId, const std::string& achievementId) = 0;
    virtual void ClearGetOverByAds(const std::string& challengeId, const std::string& achievementId) = 0;
};

}  // namespace bb
