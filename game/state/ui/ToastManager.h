#pragma once
// Short messages that rise a little and vanish: how failures and confirmations reach the
// player. The manager lives for the whole run and keeps the toasts in a pool; each scene
// names the canvas they appear on with a ToastHolder.
#include <functional>
#include <string>

#include "engine/core/Core.h"
#include "game/state/scene/SceneObjectPool.h"
#include "game/state/scene/Singleton.h"

namespace bb {

// The canvas of this scene under which toasts appear. A canvas shown over the screen's own
// (one that hides the screen's) takes the toasts while it shows, then hands them back.
class ToastHolder : public eng::Component {
public:
    static inline eng::Ref<ToastHolder> Instance;

protected:
    void Awake() override { Instance = this; }
    void OnEnable() override {
        if (Instance.get() != this) previous_ = Instance;
        Instance = this;
    }
    void OnDisable() override {
        if (Instance.get() == this && previous_ && previous_->gameObject()->activeInHierarchy()) Instance = previous_;
    }

private:
    eng::Ref<ToastHolder> previous_;
};

class ToastManager : public Singleton<ToastManager> {
public:
    static constexpr const char* kToastResource = "Toast";

    SceneObjectPool toastPool;

    // `kind` is accepted for the callers' sake and changes nothing.
    void showToast(const std::string& text, int kind = 0, std::function<void()> onComplete = nullptr);
    // A finished toast goes back to the pool.
    void backToCache(eng::GameObject* toast);

protected:
    void Awake() override;
};

}  // namespace bb
