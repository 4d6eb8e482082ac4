#pragma once
// One stage of a challenge node: a song (by its song filter) at a difficulty, under the
// conditions of its filters. Passing or getting it over is stored per (node id, stage id);
// the stage itself is never collected.
#include <memory>
#include <string>
#include <vector>

#include "game/progression/achievements/BaseAchievement.h"
#include "game/progression/filters/CatalogueFilters.h"
#include "game/state/catalogue/GameMode.h"

namespace bb {

class ChallengeAchievement : public BaseAchievement {
public:
    std::shared_ptr<SongFilter> songFilter;
    ::bb::DifficultMode difficultMode = ::bb::DifficultMode::normal;

    std::string SongId() const;
    ::bb::DifficultMode DifficultMode() const { return difficultMode; }
    // Every condition's description, one per line.
    std::string Description() const;
    // The base keyword filters, then the song filter: "~songName~" always names the stage's song.
    std::vector<const IKeywordFilter*> KeyworkFilters() const override;
    bool Show() const override { return true; }
    std::vector<ILiveCheckerFilter*> GetCheckerFilters() const;

    bool IsBroke(const MatchRecorder& record) const;
    std::string LiveUpdate(const MatchRecorder& record) const;
    std::string EndUpdate(const MatchRecordView& view) const;
    // A finished song meeting every condition; nothing is stored.
    bool Match(const IGameActivity* activity) override;

    bool IsGetOver(const std::string& nodeId) const;
    bool IsGetOverByAds(const std::string& nodeId) const;
    void SetGetOverByAds(const std::string& nodeId) const;
    void SetPassed(const std::string& nodeId) const;
};

using ChallengeAchievementPtr = std::shared_ptr<ChallengeAchievement>;

}  // namespace bb
