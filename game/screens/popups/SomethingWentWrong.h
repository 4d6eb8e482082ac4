#pragma once
// The warning panel: one text, shown until the player closes it.
#include <string>

#include "engine/core/Core.h"

namespace eng {
class Text;
}

namespace bb {

class SomethingWentWrong : public eng::Component {
public:
    eng::Ref<eng::Text> txtContent;

    void ShowWarning(const std::string& text);
    void Hide();
};

}  // namespace bb
