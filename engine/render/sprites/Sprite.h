#pragma once
// A rectangle of a texture with a pivot and a scale to world units.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/image/Texture.h"

namespace eng {

struct IntRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const IntRect&) const = default;
};

struct Sprite {
    std::shared_ptr<Texture> texture;
    IntRect rect;                 // pixels of the texture, origin top-left
    glm::vec2 pivot{0.5f, 0.5f};  // 0..1 of the rect, origin bottom-left: (0.5, 0.5) is the centre
    float pixelsPerUnit = 100.f;
    glm::vec4 border{0.f};        // nine-slice borders in pixels: left, bottom, right, top
    std::string name;

    // Size in world units.
    glm::vec2 size() const { return glm::vec2(rect.width, rect.height) / pixelsPerUnit; }

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, IntRect rect,
                                          glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.f,
                                          std::string name = "") {
        auto s = std::make_shared<Sprite>();
        s->texture = std::move(texture);
        s->rect = rect;
        s->pivot = pivot;
        s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
        s->name = std::move(name);
        return s;
    }
    // The whole texture as one sprite.
    static std::shared_ptr<Sprite> Whole(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100.f) {
        if (!texture) return nullptr;
        IntRect r{0, 0, texture->width(), texture->height()};
        std::string n = texture->name();
        return Create(std::move(texture), r, {0.5f, 0.5f}, pixelsPerUnit, std::move(n));
    }
};

}  // namespace eng
