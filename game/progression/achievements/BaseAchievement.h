#pragma once
// An achievement asset: its texts (with keywords its filters fill in), its icon and the
// filters that must all hold. The kinds decide which activities it can match and whether the
// list shows it.
#include <memory>
#include <string>
#include <vector>

#include "game/progression/achievements/IAchievement.h"
#include "game/progression/filters/BaseAchievementFilter.h"

namespace bb {

class BaseAchievement : public IAchievement {
public:
    std::string id;
    // The picture, or where it is (ProgressionIcons): decoded the first time the icon is asked
    // for, so loading the achievements decodes no image.
    mutable std::shared_ptr<eng::Sprite> icon;
    std::string iconPath;
    bool usedSongOrWeekSprite = false;
    std::string title;
    std::string content;
    std::vector<FilterPtr> filters;

    const std::string& Id() const override { return id; }
    std::shared_ptr<eng::Sprite> Icon() const override;
    std::string Title() const override { return Rewrite(title); }
    std::string Content() const override { return Rewrite(content); }
    bool Collected() const override;
    AchievementProgress Progress() override;

    virtual bool Show() const = 0;
    // The filters that rewrite texts, in list order.
    virtual std::vector<const IKeywordFilter*> KeyworkFilters() const;
    const std::vector<FilterPtr>& Filters() const { return filters; }
    bool HasAvatarAchievementFilter() const;
    // The achievement's own picture, decoded now if it was not yet.
    std::shared_ptr<eng::Sprite> OwnIcon() const;

protected:
    // Every filter in order, each told the achievement's id and handed a fresh payload, none
    // skipped after a failure (counters count, story weeks keep their songs); true when all hold.
    bool MatchAllFilters(const IGameActivity& activity);
    // The record of a finished song is on the tutorial, which collects nothing.
    static bool IsTutorialFinish(const IGameActivity& activity);
    std::string Rewrite(const std::string& text) const;
};

using AchievementPtr = std::shared_ptr<BaseAchievement>;

}  // namespace bb
