/*
 * Builds the loading overlay in code, keeps one across scene loads and runs its percentage.
 * Instance makes it on demand, StartLoading resets and shows it, Update lets the number creep, and
 * EndLoading starts the Hide routine, which takes it down after animTime. StartLoading also resets
 * the heading, the picture and isCustomText, so ShowSong, ShowWhatLoads and ShowCustomLoadingText
 * must come after it for their content to stay. Both StartLoading and EndLoading stop a running
 * hideRoutine_ first, so at most one hide is pending.
 */
#include "game/state/ui/SceneLoading.h"

#include <algorithm>

#include "engine/core/base/Random.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/UI.h"
#include "game/state/scene/SceneObjectPool.h"
#include "game/state/catalogue/Song.h"

namespace bb {
namespace {

// Landscape phone layout; the canvas scales it to the screen.
constexpr glm::vec2 kReferenceResolution{1280.f, 720.f};
// Above every screen's own canvas, below nothing but the fading overlay.
constexpr int kSortingOrder = 900;

eng::GameObject* Child(eng::GameObject* parent, const char* name) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    eng::RectTransform::Of(go);
    return go;
}

eng::GameObject* BuildSceneLoadingCanvas(eng::GameObject* parent) {
    eng::GameObject* root = eng::GameObject::Create(SceneLoading::kResourceName, parent);
    auto* scaler = root->AddComponent<eng::CanvasScaler>();
    scaler->uiScaleMode = eng::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReferenceResolution;
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<eng::Canvas>()->sortingOrder = kSortingOrder;

    // The backdrop also swallows taps, so nothing behind it reacts while a scene loads.
    eng::GameObject* bg = Child(root, "bg");
    eng::RectTransform::Of(bg)->StretchToParent();
    bg->AddComponent<eng::Image>()->setColor({0.07f, 0.05f, 0.12f, 1.f});

    eng::GameObject* content = Child(root, "content");
    eng::RectTransform::Of(content)->StretchToParent();

    eng::GameObject* picture = Child(content, "loadingImage");
    auto* pictureRect = eng::RectTransform::Of(picture);
    pictureRect->setAnchoredPosition({0.f, 70.f});
    pictureRect->setSizeDelta({260.f, 260.f});
    auto* image = picture->AddComponent<eng::Image>();
    image->preserveAspect = true;
    image->raycastTarget = false;
    picture->SetActive(false);

    // The box height follows the font size: 52 gives 83.2 units and 30 gives 48, which leaves room
    // above and below the glyphs.
    auto line = [content](const char* name, float y, int size, const eng::Color& colour) {
        eng::GameObject* go = Child(content, name);
        auto* rect = eng::RectTransform::Of(go);
        rect->setAnchoredPosition({0.f, y});
        rect->setSizeDelta({1100.f, static_cast<float>(size) * 1.6f});
        auto* text = go->AddComponent<eng::Text>();
        text->setFontSize(size);
        text->alignment = eng::TextAnchor::MiddleCenter;
        text->setColor(colour);
        text->raycastTarget = false;
        return text;
    };
    eng::Text* title = line("txtTitle", -110.f, 52, eng::Colors::White);
    title->bold = true;
    eng::Text* detail = line("txtDetail", -170.f, 30, {0.78f, 0.74f, 0.9f, 1.f});

    eng::Text* text = SceneLoading::MakePercentLabel(content);

    // Awake touches only instance_, so the references can be filled in after the component is
    // added.
    auto* loading = root->AddComponent<SceneLoading>();
    loading->bg = bg;
    loading->content = content;
    loading->loadingImage = image;
    loading->loadingText = text;
    loading->txtTitle = title;
    loading->txtDetail = detail;
    // Made hidden: the first StartLoading shows it.
    bg->SetActive(false);
    content->SetActive(false);
    return root;
}

}  // namespace

// Anchors and pivot all sit on the parent's bottom-right corner, so the offset puts the label's
// own corner 40 units in and 30 up at any parent size. Right alignment makes longer text grow to
// the left.
eng::Text* SceneLoading::MakePercentLabel(eng::GameObject* parent) {
    eng::GameObject* label = eng::GameObject::Create("loadingText", parent);
    auto* labelRect = eng::RectTransform::Of(label);
    labelRect->SetAnchors({1.f, 0.f}, {1.f, 0.f});
    labelRect->setPivot({1.f, 0.f});
    labelRect->setAnchoredPosition({-40.f, 30.f});
    labelRect->setSizeDelta({600.f, 60.f});
    auto* text = label->AddComponent<eng::Text>();
    text->setFontSize(36);
    text->alignment = eng::TextAnchor::MiddleRight;
    text->raycastTarget = false;
    return text;
}

void SceneLoading::RegisterBuiltIn() { ObjectTemplate::Register(kResourceName, BuildSceneLoadingCanvas); }

