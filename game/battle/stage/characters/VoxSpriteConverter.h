#pragma once
// Cuts an atlas texture into frame sprites and can play them once on a sprite renderer.
//
// Atlas: a PNG and an XML text beside it with the same path ("chars/default-pl.png" and
// "chars/default-pl.xml"). Every element named "SubTexture", at any depth, is one frame, in
// playing order; the root and all other elements are ignored:
//
//   <TextureAtlas imagePath="default-pl.png">
//     <SubTexture name="idle_0000" x="0" y="0" width="128" height="160"/>
//     <SubTexture name="sing-left_0000" x="128" y="0" width="128" height="160" frameX="-2"/>
//   </TextureAtlas>
//
// "x", "y" (top-left corner, y downwards from the top edge), "width", "height" are pixels,
// decimal numbers with a point whatever the locale; a missing one is 0, a missing "name" is
// empty. Other attributes are ignored. Two frames at the same truncated (x, y) are one sprite.
// Sprites have their pivot at the bottom centre and 100 pixels per world unit. Documents with
// a DOCTYPE are refused (no DTDs, no entities).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/sprites/Sprite.h"
#include "engine/render/image/Texture.h"

namespace pugi {
class xml_node;
}

namespace eng {
class SpriteRenderer;
}

namespace bb {

// A texture and the frames cut from it.
struct SpriteAtlas {
    std::shared_ptr<eng::Texture> texture;
    std::vector<std::shared_ptr<eng::Sprite>> sprites;  // document order; each named by its frame

    // The first frame of that name; null when there is none.
    std::shared_ptr<eng::Sprite> Find(std::string_view frameName) const;
};

class VoxSpriteConverter : public eng::Component {
public:
    eng::Ref<eng::SpriteRenderer> spriteRenderer;
    std::shared_ptr<eng::Texture> texture;
    std::string textAsset;  // the atlas XML text
    float animTime = 0.1f;  // seconds per frame

    // The frames of the atlas text over the texture. Malformed XML, a DOCTYPE, or a number that
    // does not parse give an empty list and an error line; a frame that reaches outside the
    // texture is clamped to it (or skipped when nothing is left) with a warning.
    static std::vector<std::shared_ptr<eng::Sprite>> Convert(const std::shared_ptr<eng::Texture>& texture,
                                                             std::string_view text);
    // "<path>.png" and "<path>.xml" under the content root, converted; an atlas without a
    // texture when either is missing or unreadable (logged).
    static SpriteAtlas LoadAtlas(std::string_view resourcePath);

    static bool HasAttribute(const pugi::xml_node& node, const char* name);
    static std::string GetAttribute(const pugi::xml_node& node, const char* name, const std::string& def);
    // Throws std::invalid_argument when the attribute is there but is not a decimal number.
    static float GetFloatAttribute(const pugi::xml_node& node, const char* name, float def);

protected:
    void Start() override;

private:
    eng::Routine Play(std::vector<std::shared_ptr<eng::Sprite>> sprites);
};

}  // namespace bb
