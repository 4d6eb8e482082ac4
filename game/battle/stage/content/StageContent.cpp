/*
 * Helpers that let content files be read without exceptions for bad input: a value that is missing
 * or of the wrong type becomes the caller's default. The frame functions resolve an authored name
 * to atlas sprites, with PoseOf deciding which numbered frames belong together. ImageFilesOf walks
 * a whole stage tree and follows the character and note skin files it names, to list textures not
 * loaded yet. The functions keep no state of their own.
 */
#include "game/battle/stage/content/StageContent.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>

#include "engine/core/base/Log.h"
#include "engine/core/base/NumberBounds.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/image/Texture.h"
#include "game/battle/stage/characters/VoxSpriteConverter.h"

namespace bb {

bool StageContent::IsSafeResourceId(std::string_view id) {
    // Refusing a leading dot rules out "." and "..", and the character test below rules out
    // separators and colons; "a..b" still passes as a plain name.
    if (id.empty() || id.size() > 128 || id.front() == '.') return false;
    for (char c : id) {
        // std::isalnum is undefined for negative values, which a plain char can hold for bytes
        // above 127.
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '-' || c == '_' || c == '.')) return false;
    }
    return true;
}

std::string StageContent::PoseOf(std::string_view frameName) {
    std::string_view s = frameName;
    size_t end = s.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(s[end - 1]))) --end;
    // Separators are cut only after a number was removed, so "idle_" stays "idle_" while
    // "idle_0003" drops four digits and then the underscore. A name of digits alone gives an empty
    // pose.
    if (end == s.size()) return std::string(s);  // no frame number
    while (end > 0 && (s[end - 1] == '_' || s[end - 1] == '-' || s[end - 1] == ' ')) --end;
    return std::string(s.substr(0, end));
}

std::vector<std::shared_ptr<eng::Sprite>> StageContent::Frames(const SpriteAtlas& atlas, std::string_view name) {
    // An exact match ends the search: if the atlas has "splash" as well as "splash_0", asking for
    // "splash" gives that single frame and no animation.
    if (auto exact = atlas.Find(name)) return {exact};
    std::vector<std::shared_ptr<eng::Sprite>> out;
    for (const auto& s : atlas.sprites)
        if (s && PoseOf(s->name) == name) out.push_back(s);
    return out;
}

std::shared_ptr<eng::Sprite> StageContent::WithPivot(const std::shared_ptr<eng::Sprite>& sprite, glm::vec2 pivot) {
    if (!sprite) return nullptr;
    // Atlas sprites are shared, so changing the pivot in place would shift every other user of the
    // frame.
    auto copy = std::make_shared<eng::Sprite>(*sprite);
    copy->pivot = pivot;
    return copy;
}

namespace {

constexpr int kMaxImageSearchDepth = 8;

void AddImage(const std::string& path, std::vector<std::filesystem::path>& out) {
    if (path.empty()) return;
    std::optional<std::filesystem::path> file = eng::Resources::FindFile(path + ".png");
    // Files that cannot be found are passed over, and a picture named twice can be listed twice
    // because nothing removes duplicates.
    if (file && !eng::Texture::IsLoaded(*file)) out.push_back(std::move(*file));
}

// The atlas a character or note skin file names.
void AddAtlasOf(const std::string& folder, const std::string& id, std::vector<std::filesystem::path>& out) {
    // The id comes from file content and becomes part of a path, so it is checked before any read.
    if (!StageContent::IsSafeResourceId(id)) return;
    std::optional<std::string> text = eng::Resources::LoadText(folder + id, {".json"});
    if (!text) return;
    // With exceptions off, broken text gives a discarded value, which is not an object and so adds
    // nothing.
    nlohmann::json j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_object()) AddImage(StageContent::Text(j, "atlas"), out);
}

void CollectImages(const nlohmann::json& j, int depth, std::vector<std::filesystem::path>& out) {
    // The root is depth 0, so containers nested down to depth 8 are searched and deeper ones are
    // ignored. This bounds the recursion on deeply nested input.
    if (depth > kMaxImageSearchDepth) return;
    if (j.is_array()) {
        for (const nlohmann::json& e : j) CollectImages(e, depth + 1, out);
        return;
    }
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it->is_string()) {
            const std::string& value = it->get_ref<const std::string&>();
            // The key decides what a string means, so text standing directly in an array is not
            // collected.
            if (it.key() == "image") AddImage(value, out);
            else if (it.key() == "character") AddAtlasOf("chars/", value, out);
            else if (it.key() == "noteSkin") AddAtlasOf("notes/", value, out);
        } else {
            CollectImages(*it, depth + 1, out);
        }
    }
}

}  // namespace

std::vector<std::filesystem::path> StageContent::ImageFilesOf(const nlohmann::json& stage) {
    std::vector<std::filesystem::path> out;
    CollectImages(stage, 0, out);
    return out;
}

std::optional<nlohmann::json> StageContent::ParseObject(std::string_view text, std::string_view what) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::Error("Unreadable content file :: " + std::string(what));
        return std::nullopt;
    }
    return j;
}

float StageContent::Float(const nlohmann::json& j, const char* key, float def) {
    auto it = j.find(key);
    // Read as double and then clamped, so a number too large for a float does not go through an
    // out-of-range conversion.
    return it != j.end() && it->is_number() ? eng::ClampToFloat(it->get<double>()) : def;
}

int StageContent::Int(const nlohmann::json& j, const char* key, int def) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number()) return def;
    // Past the int range a number stops at its ends.
    if (it->is_number_unsigned()) {
        const auto u = it->get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(u);
    }
    if (it->is_number_integer()) return static_cast<int>(std::clamp<std::int64_t>(it->get<std::int64_t>(), INT_MIN, INT_MAX));
    return eng::ClampToInt(it->get<double>());
}

bool StageContent::Bool(const nlohmann::json& j, const char* key, bool def) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : def;
}

std::string StageContent::Text(const nlohmann::json& j, const char* key, const std::string& def) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

glm::vec2 StageContent::Vec2(const nlohmann::json& j, const char* key, glm::vec2 def) {
    auto it = j.find(key);
    // The size is tested before the elements are indexed, and a pair with one bad element is
    // refused whole.
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return def;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::vector<std::string> StageContent::Texts(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    auto it = j.find(key);
    if (it == j.end()) return out;
    if (it->is_string()) {
        out.push_back(it->get<std::string>());
        return out;
    }
    if (!it->is_array()) return out;
    // Elements that are not text are dropped and the rest close up, so positions can shift: four
    // entries with one number among them give three names, which the note skin reader then rejects
    // as a lane list.
    for (const nlohmann::json& e : *it)
        if (e.is_string()) out.push_back(e.get<std::string>());
    return out;
}

}  // namespace bb
