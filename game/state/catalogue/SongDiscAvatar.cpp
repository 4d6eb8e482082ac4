/*
 * Matches a song id against fragments in list order, so a longer fragment must precede a shorter
 * one it contains.
 */
#include "game/state/catalogue/SongDiscAvatar.h"

namespace bb {

std::shared_ptr<eng::Sprite> SongDiscAvatar::getAvatar(const std::string& id) const {
    for (std::size_t i = 0; i < listId.size() && i < listAvatar.size(); ++i)
        if (!listId[i].empty() && id.find(listId[i]) != std::string::npos) return listAvatar[i];
    return listAvatar.empty() ? nullptr : listAvatar.front();
}

}  // namespace bb
