#pragma once
// How a panel makes a new cell: a factory that builds one under a parent (the game builds its
// screens in code, so a cell template is a function).
#include <functional>

namespace eng {
class GameObject;
}

namespace bb {

class CharacterSelectCell;

using CellTemplate = std::function<CharacterSelectCell*(eng::GameObject* parent)>;

}  // namespace bb
