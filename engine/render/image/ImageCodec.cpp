/*
 * Decodes encoded pictures from memory into textures and writes textures out as PNG bytes.
 * DecodeImage first looks for a size in the PNG or JPEG header, then lets SDL_image decode, checks
 * the real size, converts to RGBA and hands tightly packed rows to Texture::FromPixels. EncodePng
 * goes the other way: it wraps the texture's pixels in a surface and has SDL_image write to a
 * custom SDL_RWops, whose Grow callbacks append to a string. Surfaces are freed by hand, so each
 * early return has to release what it holds.
 */
#include "engine/render/image/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <vector>

#include "engine/core/base/Log.h"

namespace eng {

namespace {

struct Size {
    std::uint64_t width = 0, height = 0;
};

std::uint32_t Big32(const unsigned char* b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
}

// The picture's size from its header, for PNG and JPEG; none for other kinds or a broken header.
std::optional<Size> HeaderSize(std::string_view bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    static constexpr unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width and height of 4 each, big-endian.
    if (n >= 24 && std::memcmp(b, kPng, sizeof kPng) == 0 && std::memcmp(b + 12, "IHDR", 4) == 0)
        return Size{Big32(b + 16), Big32(b + 20)};
    if (n >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // Walk the segments to the first start-of-frame, which holds height and width.
        std::size_t at = 2;
        while (at + 4 <= n) {
            if (b[at] != 0xFF) return std::nullopt;
            const unsigned char marker = b[at + 1];
            // A marker may be preceded by extra 0xFF fill bytes, so step one byte and look again.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            const std::size_t length = (std::size_t{b[at + 2]} << 8) | b[at + 3];
            // C4, C8 and CC lie within the start-of-frame range but are not frames; reading a size
            // from them would give nonsense.
            const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame) {
                if (at + 9 > n) return std::nullopt;
                // After the marker (2 bytes), length (2) and sample precision (1), height sits at
                // offset 5 and width at 7. Size wants width first, so they are read in reverse.
                return Size{(std::uint64_t{b[at + 7]} << 8) | b[at + 8], (std::uint64_t{b[at + 5]} << 8) | b[at + 6]};
            }
            // The length counts its own two bytes, so a smaller value means a broken file. The
            // next marker is then 2 + length further on.
            if (length < 2) return std::nullopt;
            at += 2 + length;
        }
    }
    return std::nullopt;
}

bool Within(std::uint64_t w, std::uint64_t h) {
    return w <= static_cast<std::uint64_t>(Texture::kMaxSide) && h <= static_cast<std::uint64_t>(Texture::kMaxSide);
}

Sint64 GrowSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size()); }
Sint64 GrowSeek(SDL_RWops* rw, Sint64, int) { return GrowSize(rw); }  // the PNG writer only appends
size_t GrowRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t GrowWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    static_cast<std::string*>(rw->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of objects written, not bytes; a result below count would be taken as
    // a failed write.
    return count;
}
// Frees only the stream. The string belongs to EncodePng and outlives it.
int GrowClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

std::shared_ptr<Texture> DecodeImage(std::string_view bytes, std::string name) {
    if (bytes.empty()) {
        Log::Error("ImageCodec :: no bytes :: " + name);
        return nullptr;
    }
    if (auto size = HeaderSize(bytes); size && !Within(size->width, size->height)) {
        Log::Error("ImageCodec :: image too large :: " + name + " :: " + std::to_string(size->width) + "x" +
                   std::to_string(size->height));
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close the stream, also when decoding fails, so rw is not freed here.
    SDL_Surface* loaded = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!loaded) {
        Log::Error("ImageCodec :: cannot decode :: " + name + " :: " + IMG_GetError());
        return nullptr;
    }
    // Catches the kinds HeaderSize does not read, whose size is known only after decoding.
    if (!Within(static_cast<std::uint64_t>(loaded->w), static_cast<std::uint64_t>(loaded->h))) {
        Log::Error("ImageCodec :: image too large :: " + name);
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes r,g,b,a
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("ImageCodec :: cannot convert :: " + name);
        return nullptr;
    }
    const auto w = static_cast<std::size_t>(rgba->w);
    std::vector<std::uint8_t> pixels(w * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than w * 4, while a texture's rows
    // have no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<std::size_t>(y) * w * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, w * 4);
    SDL_UnlockSurface(rgba);
    const int width = rgba->w, height = rgba->h;
    SDL_FreeSurface(rgba);
    return Texture::FromPixels(width, height, std::move(pixels), std::move(name));
}

std::optional<std::string> EncodePng(const Texture& texture) {
    // The surface only borrows the pixels: SDL does not write to them while saving.
    auto* pixels = const_cast<std::uint8_t*>(texture.pixels().data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, texture.width(), texture.height(), 32,
                                                              texture.width() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        Log::Error("ImageCodec :: cannot encode :: " + texture.name() + " :: " + SDL_GetError());
        return std::nullopt;
    }
    std::string out;
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = rw != nullptr;
    if (rw) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->size = &GrowSize;
        rw->seek = &GrowSeek;
        rw->read = &GrowRead;
        rw->write = &GrowWrite;
        rw->close = &GrowClose;
        rw->hidden.unknown.data1 = &out;
        // Saving closes the stream through GrowClose, so rw must not be used afterwards; the
        // finished bytes are left in out.
        ok = IMG_SavePNG_RW(surface, rw, 1) == 0;
    }
    SDL_FreeSurface(surface);
    if (!ok || out.empty()) {
        Log::Error("ImageCodec :: cannot encode :: " + texture.name() + " :: " + IMG_GetError());
        return std::nullopt;
    }
    return out;
}

}  // namespace eng
