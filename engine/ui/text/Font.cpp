#include "engine/ui/text/Font.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/ui/text/GlyphCache.h"

namespace eng {
namespace {

// Texts ask for a handful of sizes; past this many the oldest are closed.
constexpr size_t kMaxOpenFonts = 48;

// The font engine lets faces be used on several threads but not made or freed at once; the
// library's file bytes change under the same lock, as fonts opened apart read them.
std::mutex& Opening() {
    static std::mutex opening;
    return opening;
}

void Close(TTF_Font* font) {
    GlyphCache::Forget(font);
    std::lock_guard lock(Opening());
    TTF_CloseFont(font);
}

struct OpenFont {
    bool bold = false;
    int size = 0;
    TTF_Font* font = nullptr;  // null: a free slot
    unsigned long long opened = 0;  // opening order, for closing the oldest
};

struct Library {
    std::filesystem::path folder = FontLibrary::kDefaultFolder;
    // The two files' names, made when the folder is set: a size opened in play builds no path.
    std::string regularFile = (folder / FontLibrary::kRegularFile).string();
    std::string boldFile = (folder / FontLibrary::kBoldFile).string();
    std::array<OpenFont, kMaxOpenFonts> open{};  // a fixed table: opening a size allocates nothing
    // Each file read once and kept while its fonts are open: the font engine reads a glyph's
    // outline on every first use, and from a file each read is a seek and a system call.
    // Shared with the fonts opened apart, which may outlive a change of folder.
    std::shared_ptr<const std::vector<char>> regularBytes, boldBytes;
    unsigned long long openings = 0;
    std::set<std::string> reported;           // files already logged as missing
    std::set<std::pair<bool, int>> failed;    // not tried again until the folder changes
    unsigned generation = 1;
    bool initTried = false;
    bool initOk = false;

    // The lock is made first so that it is still there when the library closes its fonts at exit.
    Library() { Opening(); }
    ~Library() {
        CloseAll();
        if (initOk) TTF_Quit();
    }

    // That size is not tried again until the folder changes; its file is logged once.
    void Failed(bool bold, int pixelSize) {
        const std::string& file = bold ? boldFile : regularFile;
        failed.insert(std::make_pair(bold, pixelSize));
        if (reported.insert(file).second) Log::Error("Text is not drawn: font '" + file + "' could not be opened");
    }

    void CloseAll() {
        for (OpenFont& f : open) {
            if (f.font) Close(f.font);
            f = OpenFont{};
        }
        std::lock_guard lock(Opening());
        regularBytes.reset();
        boldBytes.reset();
    }
};

// The whole file into `bytes` unless it is there already; false when it cannot be read.
bool ReadOnce(const std::string& file, std::shared_ptr<const std::vector<char>>& bytes) {
    if (bytes) return true;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    if (size <= 0 || size > (std::streamoff{1} << 30)) return false;
    auto read = std::make_shared<std::vector<char>>(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(read->data(), size)) return false;
    std::lock_guard lock(Opening());
    bytes = std::move(read);
    return true;
}

Library& Lib() {
    static Library lib;
    return lib;
}

std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// The glyphs of `text` in one colour as an RGBA32 surface, or null.
SDL_Surface* RenderRgba(TTF_Font* font, const std::string& text, const Color& c) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255});
    if (!glyphs) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    return rgba;
}

// A surface that may need locking before its pixels can be read.
void BlendLocked(std::vector<std::uint8_t>& dst, int dstW, int dstH, SDL_Surface* src, int atX, int atY, float alpha) {
    if (SDL_LockSurface(src) != 0) return;
    BlendGlyphs(dst, dstW, dstH, src, atX, atY, alpha);
    SDL_UnlockSurface(src);
}

}  // namespace

