#pragma once
// Checks singers: each object of `listCharacters` needs its Character component, and that its
// idle clip, icons and animator. Placed in a test scene it checks as it starts.
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace bb {

class CharacterDataUnitTest : public eng::Component {
public:
    std::vector<eng::Ref<eng::GameObject>> listCharacters;

    // Logs and returns the object's problems, one line each.
    static std::vector<std::string> CheckCharacter(const eng::GameObject& character);
    // Every object of the list, in order.
    std::vector<std::string> CheckAll() const;

protected:
    void Start() override { CheckAll(); }
};

}  // namespace bb
