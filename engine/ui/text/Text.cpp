#include "engine/ui/text/Text.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <SDL_ttf.h>

#include "engine/core/scene/GameObject.h"
#include "engine/ui/text/Font.h"
#include "engine/ui/text/TextLayout.h"

namespace eng {
namespace {

// Bigger blocks are cut: no phone shows a label that large.
constexpr int kMaxTextureSide = 4096;
// Room for a longer text than the first in a piece's slot: a recycled row's next name reuses it.
constexpr std::size_t kPieceTextRoom = 64;
// Every text's own room: a score or a count that grows by a digit stays in it.
constexpr std::size_t kTextRoom = 32;

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

int ColumnOf(TextAnchor a) { return static_cast<int>(a) % 3; }
int RowOf(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

Text::Text() { text_.reserve(kTextRoom); }

void Text::setText(std::string_view text) {
    if (text == text_) return;
    // Grown with room to spare: a line that gains a digit now and then stays in it.
    if (text.size() > text_.capacity()) text_.reserve(text.size() + text.size() / 2);
    text_.assign(text);
    ++textVersion_;
}

void Text::setFontSize(int size) { fontSize_ = std::clamp(size, 1, 1000); }

void Text::Reserve(std::size_t bytes) {
    // A marked-up line parses into a few runs, and its lines into a few pieces each.
    constexpr std::size_t kRuns = 8, kPieces = 16;
    text_.reserve(bytes);
    if (runs_.size() < kRuns) runs_.resize(kRuns);
    for (TextRun& run : runs_) run.text.reserve(bytes);
    KeepPieceSlots(kPieces);
    for (DrawnPiece& piece : drawnPieces_) piece.text.reserve(std::max(bytes, kPieceTextRoom));
    // The pixels: a glyph cell (the font's size by its line) per byte covers the block's area.
    // Both buffers, as the texture hands its old one back on every redraw.
    const float scale = std::max(rectTransform().layout().canvasScale, 1.f);
    const std::size_t cell = static_cast<std::size_t>(PixelSize(scale));
    const std::size_t area = std::max<std::size_t>(bytes, 1) * cell * (cell + cell / 4) * 4;
    if (pixels_.capacity() < area) pixels_.reserve(area);
    // A piece is one line of a run: as wide as the text's longest line, or the rect when it wraps.
    std::size_t line = std::max<std::size_t>(bytes, 1) * cell;
    if (horizontalOverflow == HorizontalWrapMode::Wrap)
        line = std::min(line, static_cast<std::size_t>(std::max(1.f, rectTransform().layout().rect.width * scale)) + cell);
    KeepPieceRoom(line * (cell + cell / 4) * 4);
    std::shared_ptr<Texture>& texture = texture_ ? texture_ : spareTexture_;
    if (!texture) {
        std::vector<std::uint8_t> blank;
        blank.reserve(area);
        blank.assign(4, 0);
        texture = Texture::FromPixels(1, 1, std::move(blank), "text:" + gameObject()->name());
    } else if (texture->pixels().capacity() < area) {
        std::vector<std::uint8_t> own;
        own.reserve(area);
        const auto& old = texture->pixels();
        own.assign(old.begin(), old.end());
        texture->SwapPixels(texture->width(), texture->height(), own);
    }
}

std::span<const TextRun> Text::runs() const {
    if (runsVersion_ != textVersion_ || runsRich_ != richText) {
        runsVersion_ = textVersion_;
        runsRich_ = richText;
        // Written over the kept runs: those past the text's own wait with their storage.
        if (richText && text_.find('<') != std::string::npos) {
            runsUsed_ = ParseRichTextOver(text_, runs_);
        } else if (text_.empty()) {
            runsUsed_ = 0;
        } else {
            // Without markup the whole text is one plain run.
            if (runs_.empty()) runs_.emplace_back().text.reserve(std::max(text_.capacity(), kTextRoom));
            TextRun& run = runs_.front();
            if (run.text.capacity() < text_.size()) run.text.reserve(text_.capacity());
            run.text.assign(text_);
            run.color.reset();
            run.bold = false;
            runsUsed_ = 1;
        }
        const std::span<const TextRun> used(runs_.data(), runsUsed_);
        hasColorRuns_ = std::any_of(used.begin(), used.end(), [](const TextRun& r) { return r.color.has_value(); });
    }
    return {runs_.data(), runsUsed_};
}

bool Text::hasColorRuns() const {
    runs();
    return hasColorRuns_;
}

int Text::PixelSize(float canvasScale) const {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * canvasScale)));
}

