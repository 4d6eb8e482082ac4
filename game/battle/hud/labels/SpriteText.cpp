/*
 * Lays out a line of text as a row of glyph sprites and draws one quad for each. setText runs
 * Layout only when the text changes, and EmitDraws places the stored offsets with the object's
 * current transform, so moving, scaling or fading the line needs no new layout.
 */
#include "game/battle/hud/labels/SpriteText.h"

#include "engine/core/Core.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/hud/labels/JudgementSprites.h"

namespace bb {

void SpriteText::setText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Layout();
}

void SpriteText::Layout() {
    JudgementSprites& art = JudgementSprites::Get();
    // Outlines overlap so the letters sit as close as in a printed line.
    const float overlap = 2.f * art.glyphOutline();
    // Grows but never shrinks; glyphCount_ tells how many entries belong to the current text.
    if (glyphs_.size() < text_.size()) glyphs_.resize(text_.size());
    glyphCount_ = 0;
    float x = 0.f;
    for (char c : text_) {
        const std::shared_ptr<eng::Sprite>& sprite = art.Glyph(c);
        // A character without a sprite takes no room in the line.
        if (!sprite) continue;
        const float w = sprite->size().x - overlap;
        Glyph& g = glyphs_[glyphCount_++];
        g.sprite = sprite;
        g.x = x + w / 2.f;
        x += w;
    }
    width_ = x;
    // Shifts the row from starting at 0 to being centred. Two glyphs that advance 0.4 each have
    // centres 0.2 and 0.6 and a width of 0.8, so they end at -0.2 and 0.2.
    for (std::size_t i = 0; i < glyphCount_; ++i) glyphs_[i].x -= width_ / 2.f;
}

void SpriteText::EmitDraws(const eng::RenderView& view, eng::DrawList& out) {
    const eng::Color c{color_.r, color_.g, color_.b, color_.a * alpha_};
    if (glyphCount_ == 0 || c.a <= 0.f) return;
    const glm::mat4 m = transform().localToWorldMatrix();
    for (std::size_t i = 0; i < glyphCount_; ++i) {
        const eng::Sprite& sprite = *glyphs_[i].sprite;
        const glm::vec2 half = sprite.size() / 2.f;
        const float x = glyphs_[i].x;
        const glm::vec3 local[4] = {{x - half.x, -half.y, 0.f}, {x + half.x, -half.y, 0.f}, {x + half.x, half.y, 0.f},
                                    {x - half.x, half.y, 0.f}};
        glm::vec2 screen[4];
        bool visible = true;
        for (int k = 0; k < 4 && visible; ++k) visible = view.ToScreen(glm::vec3(m * glm::vec4(local[k], 1.f)), screen[k]);
        // One corner that cannot be put on the screen drops the whole glyph; the others still
        // draw.
        if (!visible) continue;
        glm::vec2 uvMin, uvMax;
        eng::spritedraw::SpriteUv(sprite, uvMin, uvMax);
        eng::DrawList::SetQuad(out.AddCommand(sprite.texture, gameObject()->name()), screen, uvMin, uvMax, c);
    }
}

}  // namespace bb
