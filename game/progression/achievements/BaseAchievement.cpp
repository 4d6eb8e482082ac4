/*
 * Holds what the achievement kinds share: finding a picture, filling keywords into texts, adding
 * up progress and running the filters on an activity. The filter list drives most of this, and its
 * loops tolerate null entries. Asking for progress or a match first writes this achievement's id
 * into the filter, so neither call is a pure read.
 */
#include "game/progression/achievements/BaseAchievement.h"

#include "game/progression/GameFinishedActivity.h"
#include "game/progression/assets/ProgressionIcons.h"
#include "game/progression/filters/CountableFilters.h"
#include "game/state/catalogue/Song.h"
#include "game/state/storage/StorageServices.h"

namespace bb {

std::shared_ptr<eng::Sprite> BaseAchievement::OwnIcon() const {
    // A load that gives null leaves the icon unset, so the next call tries again.
    if (!icon && !iconPath.empty()) icon = ProgressionIcons::Load(iconPath);
    return icon;
}

std::shared_ptr<eng::Sprite> BaseAchievement::Icon() const {
    if (!usedSongOrWeekSprite) return OwnIcon();
    for (const FilterPtr& filter : filters) {
        if (!filter || !filter->IsAvatarAchievementFilter()) continue;
        // The first filter that reports itself as an avatar filter decides. It gives its own
        // picture or, if it counts others, that of its first target with one; a counting filter
        // without such a target yields null, not OwnIcon.
        if (const auto* avatar = dynamic_cast<const IAvatarFilter*>(filter.get())) return avatar->Icon();
        if (const auto* countable = dynamic_cast<const BaseCountableFilter*>(filter.get())) {
            for (const FilterPtr& target : countable->targets)
                if (const auto* avatar = dynamic_cast<const IAvatarFilter*>(target.get())) return avatar->Icon();
            return nullptr;
        }
        break;
    }
    return OwnIcon();
}

bool BaseAchievement::Collected() const { return StorageServices::Instance().GetAchievementStorage().IsCollected(id); }

AchievementProgress BaseAchievement::Progress() {
    AchievementProgress sum;
    for (const FilterPtr& filter : filters) {
        if (!filter) continue;
        // Two achievements naming the same filter entry share one object, so the id must be set
        // again right before each use.
        filter->achievementId = id;
        const AchievementProgress part = filter->Progress();
        // Parts are added up: 3 of 10 and 1 of 1 give 4 of 11.
        sum.Current += part.Current;
        sum.Target += part.Target;
    }
    return sum;
}

std::vector<const IKeywordFilter*> BaseAchievement::KeyworkFilters() const {
    std::vector<const IKeywordFilter*> out;
    for (const FilterPtr& filter : filters)
        if (const auto* keyword = dynamic_cast<const IKeywordFilter*>(filter.get())) out.push_back(keyword);
    return out;
}

bool BaseAchievement::HasAvatarAchievementFilter() const {
    for (const FilterPtr& filter : filters)
        if (filter && filter->IsAvatarAchievementFilter()) return true;
    return false;
}

bool BaseAchievement::MatchAllFilters(const IGameActivity& activity) {
    bool all = true;
    for (const FilterPtr& filter : filters) {
        if (!filter) {
            all = false;
            continue;
        }
        filter->achievementId = id;
        const std::shared_ptr<IAchievementCondition> payload = activity.Condition();
        // Matched before it is combined: writing all && filter->Match(...) would skip the
        // remaining filters after a failure.
        const bool matched = filter->Match(payload.get());
        all = all && matched;
    }
    return all;
}

bool BaseAchievement::IsTutorialFinish(const IGameActivity& activity) {
    const auto* finished = dynamic_cast<const GameFinishedActivity*>(&activity);
    return finished && finished->GetRecorder() && finished->GetRecorder()->SongId == Song::TutorialId;
}

std::string BaseAchievement::Rewrite(const std::string& text) const {
    std::string out = text;
    // Each filter rewrites the result of the one before, so list order can matter.
    for (const IKeywordFilter* keyword : KeyworkFilters()) out = keyword->ReplaceKeywords(out);
    return out;
}

}  // namespace bb
