/*
 * Turns an atlas, a texture plus XML text, into one sprite per distinct frame position, and can
 * play those sprites once on a renderer. LoadAtlas finds the two files and hands them to Convert,
 * which checks the document, reads numbers through the attribute helpers and fits each rectangle
 * to the texture. The helpers report a bad number by throwing; Convert catches it, logs it and
 * returns an empty list, so its callers test for emptiness. Start runs the same conversion on the
 * component's own texture and text, then leaves the result to the Play routine.
 */
#include "game/battle/stage/characters/VoxSpriteConverter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/base/NumberBounds.h"
#include "engine/core/scene/Resources.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace bb {

// A linear scan, so when several frames share a name the earliest in the document wins. Null
// entries are passed over.
std::shared_ptr<eng::Sprite> SpriteAtlas::Find(std::string_view frameName) const {
    for (const auto& s : sprites)
        if (s && s->name == frameName) return s;
    return nullptr;
}

bool VoxSpriteConverter::HasAttribute(const pugi::xml_node& node, const char* name) {
    return static_cast<bool>(node.attribute(name));
}

// The default stands in only for an absent attribute. One that is present but empty, such as
// name="", gives an empty string.
std::string VoxSpriteConverter::GetAttribute(const pugi::xml_node& node, const char* name, const std::string& def) {
    pugi::xml_attribute a = node.attribute(name);
    return a ? std::string(a.value()) : def;
}

// An absent attribute gives the default, but one that is present must be a number from end to end:
// " +10.5 " reads as 10.5, while "12px", "" and "inf" throw.
float VoxSpriteConverter::GetFloatAttribute(const pugi::xml_node& node, const char* name, float def) {
    pugi::xml_attribute a = node.attribute(name);
    if (!a) return def;
    // from_chars ignores the locale: "10.5" is ten and a half on every device.
    std::string_view text = a.value();
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars does not accept a leading plus, so it is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.f;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects trailing text that from_chars would leave unread, and isfinite rejects
    // the "inf" and "nan" it accepts.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw std::invalid_argument(std::string("attribute ") + name + " is not a number: \"" + a.value() + "\"");
    return value;
}

