#pragma once
// The difficulty picker of a song row: easy, normal, hard, wrapping both ways.
#include "engine/core/Core.h"
#include "game/state/catalogue/GameMode.h"

namespace eng {
class Text;
}

namespace bb {

class SongDifficultyPicker : public eng::Component {
public:
    DifficultMode currentDifficultMode = DifficultMode::normal;
    eng::Ref<eng::Text> label;

    void Next();
    void Previous();
    void Set(DifficultMode mode);
};

}  // namespace bb
