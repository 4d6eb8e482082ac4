/*
 * Evaluates a stage by asking its filters and keeps its outcome in the challenge storage. Match
 * puts a finished song to all filters, while IsBroke, LiveUpdate and EndUpdate consult only those
 * that are also live checkers. The outcome is two marks per node and stage id: got over, and got
 * over by ads.
 */
#include "game/progression/challenges/ChallengeAchievement.h"

#include "game/progression/GameFinishedActivity.h"
#include "game/state/storage/StorageServices.h"

namespace bb {

// Empty when there is no song filter or it yields no song.
std::string ChallengeAchievement::SongId() const {
    const SongPtr song = songFilter ? songFilter->GetSong() : nullptr;
    return song ? song->id : "";
}

std::string ChallengeAchievement::Description() const {
    std::string out;
    for (const FilterPtr& filter : filters) {
        if (!filter) continue;
        if (!out.empty()) out += "\n";
        out += filter->Description();
    }
    return out;
}

std::vector<const IKeywordFilter*> ChallengeAchievement::KeyworkFilters() const {
    std::vector<const IKeywordFilter*> out = BaseAchievement::KeyworkFilters();
    if (songFilter) out.push_back(songFilter.get());
    return out;
}

std::vector<ILiveCheckerFilter*> ChallengeAchievement::GetCheckerFilters() const {
    std::vector<ILiveCheckerFilter*> out;
    // A null filter casts to null and is left out as well. The pointers are borrowed from filters,
    // so they must not outlive its entries.
    for (const FilterPtr& filter : filters)
        if (auto* checker = dynamic_cast<ILiveCheckerFilter*>(filter.get())) out.push_back(checker);
    return out;
}

bool ChallengeAchievement::IsBroke(const MatchRecorder& record) const {
    for (const ILiveCheckerFilter* checker : GetCheckerFilters())
        if (checker->IsBroke(record)) return true;
    return false;
}

std::string ChallengeAchievement::LiveUpdate(const MatchRecorder& record) const {
    std::string out;
    for (const ILiveCheckerFilter* checker : GetCheckerFilters()) {
        // The break depends on the text so far, not on the position: "" then "x" gives "x", but
        // "x" then "" gives "x" and a trailing line break.
        if (!out.empty()) out += "\n";
        out += checker->LiveUpdate(record);
    }
    return out;
}

std::string ChallengeAchievement::EndUpdate(const MatchRecordView& view) const {
    std::string out;
    for (ILiveCheckerFilter* checker : GetCheckerFilters()) {
        if (!out.empty()) out += "\n";
        out += "- " + checker->EndUpdate(view);
    }
    return out;
}

bool ChallengeAchievement::Match(const IGameActivity* activity) {
    if (!activity || activity->KindName() != SimpleTypeName(typeid(GameFinishedActivity))) return false;
    return MatchAllFilters(*activity);
}

bool ChallengeAchievement::IsGetOver(const std::string& nodeId) const {
    return StorageServices::Instance().GetChallengeStorage().IsGetOver(nodeId, id);
}

bool ChallengeAchievement::IsGetOverByAds(const std::string& nodeId) const {
    return StorageServices::Instance().GetChallengeStorage().IsGetOverByAds(nodeId, id);
}

void ChallengeAchievement::SetGetOverByAds(const std::string& nodeId) const {
    IChallengeStorage& storage = StorageServices::Instance().GetChallengeStorage();
    // Both marks are set, so IsGetOver holds for an ad as well as for a pass.
    storage.SetGetOver(nodeId, id);
    storage.SetGetOverByAds(nodeId, id);
}

void ChallengeAchievement::SetPassed(const std::string& nodeId) const {
    IChallengeStorage& storage = StorageServices::Instance().GetChallengeStorage();
    storage.SetGetOver(nodeId, id);
    // A real pass replaces one got by an ad: the stage stays got over but no longer counts as got
    // over by ads.
    storage.ClearGetOverByAds(nodeId, id);
}

}  // namespace bb
