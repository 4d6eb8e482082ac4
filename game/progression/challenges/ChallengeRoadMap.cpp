/*
 * Decides which challenges of the road map can be played, and loads the built-in map. The rule
 * collects the nodes reachable from the start, resets their flags, then visits them parents first,
 * opening the children of each node that is got over.
 */
#include "game/progression/challenges/ChallengeRoadMap.h"

#include <algorithm>
#include <map>

#include "engine/core/base/Log.h"
#include "game/progression/assets/ProgressionAssets.h"

namespace bb {

std::vector<ChallengePtr> ChallengeRoadMap::ApplyRoadMapRule() const {
    std::vector<ChallengePtr> reached;
    if (!start) return reached;
    // Every node reachable, then parents counted, then a topological order (Kahn) so a node
    // is decided only after all its parents, whatever order the links list them in.
    std::map<const BaseChallenge*, int> parents;
    std::vector<ChallengePtr> stack{start};
    std::vector<ChallengePtr> all;
    while (!stack.empty()) {
        ChallengePtr node = stack.back();
        stack.pop_back();
        // A node with several parents is pushed once per link, so repeats are dropped here.
        if (std::find(all.begin(), all.end(), node) != all.end()) continue;
        all.push_back(node);
        for (const ChallengePtr& next : node->NextChallenges()) stack.push_back(next);
    }
    for (const ChallengePtr& node : all) {
        // Flags left by an earlier run are cleared before any parent can open a node again.
        node->SetCanPlay(false);
        for (const ChallengePtr& next : node->NextChallenges()) ++parents[next.get()];
    }
    start->SetCanPlay(true);
    std::vector<ChallengePtr> ready{start};
    while (!ready.empty()) {
        ChallengePtr node = ready.front();
        ready.erase(ready.begin());
        reached.push_back(node);
        const bool gotOver = node->IsGotOver();
        for (const ChallengePtr& next : node->NextChallenges()) {
            if (gotOver) next->SetCanPlay(true);
            // A child of two parents counts 2, then 1, and is queued at 0, so once; the first
            // parent may already have opened it.
            if (--parents[next.get()] == 0) ready.push_back(next);
        }
    }
    return reached;
}

std::shared_ptr<ChallengeRoadMap> ChallengeRoadMap::LoadBuiltIn() {
    std::shared_ptr<const ProgressionAssets> assets = ProgressionAssets::Load(kContentPath);
    std::shared_ptr<ChallengeRoadMap> map = assets ? assets->Get<ChallengeRoadMap>(kRoadMapId) : nullptr;
    if (!map) eng::Log::Warning("ChallengeRoadMap :: no road map :: " + std::string(kContentPath));
    return map;
}

}  // namespace bb
