#pragma once
// The art of the judgement texts, drawn at run time with the interface font instead of coming
// from image files: the four rating words, the digits 0 to 9 and the characters of the small
// texts. Made once per process (again after the font folder changes), so a hit never renders
// a texture. Without a font every sprite is null and the texts draw nothing.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/image/Color.h"
#include "engine/ui/text/Font.h"
#include "engine/render/sprites/Sprite.h"
#include "game/battle/flow/GameState.h"

namespace bb {

class JudgementSprites {
public:
    // The set for the current font folder (waiting for one being drawn ahead).
    static JudgementSprites& Get();
    // Starts drawing the set and the glyphs of `characters` on a worker with fonts of its own,
    // unless the set for the current fonts is drawn or being drawn: a battle's build goes on
    // meanwhile. Without a worker (or a font) it is drawn at once.
    static void DrawAhead(std::string_view characters);

    // What the player reads for each rating, and its colour.
    static const char* WordText(TouchState state);
    static eng::Color WordColor(TouchState state);

    const std::shared_ptr<eng::Sprite>& Word(TouchState state) const;
    const std::array<std::shared_ptr<eng::Sprite>, 10>& digits() const { return digits_; }
    // A printable ASCII character of the small texts (made on first use); null for others.
    const std::shared_ptr<eng::Sprite>& Glyph(char c);
    // Makes the glyphs of `characters` now, while a song loads, so the first hit draws no texture.
    void Prewarm(std::string_view characters);
    // What the small texts of a battle show: the timing of a hit and "x" + combo.
    static constexpr std::string_view kBattleGlyphs = "0123456789.-+emsx ";

    // World width of the outline on each side of a glyph: neighbours overlap by twice this.
    float glyphOutline() const { return glyphOutline_; }

private:
    // The bold interface font at a pixel size, or null.
    using Fonts = std::function<TTF_Font*(int pixels)>;
    explicit JudgementSprites(const Fonts& fonts);
    const std::shared_ptr<eng::Sprite>& Glyph(char c, const Fonts& fonts);

    std::array<std::shared_ptr<eng::Sprite>, 4> words_;
    std::array<std::shared_ptr<eng::Sprite>, 10> digits_;
    std::array<std::shared_ptr<eng::Sprite>, 95> glyphs_;  // ' ' to '~'
    std::array<bool, 95> glyphTried_{};
    float glyphOutline_ = 0.f;
};

}  // namespace bb
