/*
 * Shows messages as pooled toast objects under the current scene's ToastHolder. showToast takes a
 * spare toast or makes one, places it and starts it; the toast calls backToCache when its rise
 * ends, which frees it for reuse.
 */
#include "game/state/ui/ToastManager.h"

#include "game/state/ui/Toast.h"

namespace bb {
namespace {

std::shared_ptr<ObjectTemplate> LoadToastTemplate() {
    std::shared_ptr<ObjectTemplate> prefab = ObjectTemplate::Load(ToastManager::kToastResource);
    if (!prefab) {
        Toast::RegisterBuiltIn();
        prefab = ObjectTemplate::Load(ToastManager::kToastResource);
    }
    return prefab;
}

}  // namespace

void ToastManager::Awake() {
    Singleton<ToastManager>::Awake();
    toastPool = SceneObjectPool(LoadToastTemplate());
}

// Without a holder or a usable toast it logs an error and returns, and onComplete is then not run.
void ToastManager::showToast(const std::string& text, int /*kind*/, std::function<void()> onComplete) {
    ToastHolder* holder = ToastHolder::Instance.get();
    if (!holder) {
        eng::Log::Error("Can not find toast holder. Please add one");
        return;
    }
    eng::GameObject* go = toastPool.Get();
    if (!go) {
        // Awake may have found no template, so loading is tried again here.
        if (!toastPool.templateObject) toastPool.templateObject = LoadToastTemplate();
        go = toastPool.templateObject ? toastPool.templateObject->Instantiate(holder->gameObject()) : nullptr;
        if (!go) {
            eng::Log::Error(std::string("ToastManager :: \"") + kToastResource + "\" made no toast");
            return;
        }
        toastPool.AddInUse(go);
    }
    Toast* toast = go->GetComponent<Toast>();
    if (!toast) {
        eng::Log::Error("ToastManager :: the toast template has no Toast on it");
        toastPool.Return(go, false);
        return;
    }
    // A reused toast was deactivated when it finished and may still hang under an earlier holder,
    // so it is activated, moved and reset each time.
    go->SetActive(true);
    go->transform().SetParent(&holder->transform(), false);
    go->transform().setLocalScale(glm::vec3(1.f));
    go->transform().setPosition(glm::vec3(0.f));
    toast->showToast(this, text, std::move(onComplete));
}

void ToastManager::backToCache(eng::GameObject* toast) { toastPool.Return(toast); }

}  // namespace bb
