#include "game/state/ui/Toast.h"

#include "engine/ui/UI.h"
#include "game/state/scene/SceneObjectPool.h"
#include "game/state/ui/ToastManager.h"

namespace bb {
namespace {

eng::GameObject* BuildToast(eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create("Toast", parent);
    auto* rect = eng::RectTransform::Of(root);
    rect->setSizeDelta({400.f, 50.f});
    auto* backdrop = root->AddComponent<eng::Image>();
    backdrop->setColor({0.f, 0.f, 0.f, 0.75f});
    backdrop->raycastTarget = false;

    eng::GameObject* label = eng::GameObject::Create("Text", root);
    eng::RectTransform::Of(label)->StretchToParent();
    auto* text = label->AddComponent<eng::Text>();
    text->setFontSize(28);
    text->alignment = eng::TextAnchor::MiddleCenter;
    text->horizontalOverflow = eng::HorizontalWrapMode::Overflow;
    text->raycastTarget = false;

    root->AddComponent<Toast>();
    return root;
}

}  // namespace

void Toast::RegisterBuiltIn() { ObjectTemplate::Register(ToastManager::kToastResource, BuildToast); }

void Toast::showToast(ToastManager* manager, const std::string& message, std::function<void()> onComplete) {
    manager_ = manager;
    onComplete_ = std::move(onComplete);
    infoText = message;
    text = GetComponent<eng::Text>();
    if (!text) text = GetComponentInChildren<eng::Text>(true);
    rect = eng::RectTransform::Of(gameObject());

    rect->setAnchoredPosition({0.f, startPosition});
    if (text) text->setText(infoText);

    // The text's size is known once it has been laid out.
    if (fitRoutine_.running()) StopRoutine(fitRoutine_);
    fitRoutine_ = StartRoutine(FitToText());

    transform().SetAsLastSibling();
    eng::Tweens::Kill(rect.get());
    // Unscaled: a toast over a paused game must still go away and come back to the pool.
    rise_ = eng::DOAnchorPosY(*rect, startPosition + kRise, kRiseSeconds)
                .SetEase(eng::Ease::OutQuad)
                .SetUpdate(true)
                .OnComplete([this] { Finish(); });
}

eng::Routine Toast::FitToText() {
    // Two physics steps, in real time so a paused game does not hold it back.
    co_await eng::WaitRealtime{2.0 * eng::Time::fixedDeltaTime()};
    if (!text || !rect) co_return;
    rect->setSizeDelta({text->preferredWidth() + kPadding, text->preferredHeight() + kPadding});
}

void Toast::Finish() {
    // Taken first: the callback may show the next toast with this very object.
    std::function<void()> done = std::move(onComplete_);
    onComplete_ = nullptr;
    gameObject()->SetActive(false);
    if (manager_) manager_->backToCache(gameObject());
    if (done) done();
}

}  // namespace bb
