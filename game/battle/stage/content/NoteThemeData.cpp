/*
 * Reads a note skin file into shared sprites and note templates, then builds scene objects from
 * them. Load goes through the resource system, which calls FromJson; that reads the atlas first,
 * because every lane list is resolved against it, then the tap note, then the hold note that
 * starts as a copy of the tap note. A skin lacking a usable atlas, a tap head per lane or a hold
 * body per lane is refused with null, while other gaps leave defaults or empty sprites.
 * Instantiate builds the tap area and hands the same templates to the component, so objects made
 * from one skin share them.
 */
#include "game/battle/stage/content/NoteThemeData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/scene/Resources.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/stage/content/StageContent.h"

namespace bb {

namespace {

// Null here covers both a missing file and one that FromJson refuses.
std::shared_ptr<NoteSkinData> LoadFromResources(const std::string& path) {
    std::optional<std::string> text = eng::Resources::LoadText(path, {".json"});
    if (!text) return nullptr;
    return NoteSkinData::FromJson(*text, path);
}

// Four lanes of frames: a list of four names, or one name for all of them. Missing frames are
// logged and left empty.
std::array<std::vector<std::shared_ptr<eng::Sprite>>, 4> LaneFrames(const SpriteAtlas& atlas, const nlohmann::json& j,
                                                                    const char* key, const std::string& path,
                                                                    glm::vec2 pivot) {
    std::array<std::vector<std::shared_ptr<eng::Sprite>>, 4> out;
    std::vector<std::string> names = StageContent::Texts(j, key);
    // An absent key gives four empty lanes without a warning, so optional lists stay quiet and the
    // required ones are caught later by Complete.
    if (names.empty()) return out;
    // One name is repeated for the four lanes. Two, three or more than four names match no lane
    // layout, so the whole list is dropped instead of being partly applied.
    if (names.size() == 1) names.resize(4, names.front());
    if (names.size() != 4) {
        eng::Log::Warning("Note skin " + path + " :: \"" + key + "\" needs one or four names");
        return out;
    }
    for (size_t lane = 0; lane < 4; ++lane) {
        // WithPivot copies the sprite, so the atlas frame keeps its own pivot and can serve
        // another list with a different one.
        for (const auto& s : StageContent::Frames(atlas, names[lane])) out[lane].push_back(StageContent::WithPivot(s, pivot));
        if (out[lane].empty()) eng::Log::Warning("Note skin " + path + " :: no frame " + names[lane]);
    }
    return out;
}

// Keeps the first frame of each lane for parts drawn as a still picture. A lane without frames
// stays null, which Complete can then detect.
LaneSprites FirstFrames(const std::array<std::vector<std::shared_ptr<eng::Sprite>>, 4>& frames) {
    LaneSprites out;
    for (size_t lane = 0; lane < 4; ++lane)
        if (!frames[lane].empty()) out[lane] = frames[lane].front();
    return out;
}

bool Complete(const LaneSprites& s) {
    for (const auto& p : s)
        if (!p) return false;
    return true;
}

// Gives an empty object when the section is absent or not an object, so readers can look up keys
// without checking. The static object keeps the returned reference valid after the call; otherwise
// the reference points into j, which must outlive it.
const nlohmann::json& Section(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    auto it = j.find(key);
    return it != j.end() && it->is_object() ? *it : empty;
}

}  // namespace

std::shared_ptr<const NoteSkinData> NoteSkinData::Load(std::string_view path) {
    // The loader is registered before the load below, which relies on it to turn a path into a
    // skin.
    eng::Resources::RegisterLoader<NoteSkinData>(&LoadFromResources);
    return eng::Resources::Load<NoteSkinData>(path);
}

std::shared_ptr<NoteSkinData> NoteSkinData::FromJson(std::string_view text, const std::string& path) {
    std::optional<nlohmann::json> parsed = StageContent::ParseObject(text, path);
    if (!parsed) return nullptr;
    const nlohmann::json& j = *parsed;
    auto skin = std::make_shared<NoteSkinData>();
    skin->path = path;
    const std::string atlasPath = StageContent::Text(j, "atlas");
    // With no atlas named, an empty atlas takes the same error path as one that could not be read.
    skin->atlas = atlasPath.empty() ? SpriteAtlas{} : VoxSpriteConverter::LoadAtlas(atlasPath);
    if (!skin->atlas.texture || skin->atlas.sprites.empty()) {
        eng::Log::Error("Note skin without a usable atlas :: " + path);
        return nullptr;
    }
    if (auto it = j.find("lanes"); it != j.end()) {
        // All four values are checked before any is stored, so a bad list cannot leave a mix of
        // authored and default positions.
        if (it->is_array() && it->size() == 4 && std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); })) {
            for (size_t i = 0; i < 4; ++i) skin->lanes[i] = (*it)[i].get<float>();
        } else {
            eng::Log::Warning("Note skin " + path + " :: \"lanes\" needs four numbers; the usual lanes are used");
        }
    }
    // Pivots are fractions of the sprite: the first is its middle, the second the middle of its
    // bottom edge, from which a stretched hold body grows one way.
    const glm::vec2 centre{0.5f, 0.5f}, nearEnd{0.5f, 0.f};
    const nlohmann::json& tap = Section(j, "tapArea");
    skin->receptors = FirstFrames(LaneFrames(skin->atlas, tap, "receptors", path, centre));
    skin->pressed = LaneFrames(skin->atlas, tap, "pressed", path, centre);
    const auto splash = LaneFrames(skin->atlas, j, "splash", path, centre);

    const nlohmann::json& shortJson = Section(j, "shortNote");
    auto shortNote = std::make_shared<NoteTemplate>();
    shortNote->iconSpriteList = FirstFrames(LaneFrames(skin->atlas, shortJson, "heads", path, centre));
    // The choice goes by whether the key is present, not by whether its frames were found. A
    // "headsOpponent" list with an unknown name leaves that lane null and does not borrow the
    // frame from "heads".
    shortNote->iconSpriteListOpponent =
        shortJson.contains("headsOpponent") ? FirstFrames(LaneFrames(skin->atlas, shortJson, "headsOpponent", path, centre))
                                            : shortNote->iconSpriteList;
    shortNote->touchEffTemplate = splash;
    if (auto it = j.find("opponentColor"); it != j.end()) {
        std::optional<eng::Color> colour = it->is_string() ? eng::ParseHtmlColor(it->get<std::string>()) : std::nullopt;
        if (colour)
            shortNote->opponentColor = colour;
        else
            eng::Log::Warning("Note skin " + path + " :: \"opponentColor\" is not a colour; the singer's is used");
    }
    // Checked before the hold note is made, since the hold note inherits these heads when it names
    // none.
    if (!Complete(shortNote->iconSpriteList)) {
        eng::Log::Error("Note skin " + path + " :: the tap note needs a head per lane");
        return nullptr;
    }

    const nlohmann::json& longJson = Section(j, "longNote");
    // The copy carries over the heads, hit effect and opponent colour, so those must be set on the
    // tap note before this point.
    auto longNote = std::make_shared<NoteTemplate>(*shortNote);
    longNote->isLong = true;
    if (longJson.contains("heads")) longNote->iconSpriteList = FirstFrames(LaneFrames(skin->atlas, longJson, "heads", path, centre));
    // Opponent heads fall back in order: the hold note's own opponent list, then the hold note's
    // heads, then the tap note's opponent heads. With "heads" given under "longNote" and no
    // "headsOpponent" there, the opponent gets the hold heads even if the tap note has separate
    // opponent ones.
    longNote->iconSpriteListOpponent =
        longJson.contains("headsOpponent") ? FirstFrames(LaneFrames(skin->atlas, longJson, "headsOpponent", path, centre))
        : longJson.contains("heads")       ? longNote->iconSpriteList
                                           : shortNote->iconSpriteListOpponent;
    longNote->lineSpriteList = FirstFrames(LaneFrames(skin->atlas, longJson, "bodies", path, nearEnd));
    longNote->lineEndSpriteList = FirstFrames(LaneFrames(skin->atlas, longJson, "ends", path, nearEnd));
    longNote->lineSpriteListOpponent = longJson.contains("bodiesOpponent")
                                           ? FirstFrames(LaneFrames(skin->atlas, longJson, "bodiesOpponent", path, nearEnd))
                                           : longNote->lineSpriteList;
    longNote->lineEndSpriteListOpponent = longJson.contains("endsOpponent")
                                              ? FirstFrames(LaneFrames(skin->atlas, longJson, "endsOpponent", path, nearEnd))
                                              : longNote->lineEndSpriteList;
    // Bodies are required but end caps are not, so lineEndSpriteList may hold nulls in a skin that
    // loads.
    if (!Complete(longNote->lineSpriteList)) {
        eng::Log::Error("Note skin " + path + " :: the hold note needs a body per lane");
        return nullptr;
    }
    skin->shortNote = std::move(shortNote);
    skin->longNote = std::move(longNote);
    return skin;
}

