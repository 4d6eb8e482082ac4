#pragma once
// Builds the challenge screens in code: the road map (its own screen in "Challenge", an
// overlay asleep over the challenge song) with its node, fork and stage-cell templates and the
// stage popup, and the two panels of the challenge song.
namespace eng {
class GameObject;
}

namespace bb {

class ChallengeBrokenGameResult;
class ChallengeController;
class ChallengeGameResult;

class ChallengeScreens {
public:
    ChallengeScreens() = delete;

    // The road map over `canvas`, with its back button and popup; `overlay`: built asleep,
    // shown only when asked.
    static ChallengeController* BuildRoadMap(eng::GameObject* canvas, bool overlay);
    static ChallengeGameResult* BuildResultPanel(eng::GameObject* canvas);
    static ChallengeBrokenGameResult* BuildBrokenPanel(eng::GameObject* canvas);
};

}  // namespace bb
