#pragma once
// One toast: a text on a small backdrop that rises 50 units over 2.5 s and then hands itself
// back to its manager. It runs on unscaled time, so it also finishes over a paused game.
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "engine/core/tween/Tween.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

namespace bb {

class ToastManager;

class Toast : public eng::Component {
public:
    static constexpr float kRise = 50.f;
    static constexpr float kRiseSeconds = 2.5f;
    // Room around the text on the backdrop, in canvas units.
    static constexpr float kPadding = 10.f;

    // Registers the built-in "Toast" template.
    static void RegisterBuiltIn();

    std::string infoText;
    float startPosition = -400.f;

    eng::Ref<eng::Text> text;
    eng::Ref<eng::RectTransform> rect;

    void showToast(ToastManager* manager, const std::string& message, std::function<void()> onComplete);

private:
    eng::Routine FitToText();
    void Finish();

    eng::Ref<ToastManager> manager_;
    std::function<void()> onComplete_;
    eng::RoutineHandle fitRoutine_;
    eng::Tween rise_;
};

}  // namespace bb
