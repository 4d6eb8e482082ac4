#pragma once
// The result panel after a finished song: the result text, filled line by line once, and the
// ways on (Next, Home, Replay). In free play a locked song (the one just played, or the next)
// can be unlocked here by watching rewarded advertisements; each one watched counts, and the
// song is played either way.
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/battle/hud/BattleView.h"
#include "game/state/catalogue/GameMode.h"
#include "game/state/catalogue/Song.h"

namespace eng {
class Text;
}

namespace bb {

class BannerAds;

class VOXGameResult : public eng::Component {
public:
    static constexpr const char* kUnlockSuccessText = "Unlock song success!";
    static constexpr const char* kNoAdsText = "No ads! Please try again later!";
    static constexpr const char* kNoAdsLog = "No ads avaiable now";
    static constexpr const char* kConfirmSound = "confirmMenu";
    // A top rating from this value on is not worth showing.
    static constexpr int kTopShownBelow = 91;

    eng::Ref<eng::Text> txtResult;
    eng::Ref<BannerAds> banner;
    eng::Ref<eng::GameObject> btnHome, btnNext, btnUnlockAndNext, btnReplay, btnUnlockAndReplay;
    eng::Ref<eng::Text> txtNumAdsRemainCurrentSong, txtNumAdsRemainNextSong;
    bool isShown = false;  // the result text has been shown completely once
    // The play it shows, handed over by the HUD as the panel opens; none: no text.
    std::optional<PlayResult> playResult;

    // What it asks of the battle.
    eng::Event<> onNextClick;      // on from the result: the week's panel or the next song
    eng::Event<> onNextLevel;      // straight to the next song
    eng::Event<> onHomeClick;      // leave for the menus
    eng::Event<> onLoadNextLevel;  // start preparing the next scene
    eng::Event<> onReplay;         // the song again

    // In the order a derived panel replaces them.
    virtual void OnClickBtnNext();
    virtual void OnClickBtnUnlockAndNext();
    virtual void UpdateButtons();
    virtual void OnClickBtnReplay();
    virtual eng::Routine ShowResultCor();
    // (the start step is Start)

    void OnClickBtnHome();
    void OnClickBtnUnlockAndReplay();

    // --- the rule of the unlock buttons, shared with the game-over panel
    static bool IsFreePlayKind(GameMode mode);
    // Advertisements a song costs: its own price when online, else the general price now.
    static int AdsNeeded(const Song& song);
    // What is still to watch: 0 for a song unlocked from the start; never below 0, even when
    // the price dropped under what was already watched.
    static int AdsLeft(const Song& song);
    static std::string AdsLeftText(const Song& song) { return "x" + std::to_string(AdsLeft(song)); }
    // Whether the song is unlocked in the current mode.
    static bool IsSongUnlocked(const Song& song);
    // A rewarded advertisement for `song`. Watched: counted, the song unlocked (with a toast)
    // when it was the last one needed, the analytics event sent, then `onWatched`. None to
    // watch: the log line and a toast, then `onNoAd`. Closed early: only `onNoAd`.
    static void WatchAdForSong(SongPtr song, std::function<void()> onWatched, std::function<void()> onNoAd);

protected:
    void Start() override;
    void OnEnable() override;

    // Waits a moment, then plays the song again (the next scene is being prepared meanwhile).
    eng::Routine ReplayCor();

private:
    void UnlockAndThen(SongPtr song, std::function<void(VOXGameResult&)> then);

    bool isLeaving_ = false;     // a way on was taken: further taps are ignored
    bool isWatchingAd_ = false;  // an unlock advertisement is under way
};

}  // namespace bb
