#pragma once
// The road map: the start node and, through the next-node links, every other. Links form a
// graph without cycles (the loader refuses cycles); a node may follow several parents.
#include <memory>
#include <vector>

#include "game/progression/challenges/BaseChallenge.h"

namespace bb {

class ChallengeRoadMap {
public:
    static constexpr const char* kContentPath = "progression/challenges";
    static constexpr const char* kRoadMapId = "road-map";

    ChallengePtr start;
    const ChallengePtr& StartChallenge() const { return start; }

    // Sets CanPlay on every node reached from the start: the start can always be played, any
    // other node when any one of its parents is got over. Returns the nodes reached, each once,
    // parents before their children.
    std::vector<ChallengePtr> ApplyRoadMapRule() const;

    // The built-in road map (content/progression/challenges.json, cached); null with a log
    // line when the file is missing or broken.
    static std::shared_ptr<ChallengeRoadMap> LoadBuiltIn();
};

}  // namespace bb
