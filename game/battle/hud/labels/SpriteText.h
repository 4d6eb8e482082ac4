#pragma once
// A line of text in the world drawn from one sprite per character (JudgementSprites' glyphs),
// centred on its object. One renderer draws the whole line: setting a new text only swaps
// the characters' sprites and offsets; nothing is rendered to a texture and no object is made.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image/Color.h"
#include "engine/render/sprites/Renderer2D.h"
#include "engine/render/sprites/Sprite.h"

namespace bb {

class SpriteText : public eng::Renderer2D {
public:
    // Room for a judgement word or a long combo count, so a new text in play allocates nothing.
    static constexpr std::size_t kKeptLength = 32;
    SpriteText() {
        text_.reserve(kKeptLength);
        glyphs_.reserve(kKeptLength);
    }

    const std::string& text() const { return text_; }
    void setText(const std::string& text);
    const eng::Color& color() const { return color_; }
    void setColor(const eng::Color& color) { color_ = color; }
    // The alpha alone, over the colour's own.
    float alpha() const { return alpha_; }
    void setAlpha(float alpha) { alpha_ = alpha; }
    // Width of the laid out line in the object's units (0 without a font).
    float width() const { return width_; }

    void EmitDraws(const eng::RenderView& view, eng::DrawList& out) override;

private:
    struct Glyph {
        std::shared_ptr<eng::Sprite> sprite;
        float x = 0.f;  // centre, in the object's units
    };
    void Layout();

    std::string text_;
    eng::Color color_{1.f};
    float alpha_ = 1.f;
    float width_ = 0.f;
    std::vector<Glyph> glyphs_;  // the drawn characters; storage kept between texts
    std::size_t glyphCount_ = 0;
};

}  // namespace bb
