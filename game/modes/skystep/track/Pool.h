#pragma once
// A first-in-first-out pool of scene objects made from one template: platforms, back strips,
// moving platforms and ring effects. Objects sit under the pool while they wait.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace bb {

class ObjectTemplate;

class Pool : public eng::Component {
public:
    // Awake runs when the pool joins an active object, so the template and start amount come
    // with it (or the object is activated after they are set).
    explicit Pool(std::shared_ptr<ObjectTemplate> templateObject = nullptr, int amount = 1);

    int startAmount = 1;
    std::shared_ptr<ObjectTemplate> itemTemplate;

    // The oldest waiting object, activated; one more copy is made when none waits. Null only
    // when there is no template (or it builds nothing).
    eng::GameObject* GetItem();
    // Back to the end of the queue under the template's name, with the given active state; its
    // animator (when it has one) forgets a pending "Perfect".
    void ReturnItem(eng::GameObject* object, bool active);
    // The same, leaving the active state as it is.
    void ReturnItem(eng::GameObject* object);
    // n more copies under the pool, inactive, into the queue.
    void AddItems(int n);

    int waitingCount() const { return static_cast<int>(queue_.size()); }

protected:
    void Awake() override;

private:
    eng::GameObject* MakeCopy();
    // Front first. A vector rather than a deque: a deque cycling through its blocks allocates as
    // objects come and go, and a pool is small.
    std::vector<eng::Ref<eng::GameObject>> queue_;
    std::string templateName_;  // the name of the copies; unknown until one is made
};

}  // namespace bb
