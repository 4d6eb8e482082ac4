#pragma once
// A contact marker: when a trigger contact begins with an object whose detector's myID is one
// of this one's otherIDs, every DoTrigger in `triggers` fires.
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/core/base/Event.h"

namespace eng {
class Collider;
}

namespace bb {

class DoTrigger;

class ColliderDetector : public eng::Component {
public:
    std::vector<eng::Ref<DoTrigger>> triggers;
    std::string myID;
    std::vector<std::string> otherIDs;

    void FireTriggers();
    // Whether a contact with `other`'s object fires this detector's triggers.
    bool Accepts(const eng::Collider& other) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnContact(eng::Collider& other);
    std::vector<std::pair<eng::Ref<eng::Collider>, eng::Subscription>> subscriptions_;
};

}  // namespace bb
