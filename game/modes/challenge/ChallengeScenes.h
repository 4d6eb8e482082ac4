#pragma once
// The challenge mode's scenes: "Challenge" (the road map) and "GameChallenge" (one stage
// played as a battle, with the stage's judge and live lines, the two challenge panels and the
// road map asleep over them).
namespace bb {

class ChallengeController;
class ChallengeGameController;

class ChallengeScenes {
public:
    ChallengeScenes() = delete;

    static void Register();
    static ChallengeController* BuildRoadMapScene();
    static ChallengeGameController* BuildGameScene();
};

}  // namespace bb
