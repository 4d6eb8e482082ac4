/*
 * Builds a dialogue box's object tree in code under a root the caller supplies, and returns
 * pointers to the pieces that are filled in later. Both portraits come from the caller's callback,
 * run once per side. No text is loaded and no tap handled here.
 */
#include "game/screens/dialog/DialogBoxLayout.h"

#include "engine/ui/UI.h"

namespace bb {

DialogBoxParts DialogBoxLayout::Build(eng::GameObject* root, float anchorY, float height,
                                      const PortraitMaker& portrait) {
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // Matching on height alone keeps the canvas 1280 units tall in a window of any shape, so only
    // its width varies.
    scaler->referenceResolution = {720.f, 1280.f};
    scaler->matchWidthOrHeight = 1.f;
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->sortingOrder = 30;  // over the HUD, which sits at 0

    DialogBoxParts parts;
    // As wide as a phone held upright, whatever the window: over the lanes, not the stage.
    parts.panel = eng::GameObject::Create("Panel", root);
    auto* panelRect = eng::RectTransform::Of(parts.panel);
    panelRect->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
    panelRect->setSizeDelta({680.f, height});
    auto* backdrop = parts.panel->AddComponent<eng::Image>();
    backdrop->setColor({0.08f, 0.07f, 0.16f, 0.92f});

    parts.opponent = portrait(parts.panel, "OpPortrait", false);
    parts.player = portrait(parts.panel, "MyPortrait", true);

    eng::GameObject* line = eng::GameObject::Create("Text", parts.panel);
    auto* lineRect = eng::RectTransform::Of(line);
    lineRect->StretchToParent();
    // Room on each side for a portrait 150 wide set 16 in from the edge, plus a gap of 16, which
    // leaves 316 of the 680 for text. The 34 below clears the prompt, which takes 6 to 34.
    lineRect->setOffsetMin({182.f, 34.f});
    lineRect->setOffsetMax({-182.f, -16.f});
    parts.text = line->AddComponent<eng::Text>();
    parts.text->setFontSize(30);
    parts.text->alignment = eng::TextAnchor::MiddleCenter;
    parts.text->raycastTarget = false;

    eng::GameObject* prompt = eng::GameObject::Create("TapToContinue", parts.panel);
    auto* promptRect = eng::RectTransform::Of(prompt);
    promptRect->SetAnchors({0.f, 0.f}, {1.f, 0.f});
    promptRect->setPivot({0.5f, 0.f});
    promptRect->setAnchoredPosition({0.f, 6.f});
    promptRect->setSizeDelta({0.f, 28.f});
    auto* promptText = prompt->AddComponent<eng::Text>();
    promptText->setFontSize(20);
    promptText->alignment = eng::TextAnchor::MiddleCenter;
    promptText->setColor({0.7f, 0.7f, 0.8f, 1.f});
    promptText->raycastTarget = false;
    promptText->setText("tap or press Enter to continue");
    return parts;
}

}  // namespace bb
