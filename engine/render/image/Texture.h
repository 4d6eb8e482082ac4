#pragma once
// An image in memory (RGBA bytes, row 0 at the top). Back ends upload it on first draw and
// again whenever its pixels change.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture {
public:
    // Makes a texture from RGBA bytes (4 per pixel, row-major, top row first); null when the
    // sizes do not match.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<std::uint8_t> rgba,
                                               std::string name = "");
    // A texture of one colour.
    static std::shared_ptr<Texture> Solid(int width, int height, std::uint32_t packedRgba, std::string name = "");
    // Longest side an image file may have; a larger one is refused before it is decoded.
    static constexpr int kMaxSide = 8192;

    // PNG (or anything SDL_image reads); null with a log line when missing, broken or larger
    // than kMaxSide on a side.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& file);
    // Load's decode without the log line: null with the failure's text. Safe on any thread.
    static std::shared_ptr<Texture> Decode(const std::filesystem::path& file, std::string& error);
    // True while a texture Load made from `file` is still in use (a prefetch skips it).
    static bool IsLoaded(const std::filesystem::path& file);
    // One spelling of a file's path, to compare files by.
    static std::string FileKey(const std::filesystem::path& file);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // RGBA of one pixel (x from the left, y from the top); transparent outside.
    std::uint32_t PixelAt(int x, int y) const;

    // Replaces the pixels (the size may change); bumps the version so back ends re-upload.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // As SetPixels, handing the old pixels back in `rgba`, so a texture drawn again and again
    // reuses its storage. `rgba` is left as it was when the sizes do not match.
    bool SwapPixels(int width, int height, std::vector<std::uint8_t>& rgba);
    std::uint64_t version() const { return version_; }

    bool smooth = true;  // linear filtering when scaled

    // Back-end cache: whatever the back end uploaded, and for which version.
    struct BackendData {
        virtual ~BackendData() = default;
    };
    mutable std::shared_ptr<BackendData> backendData;
    mutable std::uint64_t backendVersion = 0;
    mutable const void* backendOwner = nullptr;

private:
    Texture() = default;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::string name_;
    std::uint64_t version_ = 1;
};

}  // namespace eng
