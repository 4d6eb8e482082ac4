// Pictures of every kind of PNG decode to the RGBA bytes SDL_image reads from them, whether
// they take the direct way (8-bit RGBA, not interlaced: what the art tool writes) or not; a
// broken one is refused with its log line.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/render/image/Texture.h"
#include "engine/storage/StorageTestDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

// The three numbers are libpng's own constants and go unchanged into the picture's header. The
// name serves both as file name and as trace text.
struct Kind {
    const char* name;
    int colorType;
    int bitDepth;
    int interlace;
};

// A w x h picture of `kind` whose samples all differ from their neighbours.
void WritePng(const fs::path& file, const Kind& kind, int w, int h) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, out);
    // Header and palette both have to be set before png_write_info, which writes them ahead of the
    // pixel data.
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), kind.bitDepth, kind.colorType,
                 kind.interlace, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
        // Sixteen entries cover every index a 4-bit sample can hold.
        for (int i = 0; i < 16; ++i)
            palette.push_back({static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    png_write_info(png, info);
    // The row length depends on colour type and depth, so it is asked for after the header is set.
    // At 37 pixels wide, RGBA takes 148 bytes at 8 bits and 296 at 16, while a 4-bit palette takes
    // 19.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(h), std::vector<png_byte>(rowBytes));
    for (int y = 0; y < h; ++y)
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // The remainder fits a byte, and neighbouring bytes and rows get different values: row
            // 1, byte 2 gives 37 + 22 = 59.
            png_byte v = static_cast<png_byte>((static_cast<std::size_t>(y) * 37 + i * 11) % 251);
            if (kind.colorType == PNG_COLOR_TYPE_PALETTE) v &= 0x0f;  // indices of the 16 colours
            rows[static_cast<std::size_t>(y)][i] = v;
        }
    std::vector<png_bytep> pointers;
    for (auto& row : rows) pointers.push_back(row.data());
    // libpng runs the interlace passes itself here, so the same full rows serve both layouts. The
    // pointers refer into rows, which must stay unchanged until this returns.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(out);
}

// What SDL_image makes of the file, as RGBA bytes.
std::vector<std::uint8_t> SdlPixels(const fs::path& file, int& w, int& h) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return {};
    // On a little-endian machine this packed format lies in memory as R, G, B, A, the order
    // expected from Texture::pixels(). The conversion makes a new surface, so both have to be
    // freed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    w = rgba->w;
    h = rgba->h;
    std::vector<std::uint8_t> out;
    for (int y = 0; y < h; ++y) {
        // Rows are copied one by one because pitch may be larger than w * 4, and padding must not
        // enter the comparison.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        out.insert(out.end(), row, row + w * 4);
    }
    SDL_FreeSurface(rgba);
    return out;
}

using TextureDecodeTest = test::StorageTestDir;

TEST_F(TextureDecodeTest, EveryKindOfPngGivesTheBytesSdlImageReads) {
    const Kind kinds[] = {
        {"rgba8", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE},  // the direct way
        {"rgba8-interlaced", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_ADAM7},
        {"rgba16", PNG_COLOR_TYPE_RGBA, 16, PNG_INTERLACE_NONE},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8, PNG_INTERLACE_NONE},
        {"gray8", PNG_COLOR_TYPE_GRAY, 8, PNG_INTERLACE_NONE},
        {"gray-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, PNG_INTERLACE_NONE},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4, PNG_INTERLACE_NONE},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const fs::path file = Dir() / (std::string(kind.name) + ".png");
        // An odd size makes the interlace passes uneven and ends each 4-bit row in the middle of a
        // byte.
        WritePng(file, kind, 37, 23);
        int w = 0, h = 0;
        const std::vector<std::uint8_t> expected = SdlPixels(file, w, h);
        const std::shared_ptr<Texture> t = Texture::Load(file);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->width(), 37);
        EXPECT_EQ(t->height(), 23);
        EXPECT_EQ(t->name(), file.filename().string());
        EXPECT_EQ(t->pixels(), expected);
    }
}

TEST_F(TextureDecodeTest, APngCutShortIsRefusedWithItsLogLine) {
    const fs::path whole = Dir() / "whole.png";
    WritePng(whole, {"rgba8", PNG_COLOR_TYPE_RGBA, 8, PNG_INTERLACE_NONE}, 64, 64);
    std::ifstream in(whole, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const fs::path cut = Dir() / "cut.png";
    // The signature and header chunk take 33 bytes, so 27 bytes of what follows survive: the size
    // is readable but the pixels are not complete. The temporary stream closes at the end of the
    // statement, so the file is written out before Load opens it.
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 60);  // the header and a little more
    // Created before the Load so that the error line is captured.
    LogCapture log;
    EXPECT_EQ(Texture::Load(cut), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cut.png"));
}

}  // namespace
}  // namespace eng
