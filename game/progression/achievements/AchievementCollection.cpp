/*
 * Joins the five mode unlocks made in code with the achievements read from the content file, and
 * runs an activity past those not yet collected. Whether one is collected is looked up by id in
 * storage, so the unlocks can be rebuilt on every call and still be known as collected. A loaded
 * collection hangs on an object that outlives its scene, so later callers get the same collection
 * with the same filter objects.
 */
#include "game/progression/achievements/AchievementCollection.h"

#include "engine/core/Core.h"
#include "engine/core/base/Log.h"
#include "game/progression/achievements/AchievementKinds.h"
#include "game/progression/assets/ProgressionAssets.h"

namespace bb {
namespace {

// The loaded collection, kept for the run on an object of its own: the in-memory counts of its
// filters must outlive the scenes in between that show no achievement (home, the song lists).
class KeptAchievementCollection : public eng::Component {
public:
    static inline eng::Ref<KeptAchievementCollection> kept;
    std::shared_ptr<AchievementCollection> collection;
};

}  // namespace

std::vector<AchievementPtr> AchievementCollection::AllAchievements() const {
    std::vector<AchievementPtr> all{GeneralAchievement::TwoDuelerModeAchievement(),
                                    GeneralAchievement::ShottingModeAchievement(),
                                    GeneralAchievement::SkyStepModeAchievement(),
                                    GeneralAchievement::ChallengeAchievement(),
                                    GeneralAchievement::NodeUpModeAchievement()};
    // Null entries are dropped here, which lets the loops below dereference each element
    // unchecked.
    for (const AchievementPtr& achievement : allAchievements)
        if (achievement) all.push_back(achievement);
    return all;
}

std::vector<AchievementPtr> AchievementCollection::UncollectedAchievements() const {
    std::vector<AchievementPtr> out;
    // The loop walks a list made for this call, so moving pointers out of it takes nothing from
    // the collection itself.
    for (AchievementPtr& achievement : AllAchievements())
        if (!achievement->Collected()) out.push_back(std::move(achievement));
    return out;
}

std::vector<AchievementPtr> AchievementCollection::Match(const IGameActivity* activity) const {
    std::vector<AchievementPtr> matched;
    if (!activity) return matched;
    // Despite the const, this changes state: matches are written to storage and counting filters
    // advance. The same activity passed twice would be counted twice.
    for (AchievementPtr& achievement : UncollectedAchievements())
        if (achievement->Match(activity)) matched.push_back(std::move(achievement));
    return matched;
}

std::shared_ptr<AchievementCollection> AchievementCollection::LoadBuiltIn() {
    if (KeptAchievementCollection* held = KeptAchievementCollection::kept.get()) return held->collection;
    std::shared_ptr<const ProgressionAssets> assets = ProgressionAssets::Load(kContentPath);
    std::shared_ptr<AchievementCollection> collection =
        assets ? assets->Get<AchievementCollection>(kCollectionId) : nullptr;
    if (!collection) {
        eng::Log::Warning("AchievementCollection :: no collection, only the mode unlocks :: " +
                          std::string(kContentPath));
        return std::make_shared<AchievementCollection>();  // asked for again by the next scene
    }
    eng::GameObject* holder = eng::GameObject::Create("AchievementCollection");
    eng::DontDestroyOnLoad(holder);
    KeptAchievementCollection* held = holder->AddComponent<KeptAchievementCollection>();
    held->collection = collection;
    KeptAchievementCollection::kept = held;
    return collection;
}

}  // namespace bb
