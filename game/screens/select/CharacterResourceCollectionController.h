#pragma once
// A selection panel whose cells come from a collection asset (SelectCollection.h), one per
// entry in the asset's order.
#include <memory>

#include "game/screens/select/CellTemplate.h"
#include "game/screens/select/CharacterSelect.h"

namespace bb {

class SelectCollection;

class CharacterResourceCollectionController : public CharacterSelect {
public:
    CellTemplate characterResourceTemplate;
    std::shared_ptr<const SelectCollection> collection;

    void InitCells() override;
};

}  // namespace bb
