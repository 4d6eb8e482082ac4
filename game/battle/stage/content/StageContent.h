#pragma once
// Small readers shared by the stage, character and note skin files: ids, frame poses and JSON
// values with fallbacks.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/render/sprites/Sprite.h"

namespace bb {

struct SpriteAtlas;

class StageContent {
public:
    // A stored or authored id names one file of a resource folder: letters, digits, '-', '_'
    // and '.', not starting with '.'. Anything else ("../x", "a/b", "C:") could reach outside.
    static bool IsSafeResourceId(std::string_view id);

    // The pose a frame belongs to: its name without a trailing frame number and the '_', '-'
    // or ' ' before it ("idle_0003" -> "idle", "sing-left0001" -> "sing-left").
    static std::string PoseOf(std::string_view frameName);
    // The frame of that exact name, else every frame of that pose in atlas order.
    static std::vector<std::shared_ptr<eng::Sprite>> Frames(const SpriteAtlas& atlas, std::string_view name);
    // A copy of the sprite with another pivot (atlas frames pivot at the bottom centre).
    static std::shared_ptr<eng::Sprite> WithPivot(const std::shared_ptr<eng::Sprite>& sprite, glm::vec2 pivot);

    // The image files a stage file will load that no texture in use holds yet: its pictures
    // ("image" at any depth) and the atlases of the singers ("character") and note skins
    // ("noteSkin") it names. Quiet: the reads that follow report what is missing.
    static std::vector<std::filesystem::path> ImageFilesOf(const nlohmann::json& stage);

    // Parses a JSON text; nullopt with an error line naming `what` when it is not an object.
    static std::optional<nlohmann::json> ParseObject(std::string_view text, std::string_view what);
    static float Float(const nlohmann::json& j, const char* key, float def);
    static int Int(const nlohmann::json& j, const char* key, int def);
    static bool Bool(const nlohmann::json& j, const char* key, bool def);
    static std::string Text(const nlohmann::json& j, const char* key, const std::string& def = "");
    static glm::vec2 Vec2(const nlohmann::json& j, const char* key, glm::vec2 def);
    static std::vector<std::string> Texts(const nlohmann::json& j, const char* key);
};

}  // namespace bb
