#pragma once
// Fills the stage panel once: "Default Map" first, then every built-in song that offers a stage
// choice, one per fixed step.
#include <string>

#include "engine/core/Core.h"
#include "game/screens/select/CellTemplate.h"
#include "game/state/catalogue/Song.h"

namespace bb {

class CharacterSelect;

class MapSelectListLoad : public eng::Component {
public:
    static constexpr const char* kDefaultMapId = "default-map";
    static constexpr const char* kDefaultMapName = "Default Map";

    eng::Ref<CharacterSelect> BGSelect;
    CellTemplate cellTemplate;  // the cell template
    bool isStarted = false;
    bool isDone = false;  // every song looked at

    CharacterSelectCell* AddMapCell(const Song& song);

protected:
    void Start() override;

private:
    eng::Routine Fill();
};

}  // namespace bb
