#pragma once
// The game-over panel: its own art (or the stage's game-over animation in its place), Replay
// and Home, and in free play the unlock of a locked song by a rewarded advertisement before
// the replay. After a replay chosen here, the battle may offer one boost for the next play
// through the panel's two boost holders before the new scene starts.
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class Animator;
class Text;
}  // namespace eng

namespace bb {

class GameOverController : public eng::Component {
public:
    // The child objects that hold the boost buttons offered for the replay.
    static constexpr const char* kItemBoostUseAuto = "ItemBoostUseAuto";
    static constexpr const char* kItemGhostTappingBoostUseAuto = "ItemGhostTappingBoostUseAuto";
    static constexpr int kBoostHealth = 0;
    static constexpr int kBoostGhostTap = 3;
    static constexpr const char* kEndSound = "gameOverEnd";
    static constexpr const char* kConfirmTrigger = "Confirm";

    std::vector<eng::Ref<eng::GameObject>> listGameOverObject;  // the panel's own game-over art
    eng::Ref<eng::Animator> animator;  // the game-over animation, when there is one
    bool isReplayPress = false;        // replay was chosen here (set once)
    eng::Ref<eng::GameObject> btnReplay, btnUnlockAndReplay, btnHome;
    eng::Ref<eng::Text> txtNumAdsRemain;
    // Shown with a boost offer: a line about it and the button that goes on to the replay.
    eng::Ref<eng::GameObject> gBoostOffer;
    int autoUseBoostKind = -1;  // what ShowBoostItemAutoUse offered, -1 none

    // What it asks of the battle.
    eng::Event<> onLoadNextLevel;  // start preparing the next scene
    eng::Event<> onReplay;         // the song again
    eng::Event<> onHomeClick;      // leave for the menus
    eng::Event<> onStartReplay;    // the prepared scene of the replay may start now

    // The stage's game-over animation takes the place of the panel's own art.
    void UseStageAnimator(eng::Animator* stageAnimator);
    bool HasStageAnimation() const { return hasStageAnimation_; }

    // Replay (or Home): once, however often either is tapped.
    void OnBtnReplayClick();
    void OnBtnHomeClick();
    void OnClickBtnUnlockAndReplay();
    void ReplayLevel();
    // Shows the holder of the boost kind (Health or GhostTap); with nothing to offer the
    // replay's scene starts at once.
    void ShowBoostItemAutoUse(int kind);
    // Lets the replay's scene start (once).
    void ContinueToReplay();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void BeginLeave(bool replay);
    eng::Routine LeaveCor(bool replay);

    bool hasStageAnimation_ = false;
    bool isLeaving_ = false;  // Replay or Home chosen
    bool isWatchingAd_ = false;
    bool isContinued_ = false;
};

}  // namespace bb
