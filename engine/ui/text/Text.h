#pragma once
// A text label: UTF-8 with optional markup (RichText.h), drawn with the interface font into a
// texture. The texture is made again only when what it shows changes (text, size, style,
// wrap width, or the colours baked into it), never just because a frame passed. Texts without
// colour markup are drawn white and coloured by their vertices, so colour and fade tweens cost
// no re-render; texts with colour markup bake their colours and fade by their vertices.
// The font size is in canvas units; glyphs are rendered at the canvas's pixel size, so text
// stays sharp on any screen.
#include <cstdint>
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/image/Texture.h"
#include "engine/ui/layout/Graphic.h"
#include "engine/ui/text/GlyphCache.h"
#include "engine/ui/text/RichText.h"

namespace eng {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
public:
    Text();
    const std::string& text() const { return text_; }
    // Copied into the text's own storage, so a line rewritten every frame reuses it.
    void setText(std::string_view text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);

    TextAnchor alignment = TextAnchor::UpperLeft;
    // Wrap breaks lines at the rect's width (between words; inside a word longer than a line).
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    // Truncate drops the lines that do not fit the rect's height entirely.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
    float lineSpacing = 1.f;  // times the font's line height
    bool bold = false;
    bool richText = true;

    // Room for texts of up to `bytes` bytes, made now (while a scene loads) rather than the
    // first time a longer one shows: the text, its runs, the pieces drawn of it, its pixels
    // and its texture. A box whose lines come in play (a dialogue) calls it with its longest.
    void Reserve(std::size_t bytes);
    // The glyphs of `chars` rendered now in the font and size this text draws with (and its bold
    // one when its markup asks for bold), so a number shown in play draws from kept glyphs.
    // A shown label's piece buffers get room for its lines too.
    void WarmGlyphs(std::string_view chars = GlyphCache::kPrintableAscii);
    // The same for many texts, their fonts drawn on a few threads at once.
    static void WarmGlyphs(std::span<Text* const> texts, std::string_view chars = GlyphCache::kPrintableAscii);

    // The size the text needs, in canvas units: the widest line unwrapped, and the height of
    // the lines wrapped at the rect's current width. 0 when the font is missing.
    float preferredWidth() const;
    float preferredHeight() const;

    // The texture the last draw showed; null when it showed nothing.
    const std::shared_ptr<Texture>& texture() const { return texture_; }

protected:
    void Populate(DrawList& out, const RectTransform::Layout& layout, const Color& color) override;

private:
    struct RenderKey {
        std::uint64_t textVersion = 0;
        int pixelSize = 0;
        int wrapWidth = 0;   // pixels; 0: no wrapping
        int maxHeight = -1;  // pixels; -1: no truncation
        int column = 0;      // 0 left, 1 centre, 2 right
        bool bold = false;
        bool rich = true;
        float lineSpacing = 1.f;
        glm::vec3 baseColor{1.f};  // baked colour of unmarked runs (white when nothing is baked)
        unsigned fontGeneration = 0;
        bool operator==(const RenderKey&) const = default;
    };
    struct MeasureKey {
        std::uint64_t textVersion = 0;
        int pixelSize = 0;
        int wrapWidth = 0;
        bool bold = false;
        bool rich = true;
        float lineSpacing = 1.f;
        unsigned fontGeneration = 0;
        bool operator==(const MeasureKey&) const = default;
    };

    // A piece of a line as the font drew it, kept while the next rendering still shows it: a
    // line that did not change is not drawn again when another one did.
    struct DrawnPiece {
        const void* font = nullptr;  // null: a free slot
        std::uint32_t color = 0;
        std::string text;
        GlyphCache::Pixels pixels;  // kept with its room when the slot is freed
        bool used = false;
    };

    std::span<const TextRun> runs() const;
    bool hasColorRuns() const;
    // At least `count` piece slots, the new ones free with room for a text.
    void KeepPieceSlots(std::size_t count);
    // Every piece slot's pixels with room for `bytes`.
    void KeepPieceRoom(std::size_t bytes);
    void KeepRoomForPlay();
    const GlyphCache::Pixels* DrawnPiecePixels(const void* font, std::uint32_t color, const std::string& text);
    int PixelSize(float canvasScale) const;
    void Render(const RenderKey& key);

    std::string text_;
    std::uint64_t textVersion_ = 1;
    int fontSize_ = 14;

    mutable std::vector<TextRun> runs_;  // the text's runs first, then spare ones
    mutable std::size_t runsUsed_ = 0;
    mutable std::uint64_t runsVersion_ = 0;
    mutable bool runsRich_ = true;
    mutable bool hasColorRuns_ = false;

    RenderKey rendered_;
    bool renderedValid_ = false;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Texture> spareTexture_;  // the last texture while the text shows nothing
    glm::ivec2 textureSize_{0};
    std::vector<std::uint8_t> pixels_;  // the texture's previous pixels, drawn over next time
    std::vector<DrawnPiece> drawnPieces_;
    unsigned drawnGeneration_ = 0;  // the fonts' generation the pieces were drawn with

    mutable MeasureKey widthKey_, heightKey_;
    mutable bool widthValid_ = false, heightValid_ = false;
    mutable float preferredWidth_ = 0.f, preferredHeight_ = 0.f;
};

}  // namespace eng
