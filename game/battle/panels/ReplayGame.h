#pragma once
// A revival offer after the player's health ran out. One form has buttons: a free revival, or
// one paid for with a rewarded advertisement (the HUD's ShowAdsRewardToRevival), and a close
// button that gives up. The other counts down and then shows a rewarded interstitial by itself.
#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/battle/hud/BattleView.h"

namespace bb {

class TimeCountDown;

class ReplayGame : public eng::Component {
public:
    static constexpr int kCountDownSeconds = 3;

    eng::Ref<TimeCountDown> txtCountDown;  // the offer's own count-down, when it has one
    eng::Ref<eng::GameObject> btnRevival, btnFreeRevival;  // only on the offer with buttons
    // What it asks of the battle: a revival (half health when true), keeping the score so
    // far, or the end of the song.
    eng::Event<bool> onRevival;
    eng::Event<> onGiveUp;
    BattleViewPtr battleView;  // for the song's play time

    // The free revival: half health early in the song, else full health.
    void FreeRevival();
    // Gives up: the game-over panel follows.
    void Skip();
    // The automatic offer's advertisement: watched, a revival with full health; else game over.
    void ShowAdsRewardToRevival();
    // The automatic offer's advertisement was watched: a revival with full health.
    void RewardedRevival();

    // --- the rules of the free revival
    // The run's first offer is free while the app has been launched only a few times.
    static bool IsLaunchFreeRevival();
    // A revival this early in the song (play time in seconds) is always free.
    static bool IsEarlyInSong(float songTime);

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool isAdPending_ = false;
    // The count-down starts in the panel's first frame, once the label has started itself.
    bool isCountDownPending_ = false;
};

}  // namespace bb
