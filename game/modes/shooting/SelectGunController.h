#pragma once
// The gun picker: the player pages through the guns (wrapping at both ends) and makes the one
// shown the chosen gun by watching a rewarded advertisement.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace eng {
class Text;
}

namespace bb {

class GunsConfig;

class SelectGunController : public eng::Component {
public:
    static constexpr const char* kSelectedText = "You are selected this gun!";
    static constexpr const char* kWatchAdsText = "Watch an ads to try this gun!";

    std::shared_ptr<const GunsConfig> gunsConfig;  // null: the built-in "GunsConfig" at the first Show
    eng::Ref<eng::GameObject> container;            // parent of the shown models
    std::vector<eng::Ref<eng::GameObject>> listGuns;
    eng::Ref<eng::GameObject> btnSelectGun;
    eng::Ref<eng::Text> guideText;
    eng::Ref<eng::GameObject> panel;  // what Show and Hide show and hide; null: this object

    void Show();
    void Hide();
    void LoadGuns();
    void NextGun();
    void PrevGun();
    void SelectGun();
    // The rewarded advertisement was watched: the shown gun becomes the chosen one.
    void OnGunRewarded();

    int currentIndex() const { return currentIndex_; }
    // The model shown, or null.
    eng::GameObject* CurrentModel() const;

private:
    // The gun the game would play with: the stored one, else the first of the list.
    std::string ChosenGunId() const;
    void ShowCurrent();

    bool isLoaded_ = false;
    int currentIndex_ = 0;
    int gunCount_ = 0;
};

}  // namespace bb