namespace {

// `red` and `blue`: where they sit in a source pixel.
void Blend(std::vector<std::uint8_t>& dst, int dstW, int dstH, const std::uint8_t* pixels, int srcW, int srcH, int pitch,
           int red, int blue, int atX, int atY, float alpha) {
    const int x0 = std::max(0, -atX), x1 = std::min(srcW, dstW - atX);
    for (int y = 0; y < srcH; ++y) {
        const int dy = atY + y;
        if (dy < 0 || dy >= dstH) continue;
        const std::uint8_t* row = pixels + static_cast<ptrdiff_t>(y) * pitch;
        std::uint8_t* dstRow = dst.data() + static_cast<size_t>(dy) * static_cast<size_t>(dstW) * 4;
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t* s = row + x * 4;
            if (s[3] == 0) continue;
            const float sa = static_cast<float>(s[3]) / 255.f * alpha;
            if (sa <= 0.f) continue;
            const std::uint8_t rgb[3] = {s[red], s[1], s[blue]};
            std::uint8_t* d = dstRow + static_cast<size_t>(atX + x) * 4;
            if (d[3] == 0) {
                // Over nothing the blend gives the glyph's own colour (exactly, after rounding).
                d[0] = rgb[0];
                d[1] = rgb[1];
                d[2] = rgb[2];
                d[3] = static_cast<std::uint8_t>(std::clamp(sa * 255.f, 0.f, 255.f) + 0.5f);
                continue;
            }
            const float da = static_cast<float>(d[3]) / 255.f;
            const float oa = sa + da * (1.f - sa);
            for (int k = 0; k < 3; ++k) {
                const float v = (static_cast<float>(rgb[k]) * sa + static_cast<float>(d[k]) * da * (1.f - sa)) / oa;
                d[k] = static_cast<std::uint8_t>(std::clamp(v, 0.f, 255.f) + 0.5f);
            }
            d[3] = static_cast<std::uint8_t>(std::clamp(oa * 255.f, 0.f, 255.f) + 0.5f);
        }
    }
}

}  // namespace

void BlendGlyphs(std::vector<std::uint8_t>& dst, int dstW, int dstH, const SDL_Surface* src, int atX, int atY, float alpha) {
    const bool bgra = src->format && src->format->format == SDL_PIXELFORMAT_BGRA32;
    Blend(dst, dstW, dstH, static_cast<const std::uint8_t*>(src->pixels), src->w, src->h, src->pitch, bgra ? 2 : 0,
          bgra ? 0 : 2, atX, atY, alpha);
}

void BlendGlyphs(std::vector<std::uint8_t>& dst, int dstW, int dstH, const std::uint8_t* src, int srcW, int srcH,
                 int atX, int atY, float alpha) {
    Blend(dst, dstW, dstH, src, srcW, srcH, srcW * 4, 0, 2, atX, atY, alpha);
}

void FontLibrary::SetFolder(const std::filesystem::path& folder) {
    Library& lib = Lib();
    if (lib.folder == folder) return;
    lib.CloseAll();
    lib.folder = folder;
    lib.regularFile = (folder / kRegularFile).string();
    lib.boldFile = (folder / kBoldFile).string();
    lib.reported.clear();
    lib.failed.clear();
    ++lib.generation;
}

std::filesystem::path FontLibrary::folder() { return Lib().folder; }

unsigned FontLibrary::generation() { return Lib().generation; }

TTF_Font* FontLibrary::Find(bool bold, int pixelSize) {
    for (const OpenFont& f : Lib().open)
        if (f.font && f.bold == bold && f.size == pixelSize) return f.font;
    return nullptr;
}

TTF_Font* FontLibrary::Get(bool bold, int pixelSize) {
    if (TTF_Font* open = Find(bold, pixelSize)) return open;
    if (!PrepareOpen(bold, pixelSize)) return nullptr;
    ApartFont font = OpenApart(bold, pixelSize);
    if (!font) {
        Lib().Failed(bold, pixelSize);
        return nullptr;
    }
    return Adopt(bold, pixelSize, std::move(font));
}

bool FontLibrary::PrepareOpen(bool bold, int pixelSize) {
    Library& lib = Lib();
    if (pixelSize <= 0 || lib.failed.count(std::make_pair(bold, pixelSize))) return false;
    if (!lib.initTried) {
        lib.initTried = true;
        lib.initOk = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!lib.initOk) Log::Error(std::string("Text is not drawn: the font engine failed to start: ") + TTF_GetError());
    }
    if (!lib.initOk) return false;
    if (ReadOnce(bold ? lib.boldFile : lib.regularFile, bold ? lib.boldBytes : lib.regularBytes)) return true;
    lib.Failed(bold, pixelSize);
    return false;
}

FontLibrary::ApartFont::ApartFont(ApartFont&& other) noexcept
    : font_(std::exchange(other.font_, nullptr)), bytes_(std::move(other.bytes_)) {}

FontLibrary::ApartFont& FontLibrary::ApartFont::operator=(ApartFont&& other) noexcept {
    if (this != &other) {
        Close();
        font_ = std::exchange(other.font_, nullptr);
        bytes_ = std::move(other.bytes_);
    }
    return *this;
}

