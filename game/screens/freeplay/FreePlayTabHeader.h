#pragma once
// A tab of the free-play strip: its icon, and the story week a week tab shows.
#include <memory>

#include "engine/core/base/Event.h"
#include "game/screens/freeplay/TabHeader.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

namespace bb {

class FreePlayTabHeader : public TabHeader {
public:
    eng::Ref<eng::Image> icon;
    int week = 0;
    // Raised by the tab's button.
    eng::Event<> onClick;

    // Shows the sprite when there is one; the icon keeps the sprite's aspect either way.
    void SetIcon(const std::shared_ptr<eng::Sprite>& sprite);
};

}  // namespace bb