// Loads the template, registers the built-in one only if that finds nothing, and loads again, so a
// template registered earlier wins. Callers must allow for null, which comes back when no overlay
// could be made.
SceneLoading* SceneLoading::Instance() {
    if (instance_) return instance_.get();
    std::shared_ptr<ObjectTemplate> prefab = ObjectTemplate::Load(kResourceName);
    if (!prefab) {
        RegisterBuiltIn();
        prefab = ObjectTemplate::Load(kResourceName);
    }
    eng::GameObject* go = prefab ? prefab->Instantiate() : nullptr;
    SceneLoading* made = go ? go->GetComponentInChildren<SceneLoading>(true) : nullptr;
    if (!made) {
        eng::Log::Error(std::string("SceneLoading :: \"") + kResourceName + "\" made no loading overlay");
        eng::Object::Destroy(go);
        return nullptr;
    }
    eng::DontDestroyOnLoad(go);
    // Set here as well, so the next call finds the overlay whether or not Awake has run by now.
    instance_ = made;
    return made;
}

void SceneLoading::Awake() {
    // A second copy stays, but the first one keeps serving every caller.
    if (!instance_) instance_ = this;
}

void SceneLoading::Start() {
    // A download's text set in the frame the overlay was made stays.
    if (!isCustomText) ShowPercent();
}

void SceneLoading::Update() {
    // Stops at 99, and also at the 100 that EndLoading sets, so the number stands still while the
    // hide waits.
    if (percent > 98) return;
    // Thirteen of the eighteen steps are 0 and the others add up to 15, so an even pick averages
    // about 0.83 a frame and takes roughly 120 frames to reach 99. The pace follows the frame
    // rate, not the real progress of the load.
    const int step = kSteps[static_cast<std::size_t>(eng::Random::Default().Range(0, static_cast<int>(kSteps.size())))];
    // Capped because a step can overshoot: 97 + 5 would give 102.
    percent = std::min(99, percent + step);
    if (!isCustomText) ShowPercent();
}

void SceneLoading::ShowPercent() {
    if (loadingText) loadingText->setText(std::to_string(percent) + kSuffix);
}

// Switches the two children and leaves the root alone, so this component stays active to run
// Update and its routines while the overlay is hidden.
void SceneLoading::SetShown(bool shown) {
    if (bg) bg->SetActive(shown);
    if (content) content->SetActive(shown);
}

void SceneLoading::StartLoading() {
    // A hide still waiting from the last load would close this one.
    if (hideRoutine_.running()) StopRoutine(hideRoutine_);
    percent = 0;
    // A download's text from the last load must not freeze this one at "0%".
    isCustomText = false;
    ShowPercent();
    SetShown(true);
    // Clears the last load's song. It hides the picture too, so the random sprite below has to be
    // chosen after this call.
    ShowWhatLoads(kDefaultTitle, "", nullptr);
    if (loadingImage && !loadingSprites.empty()) {
        const int index = eng::Random::Default().Range(0, static_cast<int>(loadingSprites.size()));
        loadingImage->setSprite(loadingSprites[static_cast<std::size_t>(index)]);
        loadingImage->setColor(eng::Colors::White);
        loadingImage->gameObject()->SetActive(true);
    }
}

void SceneLoading::ShowWhatLoads(const std::string& title, const std::string& detail,
                                 std::shared_ptr<eng::Sprite> picture) {
    if (txtTitle) txtTitle->setText(title);
    if (txtDetail) txtDetail->setText(detail);
    if (!loadingImage) return;
    // Noted before the move below, which leaves `picture` null.
    const bool shown = picture != nullptr;
    if (shown) {
        loadingImage->setSprite(std::move(picture));
        loadingImage->setColor(eng::Colors::White);
    }
    loadingImage->gameObject()->SetActive(shown);
}

// With no icon named, no file found or a texture that does not load, `face` stays null and the
// picture is hidden. A song without a name is shown by its id.
void SceneLoading::ShowSong(const Song& song) {
    std::shared_ptr<eng::Sprite> face;
    if (!song.opCharacterIcon.empty())
        if (auto file = eng::Resources::FindFile(song.opCharacterIcon, {".png"}))
            if (auto texture = eng::Texture::Load(*file)) face = eng::Sprite::Whole(texture);
    ShowWhatLoads(song.songName.empty() ? song.id : song.songName, song.singer, std::move(face));
}

// A second call during the wait starts the delay again instead of leaving two hides running.
void SceneLoading::EndLoading() {
    percent = 100;
    if (hideRoutine_.running()) StopRoutine(hideRoutine_);
    hideRoutine_ = StartRoutine(Hide());
}

// Listeners of onHide are called while the overlay still covers the screen. If StartLoading stops
// the routine during the wait, the overlay stays up although onHide has already been raised.
eng::Routine SceneLoading::Hide() {
    if (onHide.HasListeners()) onHide.Invoke();
    eng::Log::Info("On hide sceneloading");
    // Real time: the overlay also goes away over a paused game.
    co_await eng::WaitRealtime{animTime};
    SetShown(false);
}

// The flag keeps Update from writing over the text, while the percentage goes on counting unseen
// until the next StartLoading.
void SceneLoading::ShowCustomLoadingText(const std::string& text) {
    if (loadingText) loadingText->setText(text);
    isCustomText = true;
}

}  // namespace bb
