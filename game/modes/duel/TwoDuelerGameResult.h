#pragma once
// The duel's result panel: the outcome revealed step by step (who won, then each player's
// face, tag and numbers), then the ways on: a replay, or, while the song is locked for the
// duel, a replay after a rewarded advertisement that counts towards unlocking it. The panel
// raises events; the scene's wiring answers them.
#include <string>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"
#include "game/modes/duel/ITwoDuelerMatch.h"
#include "game/state/catalogue/Song.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace bb {

class TwoDuelerGameResult : public eng::Component {
public:
    static constexpr const char* kUnlockSuccessText = "Unlock song success!";
    static constexpr const char* kNoAdsText = "No ads! Please try again later!";
    static constexpr const char* kNoAdsLog = "No ads avaiable now";
    static constexpr const char* kCheerSound = "cheeringppl";
    static constexpr const char* kStepSound = "clickText";

    eng::Ref<eng::GameObject> firstPlayerContainer, secondPlayerContainer, buttonContainer;
    eng::Ref<eng::Text> firstPlayerGameInformation, secondPlayerGameInformation, gameResult;
    eng::Ref<eng::Image> firstPlayerIcon, secondPlayerIcon;
    eng::Ref<eng::GameObject> title;
    eng::Ref<eng::GameObject> btnReplay, btnUnlockAndReplay;
    eng::Ref<eng::Text> txtFirstPlayerTag, txtSecondPlayerTag;
    float animTime = 0.5f;  // seconds between reveal steps
    eng::Ref<eng::GameObject> btnHome;  // back to the duel's song list
    bool isRevealed = false;  // the last step has shown the buttons

    eng::Event<> onLoadNextLevel;  // start preparing the scene again
    eng::Event<> onReplay;         // the song again
    eng::Event<> onHomeClick;      // back to the song list

    // Opens the panel on the decided match.
    void Show(ITwoDuelerMatch& match);
    void OnClickBtnReplay();
    void OnClickBtnUnlockAndReplay();
    void OnClickBtnHome();

    // One rewarded advertisement watched for the duel of `song`: counted under its duel key,
    // and the song unlocked for the duel (with a toast) when it was the last one its price
    // asks. True when it unlocked the song.
    static bool CountWatchedAd(const Song& song);

    // Builds the hidden panel on `canvas`.
    static TwoDuelerGameResult* Build(eng::GameObject* canvas);

private:
    struct Side {
        std::string name, tag, information;
        std::shared_ptr<eng::Sprite> icon;
        bool isLoser = false;
    };
    eng::Routine RevealCor(std::string outcome, Side first, Side second);
    eng::Routine ReplayCor();
    bool isLeaving_ = false;
    bool isWatchingAd_ = false;
};

}  // namespace bb
