#pragma once
// Shows or hides a group: its own object and a list that goes with it, and a list that takes
// the opposite state.
#include <vector>

#include "engine/core/Core.h"

namespace bb {

class ObjectDisplayController : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> listObjectsEnable;
    std::vector<eng::Ref<eng::GameObject>> listObjectsDisable;

    void Show();
    void Hide();

private:
    void Set(bool shown);
};

}  // namespace bb
