#pragma once
// Turning this component off hides its whole object.
#include "engine/core/Core.h"

namespace bb {

class HideOnDisable : public eng::Component {
protected:
    void OnDisable() override;
};

}  // namespace bb
