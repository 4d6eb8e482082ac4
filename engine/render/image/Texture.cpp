/*
 * Makes textures from raw pixels, a single colour or picture files, and lets their pixels be read
 * and replaced. Load takes a prefetched result if there is one and otherwise calls Decode, which
 * checks a PNG's header, tries libpng straight into the final buffer and falls back to SDL_image.
 * Decode reports through an error string and leaves logging to Load. Files loaded are remembered
 * by weak pointer under a mutex, which is what IsLoaded asks. Pixels are kept as packed r, g, b, a
 * rows, and replacing them raises the version so that a back end can tell its upload is stale.
 */
#include "engine/render/image/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/core/base/Log.h"
#include "engine/render/image/TexturePrefetch.h"

namespace eng {

namespace {

struct ImageSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

std::uint32_t BigEndian32(const unsigned char* b) {
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | std::uint32_t{b[3]};
}

// The size a PNG's header gives, read without decoding anything; none when the file is no PNG.
std::optional<ImageSize> PngHeaderSize(const std::filesystem::path& file) {
    std::array<unsigned char, 24> head{};
    std::ifstream in(file, std::ios::binary);
    // A file shorter than 24 bytes fails the read and counts as no PNG.
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) return std::nullopt;
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head.data(), kSignature, sizeof kSignature) != 0) return std::nullopt;
    if (std::memcmp(head.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageSize{BigEndian32(head.data() + 16), BigEndian32(head.data() + 20)};
}

bool WithinLimit(std::uint64_t width, std::uint64_t height) {
    return width <= static_cast<std::uint64_t>(Texture::kMaxSide) && height <= static_cast<std::uint64_t>(Texture::kMaxSide);
}

std::string TooLarge(const std::filesystem::path& file, std::uint64_t width, std::uint64_t height) {
    return "Texture :: image too large :: " + file.string() + " :: " + std::to_string(width) + "x" +
           std::to_string(height) + ", at most " + std::to_string(Texture::kMaxSide) + " on a side";
}

// libpng requires that an error handler does not return, so this jumps back to the setjmp in
// ReadPlainRgbaPng.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// What the art tool writes, 8-bit RGBA without interlacing, decodes straight into the pixels
// the texture keeps: a stage picture is megabytes, and SDL_image's surface and the copy out of
// it cost a quarter of its decode. False for any other kind, or a broken file: SDL_image then
// reads it, or says why it cannot. Only plain data lives in this frame (libpng jumps out of it).
bool ReadPlainRgbaPng(const std::filesystem::path& file, std::vector<std::uint8_t>& pixels, int& width, int& height) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, &OnPngError, &OnPngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp gives 0 at first and 1 when OnPngError jumps back, so failed setup and later read
    // errors share one cleanup. png and info are set before it and not changed after, so their
    // values still hold after a jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(in);
        return false;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    png_uint_32 w = 0, h = 0;
    int depth = 0, type = 0, interlace = 0;
    png_get_IHDR(png, info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
    bool plain = depth == 8 && type == PNG_COLOR_TYPE_RGBA && interlace == PNG_INTERLACE_NONE && w > 0 && h > 0 &&
                       WithinLimit(w, h);
    // The exception is caught here so that the libpng structs and the file are still released
    // below.
    try {
        if (plain) pixels.resize(static_cast<std::size_t>(w) * h * 4);
    } catch (const std::bad_alloc&) {
        plain = false;  // SDL_image tries, and says why it cannot
    }
    if (plain) {
        for (png_uint_32 y = 0; y < h; ++y) png_read_row(png, pixels.data() + static_cast<std::size_t>(y) * w * 4, nullptr);
        // Reads on to the end of the file, so damage after the last row also jumps to the cleanup
        // and gives false.
        png_read_end(png, nullptr);
        width = static_cast<int>(w);
        height = static_cast<int>(h);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    return plain;
}

// The textures Load made, by file, for as long as something holds them.
struct LoadedFiles {
    std::mutex mutex;
    std::unordered_map<std::string, std::weak_ptr<Texture>> byFile;

    // Sweeps out entries whose texture has gone before adding the new one, so the table does not
    // grow with files no longer in use. A second load of the same file replaces its entry.
    void Remember(std::string key, const std::shared_ptr<Texture>& texture) {
        std::lock_guard lock(mutex);
        std::erase_if(byFile, [](const auto& entry) { return entry.second.expired(); });
        byFile[std::move(key)] = texture;
    }
    // An entry may outlive its texture until the next Remember, so finding the key is not enough.
    bool Has(const std::string& key) {
        std::lock_guard lock(mutex);
        auto it = byFile.find(key);
        return it != byFile.end() && !it->second.expired();
    }
};

// Built on the first call, which C++ guarantees to happen once even when several threads arrive
// together.
LoadedFiles& Loaded() {
    static LoadedFiles files;
    return files;
}

}  // namespace

// The buffer must hold exactly width * height * 4 bytes: a 2 by 3 picture needs 24. The product is
// taken in size_t so that large sides do not overflow an int.
std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<std::uint8_t> rgba, std::string name) {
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
    // The packed value is copied as it lies in memory, the layout PackRgba produces.
    for (size_t i = 0; i < rgba.size(); i += 4) std::memcpy(&rgba[i], &packedRgba, 4);
    return FromPixels(width, height, std::move(rgba), std::move(name));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& file) {
    std::shared_ptr<Texture> texture;
    std::string error;
    // Take returning true settles the matter even without a texture: the file is not decoded
    // again, and the error it filled in is logged below.
    if (!TexturePrefetch::Take(file, texture, error)) texture = Decode(file, error);
    if (!texture) {
        Log::Error(error);
        return nullptr;
    }
    // The table only answers IsLoaded. Load does not look in it for a texture to share.
    Loaded().Remember(FileKey(file), texture);
    return texture;
}

