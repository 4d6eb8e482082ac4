#pragma once
// The guns of the shooting mode, read from the content file "guns/GunsConfig.json":
//
//   {"listGuns": [
//     {"gunID": "gun-1", "name": "Pea Popper", "atlas": "guns/gun-1",
//      "model": "model", "sight": "sight", "spark": "spark",
//      "muzzle": [0, 2.1], "shotSound": "Audio/gunShot"}]}
//
// `atlas` is a sprite atlas the art tool draws (png + xml); `model`, `sight` and `spark` name
// its frames; `muzzle` is where the barrel ends, in world units from the model's pivot (the
// grip); `shotSound` is a clip of the built-in resources. A gun without an id, a safe atlas
// name or its model and sight frames is left out with a logged reason; a missing spark or sound
// only loses that effect. The first gun of the list is the one a stored id that matches none
// falls back to.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace eng {
class AudioClip;
class GameObject;
struct Sprite;
}  // namespace eng

namespace bb {

class GunController;

// One gun of the list: what the gun in play and the picker's models are made from.
struct GunTemplate {
    static constexpr int kModelOrder = 130;  // over the notes, their hit effects and the judgement texts

    std::string gunID;
    std::string name;  // shown in the picker
    std::shared_ptr<eng::Sprite> model, sight, spark;
    std::shared_ptr<eng::AudioClip> shotSound;
    glm::vec2 muzzle{0.f, 2.f};

    // The gun in play: a root with its GunController, the sight and the model (with the shot
    // particles at its muzzle and the shot sound), under `parent`.
    GunController* Instantiate(eng::GameObject* parent) const;
    // The model alone, as the picker shows it: a UI picture named by the gun's id, filling
    // `parent` (a UI rect) at the model's own aspect.
    eng::GameObject* InstantiateModel(eng::GameObject* parent) const;
};

class GunsConfig {
public:
    static constexpr const char* kPath = "guns/GunsConfig";
    static constexpr std::size_t kMaxGuns = 64;

    std::vector<std::shared_ptr<const GunTemplate>> listGuns;

    // Through the built-in resources, cached; null with a log line when the file is missing or
    // is not a JSON object.
    static std::shared_ptr<const GunsConfig> Load(std::string_view path = kPath);
    static std::shared_ptr<GunsConfig> FromJson(std::string_view text, const std::string& path);

    // The first gun of that id, else the first gun; null when the list is empty.
    const GunTemplate* GetGunByID(const std::string& id) const;
};

}  // namespace bb
