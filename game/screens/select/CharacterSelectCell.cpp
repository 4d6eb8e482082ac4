/*
 * Gives a cell its icon and its three marks, and hands a tap on to the owning panel, which decides
 * what the tap does.
 */
#include "game/screens/select/CharacterSelectCell.h"

#include "engine/ui/widgets/Image.h"
#include "game/battle/stage/characters/CharacterResource.h"
#include "game/screens/select/CharacterSelect.h"

namespace bb {

void CharacterSelectCell::Start() {
    if (image && sprite) image->setSprite(sprite);
    // A panel set before Start, as the stage list does for its cells, is kept; otherwise one is
    // looked for among the parents.
    if (!BGSelect) BGSelect = GetComponentInParent<CharacterSelect>();
}

void CharacterSelectCell::OnClick() {
    if (BGSelect) BGSelect->OnCellClick(this);
}

void CharacterSelectCell::UpdateStatus(bool lock, bool select, bool inUse) {
    isLock = lock;
    isSelect = select;
    isInUse = inUse;
    if (gLock) gLock->SetActive(lock);
    if (gSelect) gSelect->SetActive(select);
    if (gInUse) gInUse->SetActive(inUse);
}

void CharacterSelectCell::Show(const CharacterResource& resource) {
    sprite = resource.Icon();
    characterModel = resource.id;
    if (image && sprite) image->setSprite(sprite);
}

}  // namespace bb
