#pragma once
// The interface's fonts: DejaVu Sans (regular and bold) from a font folder, opened once per
// pixel size and kept. A missing or broken font file is logged once; texts then draw nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL_ttf.h>

#include "engine/render/image/Color.h"
#include "engine/render/image/Texture.h"
#include "engine/ui/text/GlyphCache.h"

namespace eng {

class FontLibrary {
public:
    static constexpr const char* kDefaultFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";

    // Where the font files are; changing it closes the fonts opened so far.
    static void SetFolder(const std::filesystem::path& folder);
    static std::filesystem::path folder();

    // The font at a pixel size, or null (logged once per file) when it cannot be opened.
    static TTF_Font* Get(bool bold, int pixelSize);
    // The font when that size is open already, else null (opens nothing).
    static TTF_Font* Find(bool bold, int pixelSize);

    // A font of its own for one thread at a time, which the library does not keep: it holds
    // its file's bytes while open and closes when it goes.
    class ApartFont {
    public:
        ApartFont() = default;
        ApartFont(ApartFont&& other) noexcept;
        ApartFont& operator=(ApartFont&& other) noexcept;
        ~ApartFont() { Close(); }
        TTF_Font* get() const { return font_; }
        explicit operator bool() const { return font_ != nullptr; }
        void Close();

    private:
        friend class FontLibrary;
        TTF_Font* font_ = nullptr;
        std::shared_ptr<const std::vector<char>> bytes_;
    };

    // Sizes opened off the main thread (many at once for the glyph cache's warm-up, the
    // judgement art on a worker). On the main thread, PrepareOpen reads the weight's file and
    // starts the engine (false, logged once, when that size cannot be opened); OpenApart, on any
    // thread, opens a font of its own (empty on failure); Adopt, on the main thread again, keeps
    // one as that size's font and returns the size's font (the library's own when the size was
    // opened meanwhile or the folder changed).
    static bool PrepareOpen(bool bold, int pixelSize);
    static ApartFont OpenApart(bool bold, int pixelSize);
    static TTF_Font* Adopt(bool bold, int pixelSize, ApartFont&& font);
    // Bumped whenever the folder changes, so texts know to lay out again.
    static unsigned generation();

    // One line of plain UTF-8 (no markup) drawn once into a texture of its own, for art made
    // at run time (words and digits shown as sprites). White glyphs by default, so a sprite's
    // colour tints them; `outline` pixels of `outlineColor` around them keep a text readable
    // over a busy picture. Null when the text is empty or the font cannot be opened.
    static std::shared_ptr<Texture> RenderToTexture(const std::string& text, bool bold, int pixelSize,
                                                    const Color& fill = Colors::White, int outline = 0,
                                                    const Color& outlineColor = Colors::Black);
    // The same with a given font (one opened apart, on its own thread).
    static std::shared_ptr<Texture> RenderToTexture(TTF_Font* font, const std::string& text, const Color& fill,
                                                    int outline, const Color& outlineColor);

    // A piece of plain UTF-8 drawn by the font engine in `rgb` (0xRRGGBB) into `out`, for what
    // the glyph cache leaves to it; false when it draws nothing.
    static bool RenderPiece(TTF_Font* font, const std::string& text, std::uint32_t rgb, GlyphCache::Pixels& out);
};

// Straight-alpha "over" of an RGBA32 or BGRA32 surface (already locked, when it must be; BGRA32
// is what the font renders, so it needs no conversion) into RGBA pixels
// of dstW x dstH at (atX, atY), its alpha times `alpha`; what falls outside is dropped.
void BlendGlyphs(std::vector<std::uint8_t>& dst, int dstW, int dstH, const SDL_Surface* src, int atX, int atY,
                 float alpha);
// The same from RGBA pixels of srcW x srcH in rows of srcW * 4 bytes.
void BlendGlyphs(std::vector<std::uint8_t>& dst, int dstW, int dstH, const std::uint8_t* src, int srcW, int srcH,
                 int atX, int atY, float alpha);

}  // namespace eng
