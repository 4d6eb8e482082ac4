#pragma once
// The rating prompt: asks whether the player likes the game, then either sends them to the
// store page or lets them go. Once they have been to the store it never asks again.
#include <string>

#include "engine/core/Core.h"
#include "game/screens/popups/Popup.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

namespace bb {

class RatePopup : public Popup {
public:
    static constexpr const char* kRatedKey = "Rated";
    static constexpr const char* kMainSceneName = "main";

    static inline const std::string enjoy = "Bạn yêu quí có thích trò chơi này hay cần thêm bài hát không?";
    static inline const std::string like = "Hãy bình luận trên trang ứng dụng giúp mình nhé?";
    static inline const std::string dont_like = "Méo thích thì thôi :))";

#if defined(__ANDROID__)
    static inline bool runsOnAndroid = true;
#else
    static inline bool runsOnAndroid = false;
#endif

    eng::Ref<eng::Text> status;
    eng::Ref<eng::Button> btnYes;
    eng::Ref<eng::Button> btnNo;

    // One chance in three to ask, unless the player has rated already.
    void RandomShow();

    void ShowLikeQuestion();
    void ShowLike();
    void showUnlike();

    void RateNow();
    void RemindLater();
    void NotRate();

protected:
    void Start() override;

private:
    using Handler = void (RatePopup::*)();
    void SetState(const char* yesText, const char* noText, const std::string& statusText, Handler yes, Handler no);
};

}  // namespace bb
