#pragma once
// One stage of the challenge road map played as a battle in "GameChallenge". Every score
// change, judged hit and miss posts the live record to the bus, where the challenge handler
// checks the stage's conditions; what comes back (a broken stage, the finished song) opens the
// challenge panels. Leaving goes back to the road map.
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "game/battle/flow/GameController.h"
#include "game/progression/ChallengeBrokenActivity.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/IGameActivityHandler.h"

namespace bb {

class ChallengeBrokenGameResult;
class ChallengeGameResult;

class ChallengeGameController : public GameController, public IGameActivityHandler {
public:
    static constexpr const char* kBrokeLog = "Broke Challenge!!!";
    static inline const HandleActivityAttribute kinds =
        HandleActivityAttribute::Of<ChallengeBrokenActivity, GameFinishedActivity>();

    eng::Ref<ChallengeBrokenGameResult> challengeBrokenGameResult;
    eng::Ref<ChallengeGameResult> challengeGameResult;

    void updateScore(int value) override;
    void ShowGameResult() override;
    TouchState PlayBoxTouchedEffectText(BoxBase* box) override;
    void StartLoadNextLevel() override;
    eng::Routine GoToHomeCor() override;
    void MissNote(int lane, float healthLoss) override;

    const HandleActivityAttribute& HandleActivity() const override { return kinds; }
    void Handle(const std::shared_ptr<IGameActivity>& activity) override;

    // The live record of the play, posted to the bus.
    void PushLiveChallengeActivity();
    // Back to mode select, or to the running event's scene.
    void GoToModeSelect();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    eng::Routine GoToModeSelectCor();
};

}  // namespace bb
