#pragma once
// One cell of a selection panel: a model's icon with its locked, previewed and in-use marks.
#include <memory>
#include <string>

#include "engine/core/Core.h"
#include "engine/render/sprites/Sprite.h"

namespace eng {
class Image;
}

namespace bb {

class CharacterResource;
class CharacterSelect;

class CharacterSelectCell : public eng::Component {
public:
    eng::Ref<CharacterSelect> BGSelect;
    eng::Ref<eng::Image> image;
    eng::Ref<eng::GameObject> gLock, gSelect, gInUse;
    std::string characterModel;
    std::shared_ptr<eng::Sprite> sprite;
    int coin = 0;         // 0 or less: no coin price
    std::string eventId;  // the event scene that gives this model; empty: none
    std::string characterName;
    std::string characterDescription;
    bool isLock = false, isSelect = false, isInUse = false;

    void OnClick();
    const std::string& GetName() const { return characterModel; }
    void UpdateStatus(bool lock, bool select, bool inUse);
    void Show(const CharacterResource& resource);

protected:
    void Start() override;
};

}  // namespace bb
