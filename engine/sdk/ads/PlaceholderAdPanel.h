#pragma once
// The full-screen stand-in for an advertisement in the window: a canvas over everything that
// says it is a test advertisement, counts down and has a close button. Closing before the
// count-down ends is closing early (a rewarded ad earns nothing); closing after it is watching
// to the end. The count-down runs on real time: ads pause the game.
#include <functional>
#include <string>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/Object.h"

namespace eng {

class Button;
class Text;

class PlaceholderAdPanel : public Component {
public:
    static constexpr const char* kTitle = "Test advertisement";
    static constexpr int kSortingOrder = 1000;  // over the loading overlays
    static constexpr float kDefaultSeconds = 5.f;

    // Builds the panel in the current world, kept across scene loads. onClosed hears whether
    // the count-down had ended.
    static PlaceholderAdPanel* Create(const std::string& label, bool rewarded, float seconds,
                                      std::function<void(bool watchedToEnd)> onClosed);

    float remainingSeconds() const { return remaining_; }
    bool watchedToEnd() const { return remaining_ <= 0.f; }
    Ref<Button> closeButton;
    Ref<Text> countdownText;

    // What the close button does; the panel goes at the end of the frame.
    void Close();

protected:
    void Update() override;

private:
    void ShowCountdown();

    bool rewarded_ = false;
    float remaining_ = kDefaultSeconds;
    int shownSeconds_ = -1;
    bool closed_ = false;
    std::function<void(bool)> onClosed_;
};

}  // namespace eng
