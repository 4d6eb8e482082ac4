#pragma once
// Conditions on what was played: a song of the level state's ordered list, a story week, and a
// story week cleared in story mode.
#include <memory>
#include <string>

#include "game/progression/filters/BaseAchievementFilter.h"
#include "game/progression/filters/LiveFilters.h"
#include "game/state/catalogue/Song.h"

namespace bb {

class SongFilter : public BaseAchievementFilter, public IKeywordFilter, public IAvatarFilter {
public:
    bool targetSpecificSong = false;
    int songIndex = 0;
    std::string songId;

    bool TargetSpecificSong() const { return targetSpecificSong; }
    // By id when targeting a specific song, else by index of the current ordered list (an index
    // outside it is logged and gives the last song). Null when the list is empty or has no
    // song of that id.
    SongPtr GetSong() const;

    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override;
    // "~songName~", "~singer~", "~week~"; empty without a song.
    std::string ReplaceKeywords(const std::string& text) const override;
    std::shared_ptr<eng::Sprite> Icon() const override;
};

class WeekFilter : public BaseAchievementFilter, public IAvatarFilter {
public:
    int week = 0;  // a week index
    std::string weekId;
    bool useWeekId = false;

    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override;
    // The opponent of the week's first song; null for a week without songs.
    std::shared_ptr<eng::Sprite> Icon() const override;

    // The week a mode's unlock names: min(unlock week, last week) as an index.
    static std::shared_ptr<WeekFilter> TwoDuelerWeekFilter();
    static std::shared_ptr<WeekFilter> ShootingWeekFilter();
    static std::shared_ptr<WeekFilter> SkyStepWeekFilter();
    static std::shared_ptr<WeekFilter> ChallengeWeekFilter();
    static std::shared_ptr<WeekFilter> NoteUpWeekFilter();
};

// Every song of a story week finished in story mode under the miss limit, the week cleared.
// The songs kept so far are stored per achievement and week.
class StoryModeWeekFilter : public BaseAchievementFilter, public IAvatarFilter {
public:
    std::shared_ptr<WeekFilter> weekFilter;
    std::shared_ptr<MissFilter> missFilter;

    bool Match(const IAchievementCondition* payload) override;
    std::string Description() const override;
    std::shared_ptr<eng::Sprite> Icon() const override;

    static std::shared_ptr<StoryModeWeekFilter> UnlockTwoDuelerFilter();
    static std::shared_ptr<StoryModeWeekFilter> UnlockShottingModeFilter();
    static std::shared_ptr<StoryModeWeekFilter> UnlockSkyStepModeFilter();
    static std::shared_ptr<StoryModeWeekFilter> UnlockChallengeModeFilter();
    static std::shared_ptr<StoryModeWeekFilter> UnlockNoteUpModeFilter();
};

}  // namespace bb
