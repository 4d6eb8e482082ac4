#pragma once
// The result panel of a challenge song: WIN or LOSE, the stage's conditions against the play,
// and the ways on: Home, Next on a win, Replay and the unlock by advertisement on a loss.
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/battle/panels/VOXGameResult.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/challenges/BaseChallenge.h"

namespace eng {
class Text;
}

namespace bb {

class ChallengeController;

class ChallengeGameResult : public VOXGameResult {
public:
    static constexpr const char* kWinText = "<color=#00FF00>WIN</color>";
    static constexpr const char* kLoseText = "<color=#FF0000>LOSE</color>";
    static constexpr const char* kGetOverLog = "GET OVER GAME RESULT!!!";

    eng::Ref<eng::Text> txtGameResult;
    eng::Ref<ChallengeController> challengeController;
    ChallengePtr node;
    ChallengeAchievementPtr stage;

    void Show(ChallengePtr shownNode, ChallengeAchievementPtr shownStage, const GameFinishedActivity& activity);

    void OnClickBtnNext() override {}
    void OnClickBtnUnlockAndNext() override;
    void UpdateButtons() override {}
    eng::Routine ShowResultCor() override;

    // A rewarded advertisement gets the stage over for the node, then the road map opens with
    // the new state; with none to watch, the log line and the toast, nothing changes.
    static void GetOverByAds(ChallengePtr node, ChallengeAchievementPtr stage,
                             eng::Ref<ChallengeController> roadMap);

protected:
    void Start() override {}
};

}  // namespace bb
