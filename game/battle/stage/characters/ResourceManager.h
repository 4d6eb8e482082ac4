#pragma once
// Every selectable character and the lists of players, partners and opponents.
#include <memory>
#include <string_view>
#include <vector>

#include "game/battle/stage/characters/CharacterResourceCollection.h"

namespace bb {

class ResourceManager {
public:
    std::vector<CharacterResourcePtr> allCharacters;
    std::shared_ptr<CharacterResourceCollection> players, partners, opponents;

    CharacterResourceList Players() const { return players ? players->Resources() : CharacterResourceList(); }
    CharacterResourceList Partners() const { return partners ? partners->Resources() : CharacterResourceList(); }
    CharacterResourceList Opponents() const { return opponents ? opponents->Resources() : CharacterResourceList(); }
    bool HasPlayers() const { return static_cast<bool>(players); }
    bool HasPartners() const { return static_cast<bool>(partners); }
    bool HasOpponents() const { return static_cast<bool>(opponents); }

    // The entry of allCharacters with that id; null when there is none.
    CharacterResourcePtr GetCharacter(std::string_view id) const {
        for (const auto& c : allCharacters)
            if (c && c->id == id) return c;
        return nullptr;
    }
    void RemoveEmptyCharacters() {
        std::erase_if(allCharacters, [](const CharacterResourcePtr& c) { return !c; });
    }
};

}  // namespace bb
