/*
 * Hands out copies of a template, oldest first, and takes them back at the end of the queue. Awake
 * fills the queue up to the start amount; later it grows by one copy when a caller asks and none
 * waits. The queue lists waiting objects only, so one that was handed out is unknown to the pool
 * until it is returned.
 */
#include "game/modes/skystep/track/Pool.h"

#include <algorithm>
#include <utility>

#include "engine/render/animation/Animator.h"
#include "game/state/scene/SceneObjectPool.h"

namespace bb {

Pool::Pool(std::shared_ptr<ObjectTemplate> templateObject, int amount)
    : startAmount(amount), itemTemplate(std::move(templateObject)) {}

void Pool::Awake() {
    if (startAmount < 1) return;
    // Copies already waiting count: with 5 wanted and 2 queued, 3 are made; a negative difference
    // makes none.
    AddItems(startAmount - waitingCount());
}

eng::GameObject* Pool::MakeCopy() {
    if (!itemTemplate) return nullptr;
    eng::GameObject* copy = itemTemplate->Instantiate(gameObject());
    if (!copy) return nullptr;
    // Kept so that ReturnItem can undo a rename made while the object was in use.
    templateName_ = copy->name();
    return copy;
}

void Pool::AddItems(int n) {
    for (int i = 0; i < n; ++i) {
        eng::GameObject* copy = MakeCopy();
        if (!copy) return;
        copy->SetActive(false);
        queue_.emplace_back(copy);
    }
}

eng::GameObject* Pool::GetItem() {
    // Objects destroyed with their scene behind the pool's back are skipped.
    while (!queue_.empty() && !queue_.front()) queue_.erase(queue_.begin());
    if (queue_.empty()) AddItems(1);
    // Still empty when no copy could be built.
    if (queue_.empty()) return nullptr;
    eng::GameObject* object = queue_.front().get();
    queue_.erase(queue_.begin());
    object->SetActive(true);
    return object;
}

void Pool::ReturnItem(eng::GameObject* object, bool active) {
    if (!object || object->IsDestroyed()) return;
    object->SetActive(active);
    ReturnItem(object);
}

void Pool::ReturnItem(eng::GameObject* object) {
    if (!object || object->IsDestroyed()) return;
    if (!templateName_.empty()) object->setName(templateName_);
    if (auto* animator = object->GetComponent<eng::Animator>()) animator->ResetTrigger("Perfect");
    // Returned twice stays one entry, so one object is never handed to two callers.
    const bool waiting = std::any_of(queue_.begin(), queue_.end(),
                                     [object](const eng::Ref<eng::GameObject>& o) { return o.get() == object; });
    if (!waiting) queue_.emplace_back(object);
}

}  // namespace bb
