/*
 * Puts the scripted network's ads on screen. The base class decides what loads and shows, then
 * calls the hooks here: an opened ad gets a panel, whose closing calls FinishOpenAd, which in turn
 * calls OnAdFinished. The banner strip is built once and then switched on and off.
 */
#include "engine/sdk/ads/PlaceholderAdNetwork.h"

#include "engine/core/Core.h"
#include "engine/sdk/ads/PlaceholderAdPanel.h"
#include "engine/ui/UI.h"

namespace eng {

PlaceholderAdNetwork::PlaceholderAdNetwork(float adSeconds) : adSeconds_(adSeconds) {
    // With no script left, an ad loads and stays open until it is finished from outside, here by
    // the panel.
    SetWhenEmpty({true, ScriptedShow::Held});
}

PlaceholderAdNetwork::~PlaceholderAdNetwork() = default;

void PlaceholderAdNetwork::OnAdOpened(const OpenAdInfo& info) {
    const char* label = info.rewarded ? "Rewarded" : "Interstitial";
    if (info.format == AdFormat::AppOpen) label = "App open";
    panel_ = PlaceholderAdPanel::Create(label, info.rewarded, adSeconds_,
                                        [this](bool watchedToEnd) { FinishOpenAd(watchedToEnd); });
}

void PlaceholderAdNetwork::OnAdFinished() {
    // FinishOpenAd can also be called without the panel's button, and then the panel is still up.
    if (PlaceholderAdPanel* panel = panel_.get()) Object::Destroy(panel->gameObject());
    panel_.reset();
}

GameObject* PlaceholderAdNetwork::bannerStrip() const {
    GameObject* strip = strip_.get();
    return strip && strip->activeSelf() ? strip : nullptr;
}

void PlaceholderAdNetwork::OnBannerChanged(bool visible, float /*width*/, float height) {
    // Without a world there is nowhere to create objects.
    if (!World::HasCurrent()) return;
    if (!visible) {
        if (GameObject* strip = strip_.get()) strip->SetActive(false);
        return;
    }
    if (!strip_) {
        // Screen pixels: the banner's size comes from the network in pixels.
        GameObject* root = GameObject::Create("PlaceholderBanner");
        root->AddComponent<CanvasScaler>();
        root->AddComponent<Canvas>()->sortingOrder = kBannerSortingOrder;
        GameObject* bar = GameObject::Create("Strip", root);
        RectTransform* rect = RectTransform::Of(bar);
        // Anchored across the bottom edge with no extra width, the strip spans the screen; height
        // is in pixels.
        rect->SetAnchors({0.f, 0.f}, {1.f, 0.f});
        rect->setPivot({0.5f, 0.f});
        rect->setAnchoredPosition({0.f, 0.f});
        rect->setSizeDelta({0.f, height});
        bar->AddComponent<Image>()->setColor({0.95f, 0.85f, 0.3f, 1.f});
        GameObject* labelObject = GameObject::Create("Label", bar);
        RectTransform::Of(labelObject)->StretchToParent();
        auto* label = labelObject->AddComponent<Text>();
        label->setText(kBannerText);
        label->setFontSize(static_cast<int>(height * 0.5f));
        label->alignment = TextAnchor::MiddleCenter;
        label->setColor({0.1f, 0.1f, 0.1f, 1.f});
        label->raycastTarget = false;
        // Keeps the banner across scene loads, so strip_ stays usable.
        DontDestroyOnLoad(root);
        strip_ = root;
    }
    strip_->SetActive(true);
}

}  // namespace eng
