#pragma once
// The list of character ids a scene names; it holds them and does nothing else.
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace bb {

class CharacterSelectionController : public eng::Component {
public:
    std::vector<std::string> charcterList;
};

}  // namespace bb
