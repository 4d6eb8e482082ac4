#pragma once
// A list of selectable characters (players, partners or opponents), and the read-only view
// the selection screens take of it.
#include <string_view>
#include <vector>

#include "game/battle/stage/characters/CharacterResource.h"

namespace bb {

class CharacterResourceList {
public:
    explicit CharacterResourceList(const std::vector<CharacterResourcePtr>* items = nullptr) : items_(items) {}
    int Count() const { return items_ ? static_cast<int>(items_->size()) : 0; }
    // Null out of range.
    CharacterResourcePtr Get(int index) const {
        return (index >= 0 && index < Count()) ? (*items_)[static_cast<size_t>(index)] : nullptr;
    }
    CharacterResourcePtr Find(std::string_view id) const {
        for (int i = 0; i < Count(); ++i)
            if (auto c = Get(i); c && c->id == id) return c;
        return nullptr;
    }

private:
    const std::vector<CharacterResourcePtr>* items_;
};

class CharacterResourceCollection {
public:
    std::vector<CharacterResourcePtr> characterResources;
    CharacterResourceList Resources() const { return CharacterResourceList(&characterResources); }
};

}  // namespace bb
