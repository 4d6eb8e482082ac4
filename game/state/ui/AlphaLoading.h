#pragma once
// The fading overlay around full-screen advertisements and data loading: a backdrop that fades
// in and out and a creeping percentage. Made from the built-in resource "AlphaLoadingCanvas"
// when needed and destroyed at the end of each use.
#include <string>

#include "engine/core/Core.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace bb {

class AlphaLoading : public eng::Component {
public:
    static constexpr const char* kResourceName = "AlphaLoadingCanvas";
    static constexpr const char* kSuffix = "%";
    // How long the fade-out takes when the overlay gives up by itself.
    static constexpr float kSelfDestroySeconds = 0.5f;

    // The overlay in use; a new one is made when there is none (or the last one is ending).
    static AlphaLoading* Instance();
    // Registers the built-in "AlphaLoadingCanvas" (Instance does it when nothing is registered).
    static void RegisterBuiltIn();

    // Seconds after which a forgotten overlay fades out and destroys itself.
    int maxTimeDestroy = 999999;
    eng::Ref<eng::Text> loadingText;
    eng::Ref<eng::Image> bg;
    int percent = 0;
    float elapsed = 0.f;
    bool isCustomText = false;

    // Resets the display, then fades the backdrop to opaque over the seconds.
    void StartLoading(float seconds);
    // Fades out over the seconds, then destroys the overlay.
    void EndLoading(float seconds);
    void ShowCustomLoadingText(const std::string& text);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ResetDisplay(bool stopFade);
    void ShowPercent();
    void FadeTo(float alpha, float seconds);
    eng::Routine DestroyAfter(float seconds);

    bool ending_ = false;
    static inline eng::Ref<AlphaLoading> instance_;
};

}  // namespace bb