namespace {

// Frame rectangle in texture pixels, clamped to the texture. False when nothing is left.
bool ClampToTexture(const eng::Texture& texture, float x, float y, float w, float h, eng::IntRect& out,
                    bool& clamped) {
    const int ix = eng::ClampToInt(x), iy = eng::ClampToInt(y);
    const int iw = eng::ClampToInt(w), ih = eng::ClampToInt(h);
    // Both corners are clamped separately and the size is their difference. On a 256 pixel wide
    // texture x=200, w=100 keeps 56 pixels, x=-10, w=50 keeps the 40 from 0 on, and x=300, w=50
    // collapses to width 0. A negative size counts as 0 here and fails the inside test below.
    const int x0 = std::clamp(ix, 0, texture.width()), y0 = std::clamp(iy, 0, texture.height());
    const long x1 = std::clamp<long>(static_cast<long>(ix) + std::max(iw, 0), 0, texture.width());
    const long y1 = std::clamp<long>(static_cast<long>(iy) + std::max(ih, 0), 0, texture.height());
    out = {x0, y0, static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    const bool inside = ix >= 0 && iy >= 0 && iw >= 0 && ih >= 0 && static_cast<long>(ix) + iw <= texture.width() &&
                        static_cast<long>(iy) + ih <= texture.height();
    clamped = !inside;
    // A zero-sized frame inside the texture is kept as it is; one that only had size outside goes.
    return inside || (out.width > 0 && out.height > 0);
}

}  // namespace

std::vector<std::shared_ptr<eng::Sprite>> VoxSpriteConverter::Convert(const std::shared_ptr<eng::Texture>& texture,
                                                                      std::string_view text) {
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    if (!texture) {
        eng::Log::Error("VoxSpriteConverter :: no texture");
        return sprites;
    }
    pugi::xml_document doc;
    // Default parsing never loads DTDs or external entities; the doctype flag only keeps the
    // node so such documents can be refused outright.
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_doctype);
    if (!parsed) {
        eng::Log::Error(std::string("VoxSpriteConverter :: malformed atlas XML :: ") + parsed.description() +
                        " at " + std::to_string(parsed.offset));
        return sprites;
    }
    for (pugi::xml_node child : doc.children()) {
        if (child.type() == pugi::node_doctype) {
            eng::Log::Error("VoxSpriteConverter :: atlas XML with a DOCTYPE refused");
            return sprites;
        }
    }
    // Holds the integer "x-y" keys already met. The key is entered before the size is read, so a
    // repeated position is dropped without its width and height being parsed, and the first frame
    // there gives the sprite its name.
    std::set<std::string> seen;
    try {
        for (pugi::xpath_node hit : doc.select_nodes("//SubTexture")) {
            pugi::xml_node node = hit.node();
            const std::string name = GetAttribute(node, "name", "");
            const float x = GetFloatAttribute(node, "x", 0.f);
            const float y = GetFloatAttribute(node, "y", 0.f);
            eng::Log::Debug("VoxSpriteConverter :: frame " + name);
            const std::string key = std::to_string(eng::ClampToInt(x)) + "-" + std::to_string(eng::ClampToInt(y));
            if (!seen.insert(key).second) continue;  // the same place again: one sprite
            const float w = GetFloatAttribute(node, "width", 0.f);
            const float h = GetFloatAttribute(node, "height", 0.f);
            eng::IntRect rect;
            bool clamped = false;
            if (!ClampToTexture(*texture, x, y, w, h, rect, clamped)) {
                eng::Log::Warning("VoxSpriteConverter :: frame " + name + " lies outside the " +
                                  std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                                  " texture, skipped");
                continue;
            }
            if (clamped)
                eng::Log::Warning("VoxSpriteConverter :: frame " + name + " reaches outside the " +
                                  std::to_string(texture->width()) + "x" + std::to_string(texture->height()) +
                                  " texture, clamped");
            // Our sprite rectangles count y from the top, so the atlas's top-left corner is used
            // as it is; the pivot is the frame's bottom centre.
            sprites.push_back(eng::Sprite::Create(texture, rect, {0.5f, 0.f}, 100.f, name));
        }
    } catch (const std::exception& e) {
        // One bad number discards the whole atlas, including frames already cut, so callers never
        // get a partial list.
        eng::Log::Error(std::string("VoxSpriteConverter :: ") + e.what());
        sprites.clear();
    }
    return sprites;
}

SpriteAtlas VoxSpriteConverter::LoadAtlas(std::string_view resourcePath) {
    SpriteAtlas atlas;
    const std::string path(resourcePath);
    std::optional<std::filesystem::path> png = eng::Resources::FindFile(path + ".png");
    std::optional<std::string> xml = eng::Resources::LoadText(path, {".xml"});
    if (!png || !xml) {
        eng::Log::Error("VoxSpriteConverter :: atlas not found :: " + path);
        return atlas;
    }
    atlas.texture = eng::Texture::Load(*png);
    if (!atlas.texture) {
        eng::Log::Error("VoxSpriteConverter :: atlas texture unreadable :: " + path);
        return atlas;
    }
    // If the conversion fails the texture stays set with no sprites beside it, so having a texture
    // does not prove there are frames.
    atlas.sprites = Convert(atlas.texture, *xml);
    return atlas;
}

void VoxSpriteConverter::Start() {
    // A renderer assigned beforehand is kept; otherwise one on the same object is looked up.
    if (!spriteRenderer) spriteRenderer = GetComponent<eng::SpriteRenderer>();
    std::vector<std::shared_ptr<eng::Sprite>> sprites = Convert(texture, textAsset);
    if (sprites.empty() || !spriteRenderer) return;
    StartRoutine(Play(std::move(sprites)));
}

// Takes the list by value so that the coroutine owns it after Start has returned. The last frame
// stays on the renderer when the loop ends.
eng::Routine VoxSpriteConverter::Play(std::vector<std::shared_ptr<eng::Sprite>> sprites) {
    for (const auto& sprite : sprites) {
        // Tested again for every frame, since the renderer may go away during a wait.
        if (!spriteRenderer) co_return;
        spriteRenderer->sprite = sprite;
        co_await eng::WaitSeconds{animTime};
    }
}

}  // namespace bb
