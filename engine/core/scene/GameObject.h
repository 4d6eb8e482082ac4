#pragma once
// A named object in a scene: a transform, an active flag and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/scene/Component.h"
#include "engine/core/scene/Transform.h"

namespace eng {

class World;

class GameObject final : public Object {
public:
    // Makes an object in the current world: under `parent` (in the parent's scene) or at the
    // root of the scene being built, else of the active scene.
    static GameObject* Create(std::string name = "GameObject", GameObject* parent = nullptr);
    // The first active object of that name in any loaded scene.
    static GameObject* Find(std::string_view name);

    GameObject(World& world, std::string name);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    World& world() const { return *world_; }
    int sceneHandle() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Cached; recomputed after the object or one of its parents changes activity or parent.
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer = 0;
    std::string tag;

    template <class T, class... Args>
        requires std::is_base_of_v<Component, T>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* component = owned.get();
        Attach(std::move(owned));
        return component;
    }

    template <class T> T* GetComponent() const {
        // The last type asked for and what was found: a note's own pass asks its object for the
        // same component every frame. Components are only added at the end and a destroyed one
        // fails the check, so a kept answer stays the first match until it is destroyed.
        if (lastType_ == &typeid(T) && lastFound_ && !lastFound_->IsDestroyed()) return static_cast<T*>(lastCast_);
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) {
                    lastType_ = &typeid(T);
                    lastFound_ = c.get();
                    lastCast_ = const_cast<void*>(static_cast<const void*>(t));
                    return t;
                }
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }

    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.children())
            if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T> T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;

    template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (IsDestroyed() || (!includeInactive && !activeInHierarchy())) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_.children())
            child->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged(bool wasActiveInHierarchy);
    void InvalidateActiveInHierarchy();

    World* world_;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    // A valid cache implies a valid cache in every parent, so invalidation stops at an
    // object that is already invalid.
    mutable bool activeCacheValid_ = false;
    mutable bool activeInHierarchy_ = false;
    int scene_ = 0;
    // GetComponent's last answer; forgotten when destroyed components leave the list.
    mutable const std::type_info* lastType_ = nullptr;
    mutable const Component* lastFound_ = nullptr;
    mutable void* lastCast_ = nullptr;
};

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace eng
