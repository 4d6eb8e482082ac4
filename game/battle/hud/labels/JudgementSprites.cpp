#include "game/battle/hud/labels/JudgementSprites.h"

#include "engine/ui/text/Font.h"

namespace bb {

namespace {

// Pixel sizes are drawn large and scaled down by pixels per unit, so the words stay sharp
// when the text pops to full size on a big window.
constexpr int kWordPixels = 72;
constexpr int kWordOutline = 5;
constexpr float kWordPixelsPerUnit = 150.f;
constexpr int kDigitPixels = 96;
constexpr int kDigitOutline = 6;
constexpr float kDigitPixelsPerUnit = 200.f;
constexpr int kGlyphPixels = 44;
constexpr int kGlyphOutline = 4;
constexpr float kGlyphPixelsPerUnit = 100.f;
const eng::Color kOutline{0.08f, 0.05f, 0.12f, 1.f};

std::shared_ptr<eng::Sprite> Draw(const std::string& text, const eng::Color& fill, int pixels, int outline, float ppu) {
    std::shared_ptr<eng::Texture> texture = eng::FontLibrary::RenderToTexture(text, true, pixels, fill, outline, kOutline);
    if (!texture) return nullptr;
    return eng::Sprite::Create(texture, {0, 0, texture->width(), texture->height()}, {0.5f, 0.5f}, ppu, text);
}

std::size_t Index(TouchState state) {
    const auto i = static_cast<std::size_t>(state);
    return i < 4 ? i : 3;
}

}  // namespace

const char* JudgementSprites::WordText(TouchState state) {
    static constexpr const char* kWords[] = {"PERFECT", "GOOD", "COOL", "BAD"};
    return kWords[Index(state)];
}

eng::Color JudgementSprites::WordColor(TouchState state) {
    static const eng::Color kColors[] = {
        {0.26f, 1.f, 0.93f, 1.f},  // PERFECT: cyan
        {0.27f, 1.f, 0.27f, 1.f},  // GOOD: green
        {0.98f, 0.94f, 0.45f, 1.f},  // OK: yellow
        {0.75f, 0.72f, 0.78f, 1.f},  // BAD: grey
    };
    return kColors[Index(state)];
}

JudgementSprites::JudgementSprites() {
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const auto state = static_cast<TouchState>(i);
        words_[i] = Draw(WordText(state), WordColor(state), kWordPixels, kWordOutline, kWordPixelsPerUnit);
    }
    for (std::size_t d = 0; d < digits_.size(); ++d)
        digits_[d] = Draw(std::string(1, static_cast<char>('0' + d)), eng::Colors::White, kDigitPixels, kDigitOutline,
                          kDigitPixelsPerUnit);
    glyphOutline_ = static_cast<float>(kGlyphOutline) / kGlyphPixelsPerUnit;
}

JudgementSprites& JudgementSprites::Get() {
    static std::unique_ptr<JudgementSprites> set;
    static unsigned generation = 0;
    if (!set || generation != eng::FontLibrary::generation()) {
        set.reset(new JudgementSprites());
        generation = eng::FontLibrary::generation();
    }
    return *set;
}

const std::shared_ptr<eng::Sprite>& JudgementSprites::Word(TouchState state) const { return words_[Index(state)]; }

const std::shared_ptr<eng::Sprite>& JudgementSprites::Glyph(char c) {
    static const std::shared_ptr<eng::Sprite> kNone;
    if (c < ' ' || c > '~') return kNone;
    const auto i = static_cast<std::size_t>(c - ' ');
    if (!glyphTried_[i]) {
        glyphTried_[i] = true;
        // A space has no pixels: an empty sprite of a space's width keeps the layout.
        const std::string text(1, c == ' ' ? '-' : c);
        glyphs_[i] = Draw(text, eng::Colors::White, kGlyphPixels, kGlyphOutline, kGlyphPixelsPerUnit);
        if (c == ' ' && glyphs_[i]) {
            auto blank = eng::Texture::Solid(glyphs_[i]->rect.width, glyphs_[i]->rect.height, 0u, "text: ");
            glyphs_[i] = eng::Sprite::Create(blank, glyphs_[i]->rect, {0.5f, 0.5f}, kGlyphPixelsPerUnit, " ");
        }
    }
    return glyphs_[i];
}

void JudgementSprites::Prewarm(std::string_view characters) {
    for (char c : characters) Glyph(c);
}

}  // namespace bb
