#pragma once
// The panel over a challenge song paused the moment a condition broke: what broke, the unlock
// by advertisement while the stage is not got over, Home and Replay.
#include <memory>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/progression/ChallengeMatchResult.h"
#include "game/progression/challenges/BaseChallenge.h"

namespace eng {
class Text;
}

namespace bb {

class ChallengeController;

class ChallengeBrokenGameResult : public eng::Component {
public:
    eng::Ref<eng::Text> txtContent;
    eng::Ref<eng::GameObject> btnUnlockWithAds;
    eng::Ref<ChallengeController> challengeController;
    ChallengePtr node;
    ChallengeAchievementPtr stage;

    // What it asks of the battle.
    eng::Event<> onHomeClick;
    eng::Event<> onLoadNextLevel;
    eng::Event<> onReplay;

    void Show(ChallengePtr shownNode, ChallengeAchievementPtr shownStage, const ChallengeMatchResult& result);
    void OnUnlockByAdsButtonClicked();
    void OnClickBtnReplay();
    void OnClickBtnHome();

private:
    eng::Routine ReplayCor();
    bool isLeaving_ = false;
};

}  // namespace bb
