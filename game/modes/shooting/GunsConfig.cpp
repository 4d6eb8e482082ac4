/*
 * Reads the list of guns from JSON and turns its entries into game objects. Load goes through the
 * resource system to LoadFromResources and FromJson, which passes each entry to ReadGun and keeps
 * the ones that are complete and have a new id. A bad entry costs only itself: it is logged and
 * left out. The resulting templates then build either a plain UI picture of the gun or the whole
 * playable gun, with its GunController connected to sight, model, sparks and sound.
 */
#include "game/modes/shooting/GunsConfig.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/sprites/ParticleEmitter.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/ui/widgets/Image.h"
#include "game/battle/stage/content/StageContent.h"
#include "game/battle/stage/characters/VoxSpriteConverter.h"
#include "game/modes/shooting/GunController.h"
#include "game/music/sound/AudioManager2.h"
#include "game/state/ui/UiHelper.h"

namespace bb {

namespace {

constexpr float kMaxMuzzle = 10.f;  // world units; a muzzle further out is a broken file

// A missing file gives null with a warning, and so does text that cannot be parsed as an object.
std::shared_ptr<GunsConfig> LoadFromResources(const std::string& path) {
    std::optional<std::string> text = eng::Resources::LoadText(path, {".json"});
    if (!text) {
        eng::Log::Warning("GunsConfig :: no file :: " + path);
        return nullptr;
    }
    return GunsConfig::FromJson(*text, path);
}

eng::SpriteRenderer* AddPicture(eng::GameObject* parent, const char* name, const std::shared_ptr<eng::Sprite>& sprite,
                                int order) {
    eng::GameObject* object = eng::GameObject::Create(name, parent);
    auto* renderer = object->AddComponent<eng::SpriteRenderer>();
    renderer->sprite = sprite;
    renderer->sortingOrder = order;
    return renderer;
}

// One entry of the list, or null with the reason logged.
std::shared_ptr<GunTemplate> ReadGun(const nlohmann::json& entry, const std::string& where) {
    if (!entry.is_object()) {
        eng::Log::Warning("GunsConfig :: " + where + " is not an object; left out");
        return nullptr;
    }
    auto gun = std::make_shared<GunTemplate>();
    gun->gunID = StageContent::Text(entry, "gunID");
    if (gun->gunID.empty()) {
        eng::Log::Warning("GunsConfig :: " + where + " has no gunID; left out");
        return nullptr;
    }
    const std::string at = where + " (" + gun->gunID + ")";
    // The id doubles as the name when the entry gives none.
    gun->name = StageContent::Text(entry, "name", gun->gunID);
    const std::string atlasPath = StageContent::Text(entry, "atlas");
    const std::string folder = "guns/";
    // The path must start with the folder, and only the rest is checked as an id: for
    // "guns/pistol" that is "pistol". A path without the prefix is turned down before substr is
    // reached.
    if (atlasPath.rfind(folder, 0) != 0 || !StageContent::IsSafeResourceId(atlasPath.substr(folder.size()))) {
        eng::Log::Warning("GunsConfig :: " + at + " :: \"atlas\" should name a file of guns/; left out");
        return nullptr;
    }
    const SpriteAtlas atlas = VoxSpriteConverter::LoadAtlas(atlasPath);
    if (!atlas.texture || atlas.sprites.empty()) {
        eng::Log::Warning("GunsConfig :: " + at + " :: no atlas " + atlasPath + "; left out");
        return nullptr;
    }
    // Gives null both when the entry lacks the key and when the atlas has no frame of that name;
    // the caller decides whether that matters.
    auto frame = [&](const char* key, glm::vec2 pivot) -> std::shared_ptr<eng::Sprite> {
        const std::string name = StageContent::Text(entry, key);
        std::shared_ptr<eng::Sprite> sprite = name.empty() ? nullptr : atlas.Find(name);
        return sprite ? StageContent::WithPivot(sprite, pivot) : nullptr;
    };
    const glm::vec2 grip = StageContent::Vec2(entry, "pivot", {0.5f, 0.15f});
    // The pivot is a fraction of the picture, so each part is held to 0 to 1: a grip of {1.4, 0.2}
    // becomes {1, 0.2}. An entry without one gets the middle of the width, 0.15 up.
    gun->model = frame("model", {std::clamp(grip.x, 0.f, 1.f), std::clamp(grip.y, 0.f, 1.f)});
    gun->sight = frame("sight", {0.5f, 0.5f});
    gun->spark = frame("spark", {0.5f, 0.5f});
    // A gun cannot be shown or aimed without these two, so the entry is dropped. A missing spark
    // or sound below only brings a warning.
    if (!gun->model || !gun->sight) {
        eng::Log::Warning("GunsConfig :: " + at + " :: its model and sight frames are needed; left out");
        return nullptr;
    }
    if (!gun->spark) eng::Log::Warning("GunsConfig :: " + at + " :: no spark frame; its sparks are plain");
    // The template's own muzzle value serves as the default when the entry has none. Each axis is
    // then clamped by itself, so {25, 2} becomes {10, 2}.
    const glm::vec2 muzzle = StageContent::Vec2(entry, "muzzle", gun->muzzle);
    gun->muzzle = {std::clamp(muzzle.x, -kMaxMuzzle, kMaxMuzzle), std::clamp(muzzle.y, -kMaxMuzzle, kMaxMuzzle)};
    const std::string sound = StageContent::Text(entry, "shotSound");
    if (!sound.empty()) {
        // The clip loader has to be registered before the clip is asked for on the next line.
        AudioManager2::RegisterClipLoader();
        gun->shotSound = eng::Resources::Load<eng::AudioClip>(sound);
        if (!gun->shotSound) eng::Log::Warning("GunsConfig :: " + at + " :: no sound " + sound + "; its shots are silent");
    }
    return gun;
}

}  // namespace

std::shared_ptr<const GunsConfig> GunsConfig::Load(std::string_view path) {
    // Registered on each call, ahead of the load, so callers need no setup of their own.
    eng::Resources::RegisterLoader<GunsConfig>(&LoadFromResources);
    return eng::Resources::Load<GunsConfig>(path);
}

std::shared_ptr<GunsConfig> GunsConfig::FromJson(std::string_view text, const std::string& path) {
    std::optional<nlohmann::json> parsed = StageContent::ParseObject(text, path);
    // Callers can tell two failures apart: unreadable text gives null, while a readable object
    // without a proper list gives a config with no guns.
    if (!parsed) return nullptr;
    auto config = std::make_shared<GunsConfig>();
    auto list = parsed->find("listGuns");
    if (list == parsed->end() || !list->is_array()) {
        eng::Log::Warning("GunsConfig :: " + path + " :: \"listGuns\" should be a list; no guns");
        return config;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        // Counts the guns kept, not the entries read, so entries left out use up no room. The
        // warning appears only when a further entry follows a full list.
        if (config->listGuns.size() == kMaxGuns) {
            eng::Log::Warning("GunsConfig :: " + path + " :: more than " + std::to_string(kMaxGuns) + " guns; the rest are left out");
            break;
        }
        const std::string where = path + " :: listGuns[" + std::to_string(i) + "]";
        std::shared_ptr<GunTemplate> gun = ReadGun((*list)[i], where);
        if (!gun) continue;
        // The first gun with an id wins. GetGunByID stops at the first match, so a later one could
        // never be found by its id.
        const bool taken = std::any_of(config->listGuns.begin(), config->listGuns.end(),
                                       [&](const auto& g) { return g->gunID == gun->gunID; });
        if (taken) {
            eng::Log::Warning("GunsConfig :: " + where + " :: a second gun \"" + gun->gunID + "\"; left out");
            continue;
        }
        config->listGuns.push_back(std::move(gun));
    }
    return config;
}

// An unknown id, such as a saved one whose gun has left the list, gives the first gun; null comes
// back only when there is none to give. The config owns the result, so the pointer must not
// outlive it.
const GunTemplate* GunsConfig::GetGunByID(const std::string& id) const {
    for (const auto& gun : listGuns)
        if (gun && gun->gunID == id) return gun.get();
    return listGuns.empty() ? nullptr : listGuns.front().get();
}

// ---------------------------------------------------------------- objects

eng::GameObject* GunTemplate::InstantiateModel(eng::GameObject* parent) const {
    eng::GameObject* object = UiHelper::Stretched(parent, gunID);
    auto* picture = object->AddComponent<eng::Image>();
    picture->setSprite(model);
    picture->preserveAspect = true;
    // Lets clicks pass through the picture to whatever lies behind it.
    picture->raycastTarget = false;
    return object;
}

// The root carries the controller and the sound. Sight and GunModel hang under the root, Picture
// under GunModel and Muzzle under Picture, so turning the gun does not move the sight.
GunController* GunTemplate::Instantiate(eng::GameObject* parent) const {
    eng::GameObject* root = eng::GameObject::Create("Gun-" + gunID, parent);
    auto* gun = root->AddComponent<GunController>();
    gun->gunID = gunID;
    // Drawing order from back to front is model, sparks, sight: kModelOrder, then 1 and 2 above
    // it. The sight thus stays visible through its own gun's sparks.
    gun->gunSightTrans = AddPicture(root, "Sight", sight, kModelOrder + 2)->gameObject();

    eng::GameObject* modelObject = eng::GameObject::Create("GunModel", root);
    gun->gunTrans = modelObject;
    // The picture is a child rather than part of GunModel because the controller rotates the model
    // and counters that rotation on the picture each frame.
    eng::SpriteRenderer* picture = AddPicture(modelObject, "Picture", model, kModelOrder);
    gun->gunPicture = picture->gameObject();

    // Under the picture, not the model, so the sparks leave from the muzzle as drawn, with its
    // lean and recoil.
    eng::GameObject* muzzleObject = eng::GameObject::Create("Muzzle", picture->gameObject());
    muzzleObject->transform().setLocalPosition({muzzle.x, muzzle.y, 0.f});
    auto* sparks = muzzleObject->AddComponent<eng::ParticleEmitter>();
    sparks->sprite = spark;
    // The emitter waits for the controller, which emits 14 sparks a shot. The limit of 96 has room
    // for six full bursts; a loop fires every 0.15 s and a spark lives 0.3 s, so about two or
    // three overlap.
    sparks->playOnAwake = false;
    sparks->maxParticles = 96;
    sparks->startLifetime = 0.3f;
    sparks->startSize = 0.16f;
    sparks->fadeOverLifetime = true;
    sparks->startVelocityMin = {-1.6f, 2.5f};
    sparks->startVelocityMax = {1.6f, 6.f};
    sparks->gravity = {0.f, -4.f};
    sparks->sortingOrder = kModelOrder + 1;
    gun->gunShotEff = sparks;

    auto* audio = root->AddComponent<eng::AudioSource>();
    // A gun without a sound still gets its audio source; the controller checks for a clip before
    // it plays.
    if (shotSound) audio->setClip(shotSound);
    gun->audioSource = audio;
    return gun;
}

}  // namespace bb