void FontLibrary::ApartFont::Close() {
    if (font_) eng::Close(font_);
    font_ = nullptr;
    bytes_.reset();
}

FontLibrary::ApartFont FontLibrary::OpenApart(bool bold, int pixelSize) {
    ApartFont apart;
    if (pixelSize <= 0) return apart;
    std::lock_guard lock(Opening());
    const Library& lib = Lib();
    apart.bytes_ = bold ? lib.boldBytes : lib.regularBytes;
    if (!apart.bytes_) return apart;
    SDL_RWops* rw = SDL_RWFromConstMem(apart.bytes_->data(), static_cast<int>(apart.bytes_->size()));
    apart.font_ = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!apart.font_) apart.bytes_.reset();
    return apart;
}

TTF_Font* FontLibrary::Adopt(bool bold, int pixelSize, ApartFont&& apart) {
    Library& lib = Lib();
    // Opened from another folder's file, or that size is open meanwhile: the library's stays.
    if (!apart || apart.bytes_ != (bold ? lib.boldBytes : lib.regularBytes) || Find(bold, pixelSize)) {
        apart.Close();
        return Get(bold, pixelSize);
    }
    OpenFont* slot = &lib.open.front();
    for (OpenFont& f : lib.open) {
        // The free slot, else the oldest: past kMaxOpenFonts sizes the oldest is closed.
        if (slot->font && (!f.font || f.opened < slot->opened)) slot = &f;
    }
    if (slot->font) Close(slot->font);
    TTF_Font* font = std::exchange(apart.font_, nullptr);
    apart.bytes_.reset();
    *slot = OpenFont{bold, pixelSize, font, ++lib.openings};
    return font;
}

bool FontLibrary::RenderPiece(TTF_Font* font, const std::string& text, std::uint32_t rgb, GlyphCache::Pixels& out) {
    const SDL_Color fg{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* glyphs = font ? TTF_RenderUTF8_Blended(font, text.c_str(), fg) : nullptr;
    if (glyphs && glyphs->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(glyphs);
        glyphs = rgba;
    }
    if (!glyphs) return false;
    const std::size_t row = static_cast<std::size_t>(glyphs->w) * 4;
    out.rgba.resize(row * static_cast<std::size_t>(glyphs->h));
    out.width = glyphs->w;
    out.height = glyphs->h;
    const bool locked = SDL_LockSurface(glyphs) == 0;
    if (locked) {
        for (int y = 0; y < glyphs->h; ++y)
            std::memcpy(out.rgba.data() + row * static_cast<std::size_t>(y),
                        static_cast<const std::uint8_t*>(glyphs->pixels) + static_cast<std::ptrdiff_t>(y) * glyphs->pitch, row);
        SDL_UnlockSurface(glyphs);
    }
    SDL_FreeSurface(glyphs);
    return locked;
}

std::shared_ptr<Texture> FontLibrary::RenderToTexture(const std::string& text, bool bold, int pixelSize,
                                                      const Color& fill, int outline, const Color& outlineColor) {
    if (text.empty()) return nullptr;
    TTF_Font* font = Get(bold, pixelSize);
    if (!font) return nullptr;
    return RenderToTexture(font, text, fill, std::clamp(outline, 0, pixelSize), outlineColor);
}

std::shared_ptr<Texture> FontLibrary::RenderToTexture(TTF_Font* font, const std::string& text, const Color& fill,
                                                      int outline, const Color& outlineColor) {
    if (!font || text.empty()) return nullptr;
    outline = std::max(outline, 0);
    SDL_Surface* body = RenderRgba(font, text, fill);
    if (!body) return nullptr;
    SDL_Surface* edge = nullptr;
    if (outline > 0) {
        // The font is shared with every text of its size: its outline is put back at once.
        const int before = TTF_GetFontOutline(font);
        TTF_SetFontOutline(font, outline);
        edge = RenderRgba(font, text, outlineColor);
        TTF_SetFontOutline(font, before);
    }
    const int pad = edge ? outline : 0;
    const int w = std::max(body->w + 2 * pad, edge ? edge->w : 0);
    const int h = std::max(body->h + 2 * pad, edge ? edge->h : 0);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
    if (edge) BlendLocked(pixels, w, h, edge, 0, 0, outlineColor.a);
    BlendLocked(pixels, w, h, body, pad, pad, fill.a);
    SDL_FreeSurface(body);
    if (edge) SDL_FreeSurface(edge);
    return Texture::FromPixels(w, h, std::move(pixels), "text:" + text);
}

}  // namespace eng
