/*
 * Builds and runs the full-screen test advertisement. Create lays out the canvas, its texts and
 * the close button, then Update counts down and rewrites the text as whole seconds pass. Close,
 * reached from the button or from code, destroys the panel and reports once whether the count-down
 * had ended.
 */
#include "engine/sdk/ads/PlaceholderAdPanel.h"

#include <cmath>
#include <utility>

#include "engine/core/Core.h"
#include "engine/ui/UI.h"

namespace eng {
namespace {

constexpr glm::vec2 kReferenceResolution{1280.f, 720.f};

Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text, int size, glm::vec2 anchor,
               glm::vec2 position, glm::vec2 extent) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform* rect = RectTransform::Of(go);
    rect->SetAnchors(anchor, anchor);
    rect->setPivot({0.5f, 0.5f});
    rect->setAnchoredPosition(position);
    rect->setSizeDelta(extent);
    auto* label = go->AddComponent<Text>();
    label->setText(text);
    label->setFontSize(size);
    label->alignment = TextAnchor::MiddleCenter;
    // Labels let touches through; otherwise the "X" would take the press meant for the button
    // under it.
    label->raycastTarget = false;
    return label;
}

}  // namespace

PlaceholderAdPanel* PlaceholderAdPanel::Create(const std::string& label, bool rewarded, float seconds,
                                               std::function<void(bool)> onClosed) {
    GameObject* root = GameObject::Create("PlaceholderAd");
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReferenceResolution;
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;

    // The backdrop catches every touch, so nothing behind the ad can be pressed.
    GameObject* backdrop = GameObject::Create("Backdrop", root);
    RectTransform::Of(backdrop)->StretchToParent();
    backdrop->AddComponent<Image>()->setColor({0.08f, 0.09f, 0.14f, 0.96f});

    const glm::vec2 centre{0.5f, 0.5f};
    AddLabel(root, "Title", kTitle, 56, centre, {0.f, 90.f}, {1000.f, 80.f});
    AddLabel(root, "Kind", rewarded ? label + " - watch to the end for the reward" : label, 30, centre, {0.f, 20.f},
             {1000.f, 50.f});

    auto* panel = root->AddComponent<PlaceholderAdPanel>();
    panel->rewarded_ = rewarded;
    // Zero or a negative length starts the ad as already watched to the end.
    panel->remaining_ = seconds > 0.f ? seconds : 0.f;
    panel->onClosed_ = std::move(onClosed);
    panel->countdownText = AddLabel(root, "Countdown", "", 32, centre, {0.f, -50.f}, {1000.f, 50.f});

    GameObject* closeObject = GameObject::Create("Close", root);
    RectTransform* closeRect = RectTransform::Of(closeObject);
    closeRect->SetAnchors({1.f, 1.f}, {1.f, 1.f});
    closeRect->setPivot({1.f, 1.f});
    closeRect->setAnchoredPosition({-24.f, -24.f});
    closeRect->setSizeDelta({72.f, 72.f});
    closeObject->AddComponent<Image>()->setColor({0.85f, 0.85f, 0.9f, 1.f});
    auto* button = closeObject->AddComponent<Button>();
    Text* cross = AddLabel(closeObject, "X", "X", 40, centre, {0.f, 0.f}, {72.f, 72.f});
    cross->setColor({0.1f, 0.1f, 0.1f, 1.f});
    // The handler holds a Ref, so a click that comes after the panel is destroyed does nothing.
    Ref<PlaceholderAdPanel> self(panel);
    button->onClick.Subscribe([self] {
        if (self) self->Close();
    });
    panel->closeButton = button;

    DontDestroyOnLoad(root);
    // Fills in the label at once, so that it is not blank until the first Update.
    panel->ShowCountdown();
    return panel;
}

void PlaceholderAdPanel::Update() {
    if (closed_ || remaining_ <= 0.f) return;
    // Stopping at exactly 0 is what makes watchedToEnd() true.
    remaining_ = std::max(0.f, remaining_ - Time::unscaledDeltaTime());
    ShowCountdown();
}

void PlaceholderAdPanel::ShowCountdown() {
    // Rounds up, so 4.2 shows 5; the small offset keeps 3.00005 at 3 instead of jumping to 4.
    const int seconds = static_cast<int>(std::ceil(remaining_ - 1e-4f));
    // The text is set again only when the number changes; shownSeconds_ starts at -1, so the first
    // call gets through.
    if (seconds == shownSeconds_ || !countdownText) return;
    shownSeconds_ = seconds;
    if (seconds > 0)
        countdownText->setText((rewarded_ ? "Reward in " : "Ends in ") + std::to_string(seconds));
    else
        countdownText->setText(rewarded_ ? "Reward earned - close the ad" : "Close the ad");
}

void PlaceholderAdPanel::Close() {
    if (closed_) return;
    // Marked before anything else, so a second press or a call from inside the callback returns
    // early.
    closed_ = true;
    // The callback is moved to a local and the result read before the panel is destroyed, so the
    // call below needs nothing from the panel.
    auto onClosed = std::move(onClosed_);
    onClosed_ = nullptr;
    const bool watched = watchedToEnd();
    Object::Destroy(gameObject());
    if (onClosed) onClosed(watched);
}

}  // namespace eng
