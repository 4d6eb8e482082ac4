#pragma once
// Both advertising networks for a run in the window: every ad loads, and a shown one is the
// full-screen PlaceholderAdPanel until the player closes it; the banner is a strip at the
// bottom of the screen saying it is a test banner. Ads still follow the script when one is
// given (ScriptedAdNetwork), so a window run can try the failures too.
#include "engine/core/scene/Object.h"
#include "engine/sdk/ads/ScriptedAdNetwork.h"

namespace eng {

class GameObject;
class PlaceholderAdPanel;

class PlaceholderAdNetwork : public ScriptedAdNetwork {
public:
    static constexpr const char* kBannerText = "Test banner";
    static constexpr int kBannerSortingOrder = 900;

    explicit PlaceholderAdNetwork(float adSeconds = 5.f);
    ~PlaceholderAdNetwork() override;

    // The panel on screen, or null.
    PlaceholderAdPanel* openPanel() const { return panel_.get(); }
    // The banner strip while it shows, or null.
    GameObject* bannerStrip() const;

protected:
    void OnAdOpened(const OpenAdInfo& info) override;
    void OnAdFinished() override;
    void OnBannerChanged(bool visible, float width, float height) override;

private:
    float adSeconds_;
    Ref<PlaceholderAdPanel> panel_;
    Ref<GameObject> strip_;
};

}  // namespace eng