bool Texture::IsLoaded(const std::filesystem::path& file) { return Loaded().Has(FileKey(file)); }

// Normalizes the text alone, without touching the disk: "a/./b.png" and "a/x/../b.png" both become
// "a/b.png", but a relative and an absolute path to one file stay different keys.
std::string Texture::FileKey(const std::filesystem::path& file) { return file.lexically_normal().string(); }

std::shared_ptr<Texture> Texture::Decode(const std::filesystem::path& file, std::string& error) {
    // The decoder takes the header's size on trust and asks for all of it up front.
    const std::optional<ImageSize> header = PngHeaderSize(file);
    if (header && !WithinLimit(header->width, header->height)) {
        error = TooLarge(file, header->width, header->height);
        return nullptr;
    }
    // The buffer lives only in this block, so rows left by a failed attempt are gone before
    // SDL_image starts over.
    if (std::vector<std::uint8_t> pixels; header) {
        int w = 0, h = 0;
        if (ReadPlainRgbaPng(file, pixels, w, h)) {
            std::shared_ptr<Texture> t(new Texture());
            t->width_ = w;
            t->height_ = h;
            t->pixels_ = std::move(pixels);
            t->name_ = file.filename().string();
            return t;
        }
    }
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) {
        error = "Texture :: cannot load :: " + file.string() + " :: " + IMG_GetError();
        return nullptr;
    }
    // Files without a PNG header were not checked above, so their size is tested once decoded.
    if (!WithinLimit(static_cast<std::uint64_t>(loaded->w), static_cast<std::uint64_t>(loaded->h))) {
        error = TooLarge(file, static_cast<std::uint64_t>(loaded->w), static_cast<std::uint64_t>(loaded->h));
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    // Bytes r,g,b,a; an RGBA file decodes that way already, and a copy of megabytes is saved.
    SDL_Surface* rgba = loaded;
    // When converted, the first surface is freed at once and rgba is the only one left to free;
    // otherwise both names mean the same surface, which must be freed just once.
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (!rgba) {
        error = "Texture :: cannot convert :: " + file.string();
        return nullptr;
    }
    const size_t rowBytes = static_cast<size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(rowBytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows start pitch bytes apart, which may be more than rowBytes; only the pixels are
        // taken.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(rgba);
    int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    std::shared_ptr<Texture> t(new Texture());
    t->width_ = w;
    t->height_ = h;
    t->pixels_ = std::move(pixels);
    t->name_ = file.filename().string();
    return t;
}

std::uint32_t Texture::PixelAt(int x, int y) const {
    // Outside the picture the result is 0, the same as a fully transparent black pixel, so callers
    // cannot tell the two apart.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    std::uint32_t out;
    // In a picture 4 wide, x = 1 and y = 2 start at byte (2 * 4 + 1) * 4 = 36. The result has r
    // first in memory, as PackRgba does.
    std::memcpy(&out, &pixels_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4], 4);
    return out;
}

// On a size mismatch the texture keeps its old pixels, size and version. The new size may differ
// from the old one.
bool Texture::SetPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    // Without this a back end that compares versions would go on drawing its earlier upload.
    ++version_;
    return true;
}

bool Texture::SwapPixels(int width, int height, std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    width_ = width;
    height_ = height;
    // The caller gets the previous pixels back in rgba and can refill that storage for the next
    // frame instead of allocating. They have the old size, so after a size change the buffer must
    // be resized first. On failure rgba is left as it was.
    pixels_.swap(rgba);
    ++version_;
    return true;
}

}  // namespace eng
