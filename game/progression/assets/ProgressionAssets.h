#pragma once
// The progression's content: filters, achievements, challenge stages and nodes, the
// achievement collection and the road map, each an entry of one file with its own id and kind,
// referring to the others by id (a node may be the child of several parents).
//
//   {"assets": [
//     {"id": "miss-under-3", "kind": "MissFilter", "totalMiss": 3, "compareModes": "LESS_THAN"},
//     {"id": "week-one", "kind": "WeekFilter", "week": 1},
//     {"id": "week-one-clean", "kind": "StoryModeWeekFilter", "weekFilter": "week-one",
//      "missFilter": "miss-under-3"},
//     {"id": "clean-week", "kind": "GeneralAchievement", "title": "...", "content": "...",
//      "icon": "icons/op-ti-nhip", "usedSongOrWeekSprite": true, "filters": ["week-one-clean"]},
//     {"id": "achievements", "kind": "AchievementCollection", "allAchievements": ["clean-week"]},
//     {"id": "stage-a", "kind": "ChallengeAchievement", "songFilter": "song-x",
//      "difficultMode": "hard", "filters": ["miss-under-3"]},
//     {"id": "node-a", "kind": "GeneralChallenge", "challengeAchievements": ["stage-a"],
//      "nextChallenges": ["node-b"]},
//     {"id": "road-map", "kind": "ChallengeRoadMap", "start": "node-a"}]}
//
// Enum values are written by name: compareModes "EQUALS" | "LESS_THAN" | "MORE_THAN",
// gameMode a MatchGameMode member ("StoryMode"), difficultMode "easy" | "normal" | "hard",
// dayOfWeek "Sunday".."Saturday". An entry with an unknown kind, no id, a key of the wrong type,
// a number out of range, a reference to a missing entry or one of the wrong kind, or a link
// that closes a cycle is refused with a logged reason; what refers to it through a single
// reference or a filter list is refused with it; a list of achievements, stages or next nodes
// leaves it out. Everything else still loads.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progression/achievements/AchievementCollection.h"
#include "game/progression/challenges/BaseChallenge.h"
#include "game/progression/challenges/ChallengeRoadMap.h"
#include "game/progression/filters/BaseAchievementFilter.h"

namespace bb {

class ProgressionAssets {
public:
    static constexpr int kMaxEntries = 2000;

    // Through the resources ("progression/achievements" -> .json), cached; null with a log
    // line when the file is missing or is not a JSON object.
    static std::shared_ptr<const ProgressionAssets> Load(std::string_view path);
    static std::shared_ptr<ProgressionAssets> FromJson(std::string_view text, const std::string& path);

    // The entry of that id as T (a filter, achievement or node kind, the collection or the road
    // map); null when missing, refused or of another kind.
    template <class T>
    std::shared_ptr<T> Get(const std::string& id) const {
        if constexpr (std::is_base_of_v<BaseAchievementFilter, T>)
            return std::dynamic_pointer_cast<T>(Find(filters_, id));
        else if constexpr (std::is_base_of_v<BaseAchievement, T>)
            return std::dynamic_pointer_cast<T>(Find(achievements_, id));
        else if constexpr (std::is_base_of_v<BaseChallenge, T>)
            return std::dynamic_pointer_cast<T>(Find(challenges_, id));
        else if constexpr (std::is_same_v<T, AchievementCollection>)
            return Find(collections_, id);
        else
            return Find(roadMaps_, id);
    }
    // Ids refused, each with its reason.
    const std::map<std::string, std::string>& Refused() const { return refused_; }

private:
    friend class ProgressionAssetReader;
    template <class M>
    static typename M::mapped_type Find(const M& map, const std::string& id) {
        auto it = map.find(id);
        return it == map.end() ? nullptr : it->second;
    }

    std::string path_;
    std::map<std::string, nlohmann::json> entries_;
    std::vector<std::string> order_;  // the entries' ids in file order
    std::map<std::string, FilterPtr> filters_;
    std::map<std::string, AchievementPtr> achievements_;
    std::map<std::string, ChallengePtr> challenges_;
    std::map<std::string, std::shared_ptr<AchievementCollection>> collections_;
    std::map<std::string, std::shared_ptr<ChallengeRoadMap>> roadMaps_;
    std::map<std::string, std::string> refused_;
    std::vector<std::string> resolving_;  // the references being followed, for cycles
};

}  // namespace bb
