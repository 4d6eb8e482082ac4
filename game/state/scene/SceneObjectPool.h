#pragma once
// Objects made from one template and kept for reuse (toasts, notes, hit effects, score texts)
// instead of being made and destroyed again and again; and the template type itself, a prefab
// built in code and registered with the built-in resources by name.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace bb {

// A prefab made in code: each Instantiate builds a fresh object tree.
class ObjectTemplate {
public:
    using Builder = std::function<eng::GameObject*(eng::GameObject* parent)>;

    explicit ObjectTemplate(Builder builder) : builder_(std::move(builder)) {}

    // The new tree's root (under `parent` when given), or null when the builder gives none.
    eng::GameObject* Instantiate(eng::GameObject* parent = nullptr) const;

    // The template registered under `path` with the built-in resources, or null.
    static std::shared_ptr<ObjectTemplate> Load(const std::string& path);
    static void Register(const std::string& path, Builder builder);

private:
    Builder builder_;
};

class SceneObjectPool {
public:
    SceneObjectPool() = default;
    explicit SceneObjectPool(std::shared_ptr<ObjectTemplate> prefab) : templateObject(std::move(prefab)) {}

    // What the pool's owner makes new objects from; the pool itself never reads it.
    std::shared_ptr<ObjectTemplate> templateObject;
    std::vector<eng::Ref<eng::GameObject>> freeObjects;
    std::vector<eng::Ref<eng::GameObject>> inUseObjects;

    // The first free object, moved to the in-use list and activated; null when none is left.
    // Objects destroyed behind the pool's back (with their scene) are dropped from both lists.
    eng::GameObject* Get();
    // A freshly made object, handed out.
    void AddInUse(eng::GameObject* object);
    // Back to the free list; its active state is left as it is.
    void Return(eng::GameObject* object);
    void Return(eng::GameObject* object, bool active);
    // Every in-use object deactivated and freed.
    void ReturnAll();
    // Destroys every object of both lists now (in-use first) and forgets them.
    void DestroyAll();

private:
    void DropDestroyed();

    std::uint64_t destroyedSeen_ = ~std::uint64_t{0};  // Object::DestroyedCount at the last look
};

}  // namespace bb
