#include "game/state/ui/AlphaLoading.h"

#include <algorithm>

#include "engine/core/base/Random.h"
#include "engine/ui/UI.h"
#include "game/state/ui/SceneLoading.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {
namespace {

constexpr glm::vec2 kReferenceResolution{1280.f, 720.f};
// Over everything, the scene loading overlay included: it covers advertisements.
constexpr int kSortingOrder = 950;
// How dark the backdrop gets when fully faded in.
constexpr float kOpaque = 1.f;

eng::GameObject* BuildAlphaLoadingCanvas(eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create(AlphaLoading::kResourceName, parent);
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReferenceResolution;
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;

    eng::GameObject* bgObject = eng::GameObject::Create("bg", root);
    eng::RectTransform::Of(bgObject)->StretchToParent();
    auto* bg = bgObject->AddComponent<eng::Image>();
    bg->setColor({0.f, 0.f, 0.f, 0.f});

    eng::Text* text = SceneLoading::MakePercentLabel(root);

    auto* loading = root->AddComponent<AlphaLoading>();
    loading->bg = bg;
    loading->loadingText = text;
    return root;
}

}  // namespace

void AlphaLoading::RegisterBuiltIn() { ObjectTemplate::Register(kResourceName, BuildAlphaLoadingCanvas); }

AlphaLoading* AlphaLoading::Instance() {
    if (instance_ && !instance_->ending_) return instance_.get();
    std::shared_ptr<ObjectTemplate> prefab = ObjectTemplate::Load(kResourceName);
    if (!prefab) {
        RegisterBuiltIn();
        prefab = ObjectTemplate::Load(kResourceName);
    }
    // The one ending fades out on its own; the new one takes its place from here on.
    instance_.reset();
    eng::GameObject* go = prefab ? prefab->Instantiate() : nullptr;
    AlphaLoading* made = go ? go->GetComponentInChildren<AlphaLoading>(true) : nullptr;
    if (!made) {
        eng::Log::Error(std::string("AlphaLoading :: \"") + kResourceName + "\" made no loading overlay");
        eng::Object::Destroy(go);
        return nullptr;
    }
    eng::DontDestroyOnLoad(go);
    instance_ = made;
    return made;
}

void AlphaLoading::Awake() {
    if (instance_ && instance_.get() != this) {
        eng::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

// The fade a StartLoading began in the frame the overlay was made goes on from transparent.
void AlphaLoading::Start() { ResetDisplay(false); }

void AlphaLoading::Update() {
    if (percent <= 98) {
        // The scene overlay's steps, so both creep alike.
        const auto& steps = SceneLoading::kSteps;
        const int step = steps[static_cast<std::size_t>(eng::Random::Default().Range(0, static_cast<int>(steps.size())))];
        percent = std::min(99, percent + step);
        if (!isCustomText) ShowPercent();
    }
    // Real time: advertisements pause the game, and the overlay must still give up on time.
    elapsed += eng::Time::unscaledDeltaTime();
    if (!ending_ && elapsed > static_cast<float>(maxTimeDestroy)) EndLoading(kSelfDestroySeconds);
}

void AlphaLoading::ShowPercent() {
    if (loadingText) loadingText->setText(std::to_string(percent) + kSuffix);
}

void AlphaLoading::ResetDisplay(bool stopFade) {
    if (!isCustomText) ShowPercent();
    elapsed = 0.f;
    if (bg) {
        if (stopFade) eng::Tweens::Kill(bg.get());
        eng::Color c = bg->color();
        c.a = 0.f;
        bg->setColor(c);
    }
}

void AlphaLoading::FadeTo(float alpha, float seconds) {
    if (!bg) return;
    eng::Tweens::Kill(bg.get());
    eng::DOFade(*bg, alpha, std::max(0.f, seconds)).SetUpdate(true);
}

void AlphaLoading::StartLoading(float seconds) {
    // Same as the scene overlay: a custom text belongs to one use only.
    isCustomText = false;
    ResetDisplay(true);
    FadeTo(kOpaque, seconds);
}

void AlphaLoading::EndLoading(float seconds) {
    if (ending_) return;
    ending_ = true;
    FadeTo(0.f, seconds);
    percent = 100;
    StartRoutine(DestroyAfter(seconds));
}

eng::Routine AlphaLoading::DestroyAfter(float seconds) {
    co_await eng::WaitRealtime{seconds};
    eng::Object::Destroy(gameObject());
}

void AlphaLoading::ShowCustomLoadingText(const std::string& text) {
    if (loadingText) loadingText->setText(text);
    isCustomText = true;
}

}  // namespace bb
