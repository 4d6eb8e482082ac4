#pragma once
// The stage popup of the road map: the stage's title and conditions, the advertisement mark of
// a stage got over by one, and the play button. Playing a stage got over by an advertisement
// asks for a rewarded one first; then the song is prepared (its pack fetched when it is not
// built in) and the challenge song scene loads, after an interstitial when one is due.
#include <memory>

#include "engine/core/Core.h"
#include "game/progression/challenges/BaseChallenge.h"

namespace eng {
class Text;
}

namespace bb {

class ChallengeAchievementDetail : public eng::Component {
public:
    static constexpr const char* kRequireAdsLog = "REQUIRE ADS!!!";
    static constexpr const char* kNoNetworkText = "Network is not available, please try again later!";
    static constexpr const char* kFromServerLog = "This song is load from server";

    eng::Ref<eng::Text> txtDescription;
    eng::Ref<eng::Text> txtTitle;
    eng::Ref<eng::GameObject> adsIcon;
    ChallengePtr node;
    ChallengeAchievementPtr stage;

    virtual void LoadGameScene();
    virtual void StartSong(const ChallengeAchievementPtr& played);

    void Show(ChallengePtr shownNode, ChallengeAchievementPtr shownStage);
    void Hide();
    void OnPlayButtonClicked();

private:
    void StartPlaying();
    eng::Routine PrepareSongCor(std::string songId, ChallengePtr playedNode, ChallengeAchievementPtr played);
};

}  // namespace bb