float Text::preferredWidth() const {
    const float scale = rectTransform().layout().canvasScale;
    MeasureKey key{textVersion_, PixelSize(scale), 0, bold, richText, lineSpacing, FontLibrary::generation()};
    if (!widthValid_ || !(key == widthKey_)) {
        const TextBlock& l = LayOut(runs(), bold, key.pixelSize, lineSpacing, 0, -1);
        preferredWidth_ = static_cast<float>(l.width) / scale;
        widthKey_ = key;
        widthValid_ = true;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    const RectTransform::Layout& layout = rectTransform().layout();
    const float scale = layout.canvasScale;
    const int wrap = horizontalOverflow == HorizontalWrapMode::Wrap
                         ? std::max(1, static_cast<int>(std::lround(layout.rect.width * scale)))
                         : 0;
    MeasureKey key{textVersion_, PixelSize(scale), wrap, bold, richText, lineSpacing, FontLibrary::generation()};
    if (!heightValid_ || !(key == heightKey_)) {
        const TextBlock& l = LayOut(runs(), bold, key.pixelSize, lineSpacing, wrap, -1);
        preferredHeight_ = static_cast<float>(l.height) / scale;
        heightKey_ = key;
        heightValid_ = true;
    }
    return preferredHeight_;
}

void Text::WarmGlyphs(std::string_view chars) {
    Text* self = this;
    WarmGlyphs(std::span<Text* const>(&self, 1), chars);
}

void Text::WarmGlyphs(std::span<Text* const> texts, std::string_view chars) {
    std::vector<GlyphCache::Face> faces;
    auto add = [&](GlyphCache::Face face) {
        if (std::find(faces.begin(), faces.end(), face) == faces.end()) faces.push_back(face);
    };
    for (Text* text : texts) {
        const int px = text->PixelSize(text->rectTransform().layout().canvasScale);
        add({text->bold, px});
        const std::span<const TextRun> rs = text->runs();
        if (!text->bold && std::any_of(rs.begin(), rs.end(), [](const TextRun& r) { return r.bold; })) add({true, px});
    }
    GlyphCache::Warm(faces, chars);
    for (Text* text : texts) text->KeepRoomForPlay();
}

// A shown label's pieces get pixel room for two lines as wide as its rect or its lines and a
// few more glyphs, so a number that gains digits in play is drawn into kept storage.
void Text::KeepRoomForPlay() {
    if (!gameObject()->activeInHierarchy()) return;
    const int px = PixelSize(rectTransform().layout().canvasScale);
    const TextBlock& block = LayOut(runs(), bold, px, lineSpacing, 0, -1);
    if (!block.fontOk) return;
    const std::size_t cell = static_cast<std::size_t>(px);
    const float rectWidth = rectTransform().layout().rect.width * rectTransform().layout().canvasScale;
    const std::size_t width = std::max(static_cast<std::size_t>(block.width) + 6 * cell,
                                       static_cast<std::size_t>(std::clamp(rectWidth, 0.f, 2048.f)) + cell);
    KeepPieceSlots(2 * std::max<std::size_t>(block.lines.size(), 2));
    KeepPieceRoom(width * (cell + cell / 4 + 2) * 4);
}

void Text::KeepPieceRoom(std::size_t bytes) {
    for (DrawnPiece& piece : drawnPieces_)
        if (piece.pixels.rgba.capacity() < bytes) piece.pixels.rgba.reserve(bytes);
}

void Text::KeepPieceSlots(std::size_t count) {
    if (drawnPieces_.size() >= count) return;
    drawnPieces_.reserve(count);
    while (drawnPieces_.size() < count) drawnPieces_.emplace_back().text.reserve(kPieceTextRoom);
}

const GlyphCache::Pixels* Text::DrawnPiecePixels(const void* font, std::uint32_t color, const std::string& text) {
    DrawnPiece* slot = nullptr;
    for (DrawnPiece& piece : drawnPieces_) {
        if (piece.font == font && piece.color == color && piece.text == text) {
            piece.used = true;
            return &piece.pixels;
        }
        if (!piece.font && !slot) slot = &piece;
    }
    if (!slot) {
        const std::size_t first = drawnPieces_.size();
        KeepPieceSlots(2 * first + 1);
        slot = &drawnPieces_[first];
    }
    TTF_Font* ttf = static_cast<TTF_Font*>(const_cast<void*>(font));
    GlyphCache::Pixels& out = slot->pixels;
    // Kept glyphs first; a piece with a glyph the cache leaves to the font engine is drawn by it.
    if (!GlyphCache::Compose(ttf, text, color, out) && !FontLibrary::RenderPiece(ttf, text, color, out)) return nullptr;
    slot->font = font;
    slot->color = color;
    slot->text.assign(text);
    slot->used = true;
    return &out;
}

void Text::Render(const RenderKey& key) {
    rendered_ = key;
    renderedValid_ = true;
    if (drawnGeneration_ != key.fontGeneration) {
        // The fonts they were drawn with may be gone; the slots and their storage stay.
        for (DrawnPiece& piece : drawnPieces_) piece.font = nullptr;
        drawnGeneration_ = key.fontGeneration;
    }
    const std::span<const TextRun> rs = runs();
    const TextBlock& block = LayOut(rs, key.bold, key.pixelSize, key.lineSpacing, key.wrapWidth, key.maxHeight);
    if (!block.fontOk || block.width <= 0 || block.height <= 0) {
        // Kept aside: a label cleared between lines shows its next line in the same texture.
        if (texture_) spareTexture_ = std::move(texture_);
        return;
    }
    // Slots for twice the pieces: a redraw draws its new pieces while the last ones are kept.
    std::size_t pieces = 0;
    for (const Line& line : block.lines) pieces += line.pieces.size();
    KeepPieceSlots(2 * pieces);
    const int w = std::min(block.width, kMaxTextureSide), h = std::min(block.height, kMaxTextureSide);
    // The buffer the texture gave back last time, so a redraw of the same size allocates nothing.
    std::vector<std::uint8_t>& pixels = pixels_;
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    if (pixels.capacity() < bytes) pixels.reserve(bytes + bytes / 2);  // a text that grows by a digit fits next time
    pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    for (size_t i = 0; i < block.lines.size(); ++i) {
        const Line& line = block.lines[i];
        const int y = static_cast<int>(i) * block.advance;
        const int x0 = key.column == 0 ? 0 : key.column == 1 ? (block.width - line.width) / 2 : block.width - line.width;
        for (const Piece& p : line.pieces) {
            const TextRun& run = rs[static_cast<size_t>(p.run)];
            TTF_Font* font = FontLibrary::Get(key.bold || run.bold, key.pixelSize);
            if (!font || p.text.empty()) continue;
            const Color c = run.color ? *run.color : Color(key.baseColor, 1.f);
            const SDL_Color fg{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255};
            const std::uint32_t packed = static_cast<std::uint32_t>(fg.r) << 16 | static_cast<std::uint32_t>(fg.g) << 8 | fg.b;
            const GlyphCache::Pixels* drawn = DrawnPiecePixels(font, packed, p.text);
            if (!drawn) continue;
            BlendGlyphs(pixels, w, h, drawn->rgba.data(), drawn->width, drawn->height, x0 + p.x, y, c.a);
        }
    }
    for (DrawnPiece& piece : drawnPieces_) {
        if (!piece.used) piece.font = nullptr;
        piece.used = false;
    }
    if (!texture_) texture_ = std::move(spareTexture_);
    if (texture_) {
        texture_->SwapPixels(w, h, pixels);
    } else {
        // The first texture takes a copy of the same room: the buffer stays, as the next redraw
        // draws into it while the texture still shows this one.
        std::vector<std::uint8_t> shown;
        shown.reserve(pixels.capacity());
        shown.assign(pixels.begin(), pixels.end());
        texture_ = Texture::FromPixels(w, h, std::move(shown), "text:" + gameObject()->name());
    }
    textureSize_ = {w, h};
}

void Text::Populate(DrawList& out, const RectTransform::Layout& layout, const Color& color) {
    const float scale = layout.canvasScale;
    const Rect& r = layout.rect;
    RenderKey key;
    key.textVersion = textVersion_;
    key.pixelSize = PixelSize(scale);
    key.wrapWidth = horizontalOverflow == HorizontalWrapMode::Wrap
                        ? std::max(1, static_cast<int>(std::lround(r.width * scale)))
                        : 0;
    key.maxHeight = verticalOverflow == VerticalWrapMode::Truncate
                        ? std::max(0, static_cast<int>(std::lround(r.height * scale)))
                        : -1;
    key.column = ColumnOf(alignment);
    key.bold = bold;
    key.rich = richText;
    key.lineSpacing = lineSpacing;
    const bool baked = hasColorRuns();
    key.baseColor = baked ? glm::vec3(this->color()) : glm::vec3(1.f);
    key.fontGeneration = FontLibrary::generation();
    if (!renderedValid_ || !(key == rendered_)) Render(key);
    if (!texture_) return;

    const float w = static_cast<float>(textureSize_.x) / scale, h = static_cast<float>(textureSize_.y) / scale;
    const int column = ColumnOf(alignment), row = RowOf(alignment);
    float x = column == 0 ? r.x : column == 1 ? r.x + (r.width - w) * 0.5f : r.x + r.width - w;
    float top = row == 0 ? r.y + r.height : row == 1 ? r.y + (r.height + h) * 0.5f : r.y + h;
    // Unrotated text lands on whole pixels, so its glyphs stay crisp.
    const glm::mat3& m = layout.toScreen;
    if (m[0].y == 0.f && m[1].x == 0.f && m[0].x != 0.f && m[1].y != 0.f) {
        const glm::vec2 p = RectTransform::Apply(m, {x, top});
        x += (std::round(p.x) - p.x) / m[0].x;
        top += (std::round(p.y) - p.y) / m[1].y;
    }
    const Color vertex = baked ? Color(glm::vec3(tint()), color.a) : color;
    AddRectQuad(out, layout, Rect{x, top - h, w, h}, texture_, {0.f, 0.f}, {1.f, 1.f}, vertex);
}

}  // namespace eng
