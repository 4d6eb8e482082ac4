#include "game/progression/achievements/AchievementCollection.h"

#include "engine/core/Log.h"
#include "game/progression/achievements/AchievementKinds.h"
#include "game/progression/assets/ProgressionAssets.h"

namespace bb {

std::vector<AchievementPtr> AchievementCollection::AllAchievements() const {
    std::vector<AchievementPtr> all{GeneralAchievement::TwoDuelerModeAchievement(),
                                    GeneralAchievement::ShottingModeAchievement(),
                                    GeneralAchievement::SkyStepModeAchievement(),
                                    GeneralAchievement::ChallengeAchievement(),
                                    GeneralAchievement::NodeUpModeAchievement()};
    for (const AchievementPtr& achievement : allAchievements)
        if (achievement) all.push_back(achievement);
    return all;
}

std::vector<AchievementPtr> AchievementCollection::UncollectedAchievements() const {
    std::vector<AchievementPtr> out;
    for (AchievementPtr& achievement : AllAchievements())
        if (!achievement->Collected()) out.push_back(std::move(achievement));
    return out;
}

std::vector<AchievementPtr> AchievementCollection::Match(const IGameActivity* activity) const {
    std::vector<AchievementPtr> matched;
    if (!activity) return matched;
    for (AchievementPtr& achievement : UncollectedAchievements())
        if (achievement->Match(activity)) matched.push_back(std::move(achievement));
    return matched;
}

std::shared_ptr<AchievementCollection> AchievementCollection::LoadBuiltIn() {
    std::shared_ptr<const ProgressionAssets> assets = ProgressionAssets::Load(kContentPath);
    std::shared_ptr<AchievementCollection> collection =
        assets ? assets->Get<AchievementCollection>(kCollectionId) : nullptr;
    if (!collection) {
        eng::Log::Warning("AchievementCollection :: no collection, only the mode unlocks :: " +
                          std::string(kContentPath));
        collection = std::make_shared<AchievementCollection>();
    }
    return collection;
}

}  // namespace bb