eng::GameObject* NoteSkinData::BuildTapArea(eng::GameObject* parent) const {
    eng::GameObject* area = eng::GameObject::Create("TapArea", parent);
    // Keeps the skin alive as long as the tap area and lets it be copied later. The lock gives
    // null if this skin is not owned by a shared_ptr.
    area->AddComponent<TapAreaSkin>()->skin = weak_from_this().lock();
    for (int lane = 0; lane < 4; ++lane) {
        eng::GameObject* laneObject = eng::GameObject::Create("Lane" + std::to_string(lane), area);
        laneObject->transform().setLocalPosition({lanes[static_cast<size_t>(lane)], 0.f, 0.f});
        auto* r = laneObject->AddComponent<eng::SpriteRenderer>();
        r->sprite = receptors[static_cast<size_t>(lane)];
        r->sortingOrder = kTapAreaOrder;
    }
    return area;
}

NoteThemeData* NoteSkinData::Instantiate(eng::GameObject* parent) const {
    eng::GameObject* go = eng::GameObject::Create("NoteSkin", parent);
    auto* theme = go->AddComponent<NoteThemeData>();
    // The tap area is a child of the skin object, so it moves with it.
    theme->tapArea = BuildTapArea(go);
    theme->shortNote = shortNote;
    theme->longNote = longNote;
    theme->skin = weak_from_this().lock();
    return theme;
}

}  // namespace bb
