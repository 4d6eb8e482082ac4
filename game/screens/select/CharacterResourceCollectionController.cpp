/*
 * Rebuilds a selection panel's cells from its collection: old cells are switched off and
 * destroyed, new ones are made by the template and filled in, and only then does the base class
 * read the unlock states and pick the cell in use. Without a collection, parent or template no
 * cell is made, but the base step still runs.
 */
#include "game/screens/select/CharacterResourceCollectionController.h"

#include "engine/ui/widgets/Image.h"
#include "engine/ui/text/Text.h"
#include "game/screens/select/CharacterSelectCell.h"
#include "game/screens/select/SelectCollection.h"
#include "game/state/common/CommonExtensions.h"

namespace bb {

void CharacterResourceCollectionController::InitCells() {
    if (tParentIcon) {
        for (eng::Transform* child : tParentIcon->transform().children()) {
            // Gone at once, so the cells below are the only ones the states see.
            child->gameObject()->SetActive(false);
            eng::Object::Destroy(child->gameObject());
        }
    }
    eng::Log::Info("INIT: CharacterResourceCollection");
    if (collection && tParentIcon && characterResourceTemplate) {
        const CharacterResourceList resources = collection->collection.Resources();
        for (int i = 0; i < resources.Count(); ++i) {
            CharacterResourcePtr resource = resources.Get(i);
            // An empty entry gets no cell, so a cell's position can be lower than its index in the
            // asset.
            if (!resource) continue;
            eng::Log::Info("INIT: " + resource->id);
            CharacterSelectCell* cell = characterResourceTemplate(tParentIcon.get());
            if (!cell) continue;
            cell->Show(*resource);
            // An id without details keeps what Show put on the cell.
            if (const SelectCollection::Details* d = collection->Find(resource->id)) {
                cell->characterName = d->name;
                cell->characterDescription = d->description;
                cell->coin = d->coin;
                cell->eventId = d->eventId;
            }
            if (auto* label = cell->GetComponentInChildren<eng::Text>(true)) label->setText(cell->characterName);
            // No face to show: no empty frame either.
            if (cell->image && !cell->sprite) cell->image->gameObject()->SetActive(false);
            cell->BGSelect = this;
            CommonExtensions::SetParentKeepUnitScale(cell->transform(), &tParentIcon->transform());
        }
    }
    // Comes last because it works on the cells now under the parent.
    CharacterSelect::InitCells();
}

}  // namespace bb
