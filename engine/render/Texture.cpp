/*
 * Builds textures as tightly packed 4-byte pixels, rows following each other without padding.
 * Solid and Load prepare such a buffer and hand it to FromPixels, which checks it against the
 * size. Failures give a null pointer, or false from SetPixels.
 */
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace eng {

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
    // The product is taken in size_t, since two large int sizes could overflow; a 2 by 3 texture
    // needs exactly 24 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("Texture :: pixel data does not match its size :: " + name);
        return nullptr;
    }
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    t->name_ = std::move(name);
    return t;
}

std::shared_ptr<Texture> Texture::Solid(int width, int height, std::uint32_t packedRgba, std::string name) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<std::uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Copies the value in memory order, so on a little-endian machine its lowest byte becomes red.
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &packedRgba, 4);
    return FromPixels(width, height, std::move(rgba), std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        Log::Error("Texture :: cannot load :: " + file.string() + " :: " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes r,g,b,a
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Texture :: cannot convert :: " + file.string());
        return nullptr;
    }
    std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    return FromPixels(w, h, std::move(pixels), file.filename().string());
}

// Outside the texture the answer is 0, the same as a pixel of four zero bytes.
std::uint32_t Texture::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint32_t out;
    std::memcpy(&out, &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4], 4);
    return out;
}

bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    // Moves only when the pixels were replaced; a refused call leaves size, pixels and version as
    // they were.
    ++version_;
    return true;
}

}  // namespace eng
