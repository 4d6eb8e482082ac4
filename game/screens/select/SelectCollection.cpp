/*
 * Reads one panel's collection file into two stores that share the model id: an ordered list of
 * resources, from which the cells are made, and a map of names, prices and events. Load goes
 * through the resource cache and ends in FromJson, which does the checking. An unreadable root or
 * unknown folder gives null, while a bad entry costs only itself.
 */
#include "game/screens/select/SelectCollection.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "game/battle/highway/NoteTemplate.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/NoteThemeData.h"
#include "game/battle/stage/content/StageContent.h"

namespace bb {
namespace {

constexpr int kMaxCoin = 1000000;

// A note skin is shown by the third icon of its short note, a singer by its own icon. Null when
// the data does not load; the entry is then still listed, without a face.
std::shared_ptr<eng::Sprite> IconOf(const std::string& folder, const std::string& id) {
    if (folder == "notes") {
        auto skin = NoteSkinData::Load("notes/" + id);
        if (!skin || !skin->shortNote) return nullptr;
        return skin->shortNote->iconSpriteList[2];
    }
    auto singer = CharacterData::Load("chars/" + id);
    return singer ? singer->icon : nullptr;
}

std::shared_ptr<SelectCollection> LoadFromResources(const std::string& path) {
    std::optional<std::string> text = eng::Resources::LoadText(path, {".json"});
    if (!text) {
        eng::Log::Error("SelectCollection :: no collection file :: " + path);
        return nullptr;
    }
    return SelectCollection::FromJson(*text, path);
}

}  // namespace

std::shared_ptr<const SelectCollection> SelectCollection::Load(std::string_view path) {
    // Registered on each call, so no start-up step has to come before the first Load.
    eng::Resources::RegisterLoader<SelectCollection>(&LoadFromResources);
    return eng::Resources::Load<SelectCollection>(path);
}

std::shared_ptr<SelectCollection> SelectCollection::FromJson(std::string_view text, const std::string& path) {
    std::optional<nlohmann::json> root = StageContent::ParseObject(text, path);
    if (!root) return nullptr;
    auto made = std::make_shared<SelectCollection>();
    made->folder = StageContent::Text(*root, "folder", "chars");
    if (made->folder != "chars" && made->folder != "notes") {
        eng::Log::Error("SelectCollection :: unknown folder :: " + path + " :: " + made->folder);
        return nullptr;
    }
    const auto list = root->find("characterResources");
    // A missing list is not an error: the result is an empty collection, not null.
    if (list == root->end() || !list->is_array()) return made;
    for (const nlohmann::json& entry : *list) {
        // Only accepted entries are counted, so those left out do not use up the limit.
        if (static_cast<int>(made->collection.characterResources.size()) >= kMaxEntries) {
            eng::Log::Warning("SelectCollection :: too many entries, the rest are left out :: " + path);
            break;
        }
        if (!entry.is_object()) continue;
        const std::string id = StageContent::Text(entry, "id");
        // The details map doubles as the set of ids already taken: of two entries with one id, the
        // first wins.
        if (!StageContent::IsSafeResourceId(id) || made->details.count(id)) {
            eng::Log::Warning("SelectCollection :: entry left out :: " + path + " :: " + id);
            continue;
        }
        auto resource = std::make_shared<CharacterResource>();
        resource->id = id;
        if (StageContent::Bool(entry, "icon", true)) resource->iconSprite = IconOf(made->folder, id);
        made->collection.characterResources.push_back(resource);
        Details d;
        d.name = StageContent::Text(entry, "name", id);
        d.description = StageContent::Text(entry, "description");
        d.eventId = StageContent::Text(entry, "eventId");
        // Out-of-range prices are pulled in: -5 becomes 0, no price, and 2000000 becomes 1000000.
        d.coin = std::clamp(StageContent::Int(entry, "coin", 0), 0, kMaxCoin);
        made->details.emplace(id, std::move(d));
    }
    return made;
}

// The pointer leads into this collection's map, so it must not outlive the collection.
const SelectCollection::Details* SelectCollection::Find(std::string_view id) const {
    auto it = details.find(id);
    return it == details.end() ? nullptr : &it->second;
}

}  // namespace bb
