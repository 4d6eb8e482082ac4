#pragma once
// Picks the disc picture of a song row from fragments of the song id.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"

namespace eng {
struct Sprite;
}

namespace bb {

class SongDiscAvatar : public eng::Component {
public:
    static inline eng::Ref<SongDiscAvatar> ins;

    std::vector<std::string> listId;                       // id fragments
    std::vector<std::shared_ptr<eng::Sprite>> listAvatar;  // pictures, in the same order

    // The picture of the first fragment the id contains, else the first picture (null when
    // there are none).
    std::shared_ptr<eng::Sprite> getAvatar(const std::string& id) const;

protected:
    void Awake() override { ins = this; }
};

}  // namespace bb
