#include "game/state/scene/SceneObjectPool.h"

#include <algorithm>

#include "engine/core/scene/Resources.h"

namespace bb {

eng::GameObject* ObjectTemplate::Instantiate(eng::GameObject* parent) const {
    if (!builder_) return nullptr;
    return builder_(parent);
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::Load(const std::string& path) {
    return eng::Resources::Load<ObjectTemplate>(path);
}

void ObjectTemplate::Register(const std::string& path, Builder builder) {
    // Built-ins run on every load; the template itself is tiny, the objects come from Instantiate.
    eng::Resources::RegisterBuiltIn<ObjectTemplate>(
        path, [b = std::move(builder)] { return std::make_shared<ObjectTemplate>(b); });
}

// ---------------------------------------------------------------- pool

void SceneObjectPool::DropDestroyed() {
    // A toast still rising when its scene goes is destroyed without ever coming back: without
    // this the in-use list would keep its dead handle for the rest of the run. Only when some
    // object was destroyed since the last look: a crowded highway returns notes every frame.
    const std::uint64_t destroyed = eng::Object::DestroyedCount();
    if (destroyed == destroyedSeen_) return;
    destroyedSeen_ = destroyed;
    auto dead = [](const eng::Ref<eng::GameObject>& o) { return !o; };
    std::erase_if(freeObjects, dead);
    std::erase_if(inUseObjects, dead);
}

eng::GameObject* SceneObjectPool::Get() {
    DropDestroyed();
    if (freeObjects.empty()) return nullptr;
    eng::GameObject* object = freeObjects.front().get();
    freeObjects.erase(freeObjects.begin());
    inUseObjects.emplace_back(object);
    object->SetActive(true);
    return object;
}

void SceneObjectPool::AddInUse(eng::GameObject* object) {
    DropDestroyed();
    if (!object || object->IsDestroyed()) return;
    inUseObjects.emplace_back(object);
}

void SceneObjectPool::Return(eng::GameObject* object) {
    if (!object) return;
    auto it = std::find_if(inUseObjects.begin(), inUseObjects.end(),
                           [object](const eng::Ref<eng::GameObject>& o) { return o.get() == object; });
    if (it != inUseObjects.end()) inUseObjects.erase(it);
    DropDestroyed();
    if (object->IsDestroyed()) return;
    // Returned twice stays one entry, so Get never hands the same object to two callers.
    const bool alreadyFree = std::any_of(freeObjects.begin(), freeObjects.end(),
                                         [object](const eng::Ref<eng::GameObject>& o) { return o.get() == object; });
    if (!alreadyFree) freeObjects.emplace_back(object);
}

void SceneObjectPool::Return(eng::GameObject* object, bool active) {
    if (object && !object->IsDestroyed()) object->SetActive(active);
    Return(object);
}

void SceneObjectPool::ReturnAll() {
    DropDestroyed();
    // Taken out first: a deactivated object's OnDisable may call back into the pool.
    std::vector<eng::Ref<eng::GameObject>> objects;
    objects.swap(inUseObjects);
    for (eng::Ref<eng::GameObject>& object : objects) {
        if (!object) continue;
        object->SetActive(false);
        freeObjects.push_back(object);
    }
}

void SceneObjectPool::DestroyAll() {
    for (eng::Ref<eng::GameObject>& object : inUseObjects) eng::Object::Destroy(object.get());
    for (eng::Ref<eng::GameObject>& object : freeObjects) eng::Object::Destroy(object.get());
    inUseObjects.clear();
    freeObjects.clear();
}

}  // namespace bb
