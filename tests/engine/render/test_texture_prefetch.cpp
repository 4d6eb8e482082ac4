// Stage pictures decode on worker threads: what a Load takes from the prefetch must be what a
// Load on its own gives, failures must still be told on the loading thread, and a prefetch
// that goes with files nobody took must end cleanly.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/render/image/Texture.h"
#include "engine/render/image/TexturePrefetch.h"
#include "engine/storage/StorageTestDir.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class TexturePrefetchTest : public test::StorageTestDir {
protected:
    // A w x h RGBA picture whose every pixel differs with `seed`.
    fs::path WritePng(const std::string& name, int w, int h, int seed) {
        std::vector<std::uint8_t> px(static_cast<size_t>(w * h * 4));
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>((i * 7 + static_cast<size_t>(seed) * 31) % 251);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        EXPECT_NE(s, nullptr);
        const fs::path file = Dir() / name;
        EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
        SDL_FreeSurface(s);
        return file;
    }
};

TEST_F(TexturePrefetchTest, LoadsTakeTheSamePixelsAPlainLoadDecodes) {
    std::vector<fs::path> files;
    for (int i = 0; i < 6; ++i) files.push_back(WritePng("p" + std::to_string(i) + ".png", 64 + i, 40, i));
    std::vector<std::vector<std::uint8_t>> plain;
    for (const fs::path& f : files) {
        auto t = Texture::Load(f);
        ASSERT_NE(t, nullptr);
        plain.push_back(t->pixels());
    }
    TexturePrefetch prefetch(files);
    EXPECT_EQ(prefetch.size(), files.size());
    // Taken in reverse: a Load may wait for a worker, or decode a file no worker has begun.
    for (size_t i = files.size(); i-- > 0;) {
        auto t = Texture::Load(Dir() / "." / files[i].filename());
        ASSERT_NE(t, nullptr) << files[i];
        EXPECT_EQ(t->width(), 64 + static_cast<int>(i));
        EXPECT_EQ(t->name(), files[i].filename().string());
        EXPECT_EQ(t->pixels(), plain[i]) << files[i];
    }
    // Each file is taken once; a second Load decodes on its own and gives its own texture.
    auto first = Texture::Load(files[0]);
    auto again = Texture::Load(files[0]);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(first, again);
    EXPECT_EQ(again->pixels(), plain[0]);
}

TEST_F(TexturePrefetchTest, AFailedDecodeIsLoggedByTheLoadThatTakesIt) {
    const fs::path good = WritePng("good.png", 8, 8, 1);
    const fs::path junk = Dir() / "junk.png";
    { std::ofstream(junk, std::ios::binary) << "\x89PNG\r\n\x1a\n not really"; }
    const fs::path missing = Dir() / "missing.png";
    LogCapture cap;
    TexturePrefetch prefetch({junk, good, missing, good});
    EXPECT_EQ(prefetch.size(), 3u) << "a file listed twice is decoded once";
    EXPECT_NE(Texture::Load(good), nullptr);
    for (const fs::path& bad : {junk, missing}) {
        EXPECT_EQ(Texture::Load(bad), nullptr) << bad;
        EXPECT_TRUE(cap.Contains(LogLevel::Error, bad.filename().string())) << bad;
    }
}

TEST_F(TexturePrefetchTest, APrefetchNobodyTookFromEndsAndLeavesLoadsAsTheyWere) {
    std::vector<fs::path> files;
    for (int i = 0; i < 12; ++i) files.push_back(WritePng("u" + std::to_string(i) + ".png", 256, 256, i));
    { TexturePrefetch unused(files); }
    auto t = Texture::Load(files[3]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 256);
}

// A scene starts its stage's pictures early and lets them go once its stage is loaded: the
// stage's own prefetch inside that lists only what the early one does not hold, and the early
// one may end before a prefetch made after it.
TEST_F(TexturePrefetchTest, PrefetchesNestAndMayEndInAnyOrder) {
    const fs::path a = WritePng("a.png", 30, 20, 1), b = WritePng("b.png", 31, 20, 2), c = WritePng("c.png", 32, 20, 3);
    std::vector<std::uint8_t> plainA = Texture::Load(a)->pixels();
    auto early = std::make_unique<TexturePrefetch>(std::vector<fs::path>{a, b});
    {
        TexturePrefetch stage({a, c});
        EXPECT_EQ(stage.size(), 1u) << "the early prefetch holds a.png";
        auto t = Texture::Load(a);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pixels(), plainA);
        EXPECT_NE(Texture::Load(c), nullptr);
    }
    {
        TexturePrefetch afterTaking({a, b});
        EXPECT_EQ(afterTaking.size(), 1u) << "a.png was taken, b.png is still held";
    }
    auto later = std::make_unique<TexturePrefetch>(std::vector<fs::path>{c});
    early.reset();  // before the one made after it
    {
        TexturePrefetch now({b, c});
        EXPECT_EQ(now.size(), 1u) << "b.png went with the early prefetch, c.png is held by the later one";
        EXPECT_NE(Texture::Load(c), nullptr);
    }
    later.reset();
    TexturePrefetch last({a, b, c});
    EXPECT_EQ(last.size(), 3u) << "nothing is left holding a file";
    for (const fs::path& f : {a, b, c}) EXPECT_NE(Texture::Load(f), nullptr) << f;
}

TEST_F(TexturePrefetchTest, AFileInUseIsKnownUntilItsLastHolderGoes) {
    const fs::path file = WritePng("held.png", 4, 4, 2);
    EXPECT_FALSE(Texture::IsLoaded(file));
    auto t = Texture::Load(file);
    EXPECT_TRUE(Texture::IsLoaded(Dir() / "." / "held.png"));
    t.reset();
    EXPECT_FALSE(Texture::IsLoaded(file));
}

}  // namespace
}  // namespace eng
