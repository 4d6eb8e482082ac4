/*
 * Draws the sprites of the judgement texts and keeps one set for the current font generation.
 * DrawAhead may start that work on a worker thread, and Get collects the result, or draws the set
 * on the spot when there is none that fits. Until Get takes it from the future, the new set
 * belongs to the worker alone, so its glyph tables need no lock. Small characters are drawn one by
 * one on first request and then kept.
 */
#include "game/battle/hud/labels/JudgementSprites.h"

#include <future>
#include <system_error>
#include <utility>
#include <vector>

#include <SDL_thread.h>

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

// The pivot is the middle, so the sprite grows evenly around its place when scaled. Null when the
// text could not be rendered.
std::shared_ptr<eng::Sprite> Draw(TTF_Font* font, const std::string& text, const eng::Color& fill, int outline,
                                  float ppu) {
    std::shared_ptr<eng::Texture> texture = eng::FontLibrary::RenderToTexture(font, text, fill, outline, kOutline);
    if (!texture) return nullptr;
    return eng::Sprite::Create(texture, {0, 0, texture->width(), texture->height()}, {0.5f, 0.5f}, ppu, text);
}

// The tables here are ordered PERFECT, GOOD, COOL, BAD, so the rating's number is its index.
// Anything out of range reads as BAD.
std::size_t Index(TouchState state) {
    const auto i = static_cast<std::size_t>(state);
    return i < 4 ? i : 3;
}

TTF_Font* LibraryFont(int pixels) { return eng::FontLibrary::Get(true, pixels); }

// Fonts opened for one worker's drawing, closed with it.
class OwnFonts {
public:
    TTF_Font* operator()(int pixels) {
        for (auto& [size, font] : fonts_)
            if (size == pixels) return font.get();
        // A font that failed to open is kept as null, so its size is not tried again.
        auto& [size, font] = fonts_.emplace_back(pixels, eng::FontLibrary::OpenApart(true, pixels));
        return font.get();
    }

private:
    std::vector<std::pair<int, eng::FontLibrary::ApartFont>> fonts_;
};

// The one set of the process and the one being drawn, each with the font generation it was made
// from. A generation that differs from the library's marks it as stale.
struct Kept {
    std::unique_ptr<JudgementSprites> set;
    unsigned generation = 0;
    std::future<std::unique_ptr<JudgementSprites>> ahead;  // being drawn for `aheadGeneration`
    unsigned aheadGeneration = 0;
};

Kept& TheKept() {
    static Kept kept;
    return kept;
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

JudgementSprites::JudgementSprites(const Fonts& fonts) {
    TTF_Font* wordFont = fonts(kWordPixels);
    for (std::size_t i = 0; i < words_.size(); ++i) {
        const auto state = static_cast<TouchState>(i);
        words_[i] = Draw(wordFont, WordText(state), WordColor(state), kWordOutline, kWordPixelsPerUnit);
    }
    TTF_Font* digitFont = fonts(kDigitPixels);
    for (std::size_t d = 0; d < digits_.size(); ++d)
        digits_[d] = Draw(digitFont, std::string(1, static_cast<char>('0' + d)), eng::Colors::White, kDigitOutline,
                          kDigitPixelsPerUnit);
    // Outline pixels over pixels per unit: 4 / 100 gives 0.04 units on each side.
    glyphOutline_ = static_cast<float>(kGlyphOutline) / kGlyphPixelsPerUnit;
}

// The returned reference holds until a call after a font change replaces the set, so callers
// should ask again instead of keeping it.
JudgementSprites& JudgementSprites::Get() {
    Kept& kept = TheKept();
    const unsigned now = eng::FontLibrary::generation();
    if (kept.ahead.valid()) {
        // Waits for the worker if it is still drawing, and empties the future, so this branch runs
        // once per drawing.
        std::unique_ptr<JudgementSprites> drawn = kept.ahead.get();
        if (kept.aheadGeneration == now) {  // else drawn from a folder since left
            kept.set = std::move(drawn);
            kept.generation = now;
        }
    }
    // Reached with nothing usable drawn ahead: the whole set is drawn on the calling thread with
    // the library's shared fonts.
    if (!kept.set || kept.generation != now) {
        kept.set.reset(new JudgementSprites(LibraryFont));
        kept.generation = now;
    }
    return *kept.set;
}

void JudgementSprites::DrawAhead(std::string_view characters) {
    // The library first, so it outlives the kept set (and a drawing still running at exit).
    const bool fontsOk = eng::FontLibrary::PrepareOpen(true, kWordPixels) &&
                       eng::FontLibrary::PrepareOpen(true, kDigitPixels) &&
                       eng::FontLibrary::PrepareOpen(true, kGlyphPixels);
    Kept& kept = TheKept();
    const unsigned now = eng::FontLibrary::generation();
    if (kept.ahead.valid() && kept.aheadGeneration == now) return;
    if (fontsOk && !(kept.set && kept.generation == now)) {
        try {
            // The characters are copied, because the caller's view may be gone before the worker
            // reads them. Assigning over an older future from std::async first waits for that
            // drawing to end.
            kept.ahead = std::async(std::launch::async, [chars = std::string(characters)] {
                OwnFonts own;
                // Passed by reference, so the constructor and every glyph share the fonts opened
                // in `own`; std::function would otherwise hold a copy.
                const Fonts fonts = std::ref(own);
                std::unique_ptr<JudgementSprites> set(new JudgementSprites(fonts));
                for (char c : chars) set->Glyph(c, fonts);
                // Closes the fonts while SDL's data for this thread still exists, before the
                // cleanup on the next line.
                own = OwnFonts{};
                SDL_TLSCleanup();  // SDL keeps an error text per thread; this one is not SDL's
                return set;
            });
            kept.aheadGeneration = now;
            return;
        } catch (const std::system_error&) {
        }  // no thread: drawn here
    }
    // Also the way for a set that is already current: only glyphs it does not have yet are drawn.
    Get().Prewarm(characters);
}

const std::shared_ptr<eng::Sprite>& JudgementSprites::Word(TouchState state) const { return words_[Index(state)]; }

const std::shared_ptr<eng::Sprite>& JudgementSprites::Glyph(char c) { return Glyph(c, LibraryFont); }

const std::shared_ptr<eng::Sprite>& JudgementSprites::Glyph(char c, const Fonts& fonts) {
    // Static because the function returns a reference, which must outlive the call.
    static const std::shared_ptr<eng::Sprite> kNone;
    if (c < ' ' || c > '~') return kNone;
    const auto i = static_cast<std::size_t>(c - ' ');
    if (!glyphTried_[i]) {
        // Marked before drawing, so a character that fails is not rendered again at every use.
        glyphTried_[i] = true;
        // A space has no pixels: an empty sprite of a space's width keeps the layout.
        const std::string text(1, c == ' ' ? '-' : c);
        glyphs_[i] = Draw(fonts(kGlyphPixels), text, eng::Colors::White, kGlyphOutline, kGlyphPixelsPerUnit);
        // The space was drawn as a dash just to measure it; a clear texture of the same size takes
        // its place.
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
