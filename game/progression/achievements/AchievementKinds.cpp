/*
 * Decides for each kind of achievement which activities can complete it, and builds the mode
 * unlocks in code. Each Match takes the same path: test the activity's kind name, run the filters
 * through MatchAllFilters, and write the id to achievement storage if they all hold. The kind test
 * has to come first because running the filters can advance counters, so an unsuitable activity
 * must be turned away before it reaches them.
 */
#include "game/progression/achievements/AchievementKinds.h"

#include "game/progression/AnimationActionActivity.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/GameOverActivity.h"
#include "game/progression/assets/ProgressionIcons.h"
#include "game/progression/filters/CatalogueFilters.h"
#include "game/state/storage/StorageServices.h"

namespace bb {
namespace {

// The text an activity's KindName is compared with, worked out once on the first call.
const std::string& FinishedKind() {
    static const std::string kind = SimpleTypeName(typeid(GameFinishedActivity));
    return kind;
}
const std::string& ActionKind() {
    static const std::string kind = SimpleTypeName(typeid(AnimationActionActivity));
    return kind;
}
const std::string& LostKind() {
    static const std::string kind = SimpleTypeName(typeid(GameOverActivity));
    return kind;
}

std::shared_ptr<GeneralAchievement> ModeUnlock(const char* id, const char* mode,
                                               std::shared_ptr<StoryModeWeekFilter> filter) {
    auto made = std::make_shared<GeneralAchievement>();
    // The id is the storage key. These objects are made anew each time, so the id alone ties them
    // to what was collected earlier; changing one would make its unlock count as uncollected.
    made->id = id;
    made->show = false;
    made->iconPath = ProgressionIcons::kUnlockModeIcon;
    made->title = std::string(mode) + " mode is unlocked";
    made->content = std::string("You unlock ") + mode + " mode! Let's enjoy!";
    made->filters.push_back(std::move(filter));
    return made;
}

}  // namespace

bool GeneralAchievement::Match(const IGameActivity* activity) {
    if (!activity) return false;
    const std::string kind = activity->KindName();
    if (kind == FinishedKind()) {
        // Rejected before the filters run, so finishing the tutorial does not advance any counter.
        if (IsTutorialFinish(*activity)) return false;
    } else if (kind != ActionKind()) {
        return false;
    }
    if (!MatchAllFilters(*activity)) return false;
    // Written only after every filter holds; from then on UncollectedAchievements leaves this
    // achievement out.
    StorageServices::Instance().GetAchievementStorage().SetCollected(id);
    return true;
}

bool HiddenAchievement::Match(const IGameActivity* activity) {
    if (!activity || activity->KindName() != FinishedKind() || IsTutorialFinish(*activity)) return false;
    if (!MatchAllFilters(*activity)) return false;
    StorageServices::Instance().GetAchievementStorage().SetCollected(id);
    return true;
}

bool LostGameAchievement::Match(const IGameActivity* activity) {
    if (!activity || activity->KindName() != LostKind()) return false;
    if (!MatchAllFilters(*activity)) return false;
    StorageServices::Instance().GetAchievementStorage().SetCollected(id);
    return true;
}

std::shared_ptr<GeneralAchievement> GeneralAchievement::TwoDuelerModeAchievement() {
    return ModeUnlock("TwoDuelerModeAchievement", "Two Dueler", StoryModeWeekFilter::UnlockTwoDuelerFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::ShottingModeAchievement() {
    return ModeUnlock("ShottingModeAchievement", "Shooting", StoryModeWeekFilter::UnlockShottingModeFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::SkyStepModeAchievement() {
    return ModeUnlock("SkyStepModeAchievement", "Sky Step", StoryModeWeekFilter::UnlockSkyStepModeFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::ChallengeAchievement() {
    return ModeUnlock("ChallengeAchievement", "Challenge", StoryModeWeekFilter::UnlockChallengeModeFilter());
}
std::shared_ptr<GeneralAchievement> GeneralAchievement::NodeUpModeAchievement() {
    // The id says NodeUp while the player reads "Note Up mode is unlocked". The two need not
    // agree, since only the id is stored.
    return ModeUnlock("NodeUpModeAchievement", "Note Up", StoryModeWeekFilter::UnlockNoteUpModeFilter());
}

}  // namespace bb
