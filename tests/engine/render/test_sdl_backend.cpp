/*
 * Checks real pixels drawn through SDL, first with commands sent straight to a back end, then with
 * whole scenes, screenshots and a hidden window. A frame goes through BeginFrame, Draw and
 * EndFrame, after which ReadPixels fills an RGBA buffer with the top row first; the probes flip
 * the row to work in bottom-left coordinates. The screen size is shared state that decides the
 * size of the offscreen picture, so tests set it before they draw. PNG loading is tested with
 * files written to a temporary folder.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/backend/SdlRenderBackend.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace eng::test {
namespace {

constexpr int kW = 64, kH = 48;

using Rgba = std::array<int, 4>;

// A pixel of a top-row-first RGBA picture, addressed in screen coordinates (bottom-left origin).
Rgba PixelAt(const std::vector<std::uint8_t>& rgba, int width, int height, int x, int y) {
    // With a height of 48, y = 0 reads row 47, the last in the buffer, and y = 47 reads row 0.
    // Callers must keep x and y inside the picture, since the index is used as computed.
    size_t i = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// Compares channel by channel so that a failure names the channel. A tolerance of 0 demands an
// exact match; probes of computed colours allow 1 or 2 for rounding.
void ExpectColour(const Rgba& got, const Rgba& want, int tolerance, const std::string& where) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[static_cast<size_t>(c)], want[static_cast<size_t>(c)], tolerance) << where << " channel " << c;
}

std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    // Copying bytes instead of shifting puts r first in memory on either byte order, as in an RGBA
    // pixel array.
    std::uint8_t bytes[4] = {r, g, b, a};
    std::uint32_t out;
    std::memcpy(&out, bytes, 4);
    return out;
}

// R G on the top row, B W below.
std::shared_ptr<Texture> FourTexels() {
    std::vector<std::uint8_t> px = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    auto t = Texture::FromPixels(2, 2, px, "four");
    // Without smoothing a magnified texel keeps its plain colour up to its edge, so the probes can
    // ask for exact values.
    t->smooth = false;
    return t;
}

// Owns a folder for the running test and removes it with its contents at the end of the scope. The
// process id and the test name keep parallel runs and different tests apart.
class TempDir {
public:
    TempDir() {
        // current_test_info() is null when no test is running, so a TempDir may be created only
        // while one is.
        path_ = std::filesystem::temp_directory_path() /
                ("bb-render-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the back end is made, because a test below expects a 64x48 output before any
        // frame has begun.
        Screen::SetSize(kW, kH);
        backend = SdlRenderBackend::Offscreen();
        ASSERT_NE(backend, nullptr);
    }
    void TearDown() override {
        backend.reset();
        // The size outlives the test, so it is put back for whichever test runs next.
        Screen::SetSize(1280, 720);
    }
    // Refills the buffer and size that At reads. Call it after each frame, or At keeps probing the
    // older picture.
    bool Read() { return backend->ReadPixels(pixels, width, height); }
    Rgba At(int x, int y) const { return PixelAt(pixels, width, height, x, y); }

    std::unique_ptr<SdlRenderBackend> backend;
    std::vector<std::uint8_t> pixels;
    int width = 0, height = 0;
};

TEST_F(SdlBackendTest, OffscreenNeedsNoWindowAndIsSoftware) {
    EXPECT_TRUE(backend->offscreen());
    EXPECT_TRUE(backend->software());
    EXPECT_EQ(backend->OutputSize(), glm::ivec2(kW, kH));
    EXPECT_FALSE(Read()) << "no frame drawn yet";
}

TEST_F(SdlBackendTest, ColouredQuadsBlendOverTheClearColour) {
    DrawList list;
    list.AddRect({8, 8, 16, 16}, Colors::Red);
    // Red covers 8 to 23 and blue 16 to 31 on both axes. They overlap from 16 to 23, so (20, 20)
    // sees both, (12, 12) red alone and (28, 28) blue alone.
    list.AddRect({16, 16, 16, 16}, {0, 0, 1, 0.5f});
    backend->BeginFrame({0.2f, 0.2f, 0.2f, 1});
    for (const auto& c : list.commands()) backend->Draw(c);
    backend->EndFrame();
    ASSERT_TRUE(Read());
    ASSERT_EQ(width, kW);
    ASSERT_EQ(height, kH);

    struct Probe {
        int x, y;
        Rgba colour;
        const char* what;
    };
    // Half blue over red leaves about 128 of each. Over the grey of 0.2 * 255 = 51 it gives 25.5
    // in red and green and (51 + 255) / 2 = 153 in blue; the tolerance takes up the rounding.
    const Probe probes[] = {
        {12, 12, {255, 0, 0, 255}, "red alone"},
        {20, 20, {128, 0, 128, 255}, "half blue over red"},
        {28, 28, {26, 26, 153, 255}, "half blue over the clear colour"},
        {12, 28, {51, 51, 51, 255}, "above the red, left of the blue"},
        {60, 44, {51, 51, 51, 255}, "top-right corner"},
        {1, 1, {51, 51, 51, 255}, "bottom-left corner"},
    };
    for (const Probe& p : probes) ExpectColour(At(p.x, p.y), p.colour, 2, p.what);
}

TEST_F(SdlBackendTest, ClipRectKeepsTheDrawingInside) {
    DrawList list;
    // The clip holds x from 10 to 29 and y from 10 to 19. Origin plus size is the first pixel
    // outside, which the probes at 29 and 30 and at 19 and 20 pin down.
    list.AddRect({0, 0, kW, kH}, Colors::White).clip = ClipRect{10, 10, 20, 10};
    backend->BeginFrame(Colors::Black);
    backend->Draw(list.commands()[0]);
    // An empty clip draws nothing at all.
    DrawList empty;
    // A width of zero must not be taken for "no clip", which would paint the whole screen red over
    // the white.
    empty.AddRect({0, 0, kW, kH}, Colors::Red).clip = ClipRect{5, 5, 0, 10};
    backend->Draw(empty.commands()[0]);
    backend->EndFrame();
    ASSERT_TRUE(Read());
    ExpectColour(At(15, 15), {255, 255, 255, 255}, 0, "inside");
    ExpectColour(At(10, 10), {255, 255, 255, 255}, 0, "first pixel inside");
    ExpectColour(At(29, 19), {255, 255, 255, 255}, 0, "last pixel inside");
    ExpectColour(At(30, 15), {0, 0, 0, 255}, 0, "right of it");
    ExpectColour(At(15, 20), {0, 0, 0, 255}, 0, "above it");
    ExpectColour(At(9, 15), {0, 0, 0, 255}, 0, "left of it");
    ExpectColour(At(15, 9), {0, 0, 0, 255}, 0, "below it");
    ExpectColour(At(5, 5), {0, 0, 0, 255}, 0, "the empty clip drew nothing");
}

TEST_F(SdlBackendTest, TexturesAreUploadedAgainWhenTheirPixelsChange) {
    auto tex = Texture::Solid(2, 2, Pack(255, 0, 0), "changing");
    DrawList list;
    const glm::vec2 corners[4] = {{0, 0}, {kW, 0}, {kW, kH}, {0, kH}};
    // The same recorded command is drawn in every frame, so a change of colour can come from the
    // texture alone.
    list.AddQuad(tex, corners, {0, 0}, {1, 1}, Colors::White);
    auto frame = [&] {
        backend->BeginFrame(Colors::Black);
        backend->Draw(list.commands()[0]);
        backend->EndFrame();
        return Read();
    };
    ASSERT_TRUE(frame());
    ExpectColour(At(30, 20), {255, 0, 0, 255}, 0, "first upload");
    std::vector<std::uint8_t> green(2 * 2 * 4);
    // Sets green and alpha in each 4-byte pixel; red and blue keep the zeros the vector was filled
    // with.
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    ASSERT_TRUE(tex->SetPixels(2, 2, green));
    ASSERT_TRUE(frame());
    ExpectColour(At(30, 20), {0, 255, 0, 255}, 0, "after SetPixels");
    std::vector<std::uint8_t> blue(4 * 4 * 4);
    for (size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
    // An SDL texture has a fixed size, so going from 2x2 to 4x4 takes a new one, not just new
    // pixels in the old.
    ASSERT_TRUE(tex->SetPixels(4, 4, blue));
    ASSERT_TRUE(frame());
    ExpectColour(At(30, 20), {0, 0, 255, 255}, 0, "after a resize");

    // Another back end takes the texture over, and the first one takes it back.
    auto second = SdlRenderBackend::Offscreen();
    ASSERT_NE(second, nullptr);
    second->BeginFrame(Colors::Black);
    second->Draw(list.commands()[0]);
    second->EndFrame();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(second->ReadPixels(px, w, h));
    ExpectColour(PixelAt(px, w, h, 30, 20), {0, 0, 255, 255}, 0, "second back end");
    // The first back end must see that this upload isn't its own and make another before it draws.
    second.reset();  // its upload is still cached in the texture
    ASSERT_TRUE(frame());
    ExpectColour(At(30, 20), {0, 0, 255, 255}, 0, "back on the first");
}

TEST_F(SdlBackendTest, TextureOutlivingItsBackendIsSafe) {
    auto tex = Texture::Solid(2, 2, Pack(9, 9, 9), "survivor");
    DrawList list;
    const glm::vec2 corners[4] = {{0, 0}, {8, 0}, {8, 8}, {0, 8}};
    list.AddQuad(tex, corners, {0, 0}, {1, 1}, Colors::White);
    backend->BeginFrame(Colors::Black);
    backend->Draw(list.commands()[0]);
    backend->EndFrame();
    // The renderer goes first while the texture still holds its upload; that data must stay in
    // place until the texture itself is freed.
    backend.reset();
    EXPECT_NE(tex->backendData, nullptr);
    // The recorded command shares ownership of the texture, so it has to go for the reset below to
    // drop the last reference.
    list.Clear();
    tex.reset();  // frees the stale upload without touching the gone renderer
}

TEST_F(SdlBackendTest, OffscreenFollowsTheScreenSize) {
    // The back end was made at 64x48. It must take up the new size with its next frame, without
    // being made again; the probe at (31, 15) is the far corner of the new picture.
    Screen::SetSize(32, 16);
    backend->BeginFrame(Colors::Green);
    backend->EndFrame();
    ASSERT_TRUE(Read());
    EXPECT_EQ(width, 32);
    EXPECT_EQ(height, 16);
    ExpectColour(At(31, 15), {0, 255, 0, 255}, 0, "cleared at the new size");
}

// The reference picture: a camera, a textured sprite and a tinted half-transparent one.
class SdlSceneTest : public RenderFixture {
protected:
    void SetUp() override {
        SetUpScreen(kW, kH);
        // orthographicSize is half the visible height, so 24 units up and down fill the 48 rows.
        camera->orthographicSize = kH / 2.f;  // one pixel per unit
        camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};
        auto offscreen = SdlRenderBackend::Offscreen();
        ASSERT_NE(offscreen, nullptr);
        // Taken before ownership moves to the render system. After another SetBackend this pointer
        // no longer names the back end in use.
        sdl = offscreen.get();
        render().SetBackend(std::move(offscreen));

        GameObject* go = GameObject::Create("four");
        go->transform().setLocalScale({16, 16, 1});  // 2 texels of 1 unit each: 32 pixels
        go->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(FourTexels(), {0, 0, 2, 2}, {0.5f, 0.5f}, 1.f);

        GameObject* tint = GameObject::Create("tint");
        // The world origin is at pixel (32, 24), so this is pixel (6, 6). The square of 8 units
        // then covers pixels 2 to 9 on both axes.
        tint->transform().setPosition({-26, -18, 0});
        auto* r = tint->AddComponent<SpriteRenderer>();
        r->sprite = SolidSprite(8, 8, 1.f);
        // Yellow at half alpha over the grey of 51 gives (255 + 51) / 2 = 153 in red and green and
        // 25.5 in blue.
        r->color = {1, 1, 0, 0.5f};
    }
    SdlRenderBackend* sdl = nullptr;
};

TEST_F(SdlSceneTest, TexturedSpriteShowsItsTexelsTheRightWayUp) {
    world.Tick();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(sdl->ReadPixels(px, w, h));
    // The sprite spans pixels 16..48 across and 8..40 up; row 0 of the texture is its top.
    ExpectColour(PixelAt(px, w, h, 24, 32), {255, 0, 0, 255}, 0, "top-left texel");
    // Each texel covers 16x16 pixels and the probes sit at their centres: the right column starts
    // at 32, so its centre is 40.
    ExpectColour(PixelAt(px, w, h, 40, 32), {0, 255, 0, 255}, 0, "top-right texel");
    ExpectColour(PixelAt(px, w, h, 24, 16), {0, 0, 255, 255}, 0, "bottom-left texel");
    ExpectColour(PixelAt(px, w, h, 40, 16), {255, 255, 255, 255}, 0, "bottom-right texel");
    ExpectColour(PixelAt(px, w, h, 8, 44), {51, 51, 51, 255}, 1, "background");
    // The 8x8 tint centred at pixel (6, 6): half yellow over the background.
    ExpectColour(PixelAt(px, w, h, 6, 6), {153, 153, 26, 255}, 2, "half-transparent tint");
    // Pixel 11 lies past the tint's last column, 9, and before the big sprite, which starts at 16.
    ExpectColour(PixelAt(px, w, h, 11, 6), {51, 51, 51, 255}, 1, "right of the tint");
}

struct TexelCase {
    const char* name;
    // Must be a whole number, since the test casts it to int to count pixels. The sprite grows
    // from the screen centre into a quarter of 32x24 pixels, so 8x4 texels fit up to a scale of 4.
    float scale;
    bool flipX, flipY;
};

class TexelExactTest : public SdlSceneTest, public ::testing::WithParamInterface<TexelCase> {};

// Upright sprites are copied texel for texel: every texel of an 8x4 picture shows, at 1:1 and
// magnified, flipped or not.
TEST_P(TexelExactTest, EveryTexelLandsOnItsPixels) {
    const TexelCase& c = GetParam();
    std::vector<std::uint8_t> px;
    // Red encodes the column and green the row, so all 32 texels differ and a skipped, doubled or
    // swapped one shows. The largest values, 7 * 30 = 210 and 3 * 60 = 180, still fit a byte.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            px.insert(px.end(), {static_cast<std::uint8_t>(x * 30), static_cast<std::uint8_t>(y * 60), 7, 255});
    auto tex = Texture::FromPixels(8, 4, px, "ramp");
    tex->smooth = false;
    // Hides the sprites from SetUp; the four-texel one covers the centre, where this picture is
    // drawn.
    for (auto* r : world.FindObjectsOfType<SpriteRenderer>()) r->gameObject()->SetActive(false);
    GameObject* go = GameObject::Create("ramp");
    go->transform().setLocalScale({c.scale, c.scale, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Sprite::Create(tex, {0, 0, 8, 4}, {0, 0}, 1.f);  // bottom-left at the screen centre
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    world.Tick();
    std::vector<std::uint8_t> out;
    int w = 0, h = 0;
    ASSERT_TRUE(sdl->ReadPixels(out, w, h));
    const int s = static_cast<int>(c.scale);
    for (int ty = 0; ty < 4; ++ty) {
        for (int tx = 0; tx < 8; ++tx) {
            // Texel (tx, ty), row 0 at the top, covers s x s pixels; flips mirror about the pivot.
            for (int dy = 0; dy < s; ++dy) {
                for (int dx = 0; dx < s; ++dx) {
                    // Texture rows run down and screen rows up, so row 0 gets the highest sy: 9 to
                    // 11 at a scale of 3.
                    int sx = tx * s + dx, sy = (3 - ty) * s + dy;  // from the sprite's bottom-left
                    // Column 0 lands on pixel 32, or on 31 when flipped, as pixels mirror about
                    // the edge between the two. At a scale of 2, texel 7 starts at sx = 14, which
                    // is pixel 46 or, flipped, 17.
                    int x = c.flipX ? kW / 2 - 1 - sx : kW / 2 + sx;
                    int y = c.flipY ? kH / 2 - 1 - sy : kH / 2 + sy;
                    ASSERT_EQ(PixelAt(out, w, h, x, y), (Rgba{tx * 30, ty * 60, 7, 255}))
                        << "texel " << tx << "," << ty << " pixel " << x << "," << y;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TexelExactTest,
                         ::testing::Values(TexelCase{"one_to_one", 1, false, false},
                                           TexelCase{"magnified", 3, false, false},
                                           TexelCase{"flipped_x", 2, true, false},
                                           TexelCase{"flipped_both", 1, true, true}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// Rotated sprites go through SDL's triangles, whose integer maths overflows on big textured
// triangles; they are cut to the screen and split first.
TEST_F(SdlSceneTest, BigRotatedTexturedSpriteStaysInsideItsTexture) {
    // SetUp chose 64x48. A half height of 360 on 720 rows brings back one pixel per unit.
    Screen::SetSize(1280, 720);
    camera->orthographicSize = 360;
    auto tex = Texture::Solid(2048, 2048, Pack(10, 200, 30), "huge");
    for (auto* r : world.FindObjectsOfType<SpriteRenderer>()) r->gameObject()->SetActive(false);
    GameObject* go = GameObject::Create("huge");
    // Even turned, the square covers the whole screen: its sides are 1024 from the centre, while
    // the screen's corners are about 734 away.
    go->transform().setEulerAngles({0, 0, 30});
    go->AddComponent<SpriteRenderer>()->sprite = Sprite::Create(tex, {0, 0, 2048, 2048}, {0.5f, 0.5f}, 1.f);
    world.Tick();
    std::vector<std::uint8_t> out;
    int w = 0, h = 0;
    ASSERT_TRUE(sdl->ReadPixels(out, w, h));
    ASSERT_EQ(w, 1280);
    // The texture has a single colour, so a probe that differs means a gap or a sample from
    // outside the texture.
    for (glm::ivec2 p : {glm::ivec2{640, 360}, glm::ivec2{5, 5}, glm::ivec2{1275, 715}, glm::ivec2{100, 600}})
        ExpectColour(PixelAt(out, w, h, p.x, p.y), {10, 200, 30, 255}, 0, "covered");
}

TEST_F(SdlSceneTest, SamePictureEveryTime) {
    world.Tick();
    std::vector<std::uint8_t> first, second;
    int w = 0, h = 0;
    // Read before the back end is replaced, because the first picture goes with it.
    ASSERT_TRUE(sdl->ReadPixels(first, w, h));
    // A brand-new back end draws the same bytes.
    render().SetBackend(SdlRenderBackend::Offscreen());
    // A new back end has no picture until it has drawn a frame, so the scene must tick again.
    world.Tick();
    ASSERT_TRUE(render().backend()->ReadPixels(second, w, h));
    EXPECT_EQ(first, second);
}

TEST_F(SdlSceneTest, ScreenshotReadsBackWithTheSamePixels) {
    world.Tick();
    TempDir dir;
    const auto file = dir.path() / "shot.png";
    ASSERT_TRUE(render().SaveScreenshot(file));
    // The temporary name must be gone once the screenshot has succeeded, leaving the finished file
    // alone in the folder.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png.tmp"));

    std::vector<std::uint8_t> expected;
    int w = 0, h = 0;
    ASSERT_TRUE(sdl->ReadPixels(expected, w, h));
    // PNG is lossless, so saving and loading must give back the same bytes, with no flipped rows,
    // swapped channels or altered alpha.
    auto loaded = Texture::Load(file);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), w);
    EXPECT_EQ(loaded->height(), h);
    EXPECT_EQ(loaded->pixels(), expected);
}

TEST_F(SdlSceneTest, ScreenshotIntoAMissingFolderFailsCleanly) {
    world.Tick();
    TempDir dir;
    // Neither folder exists, and saving is expected to report that, not to create them.
    const auto file = dir.path() / "no" / "such" / "shot.png";
    // Has to exist before the call whose log messages it checks.
    LogCapture cap;
    EXPECT_FALSE(render().SaveScreenshot(file));
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "screenshot"));
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Uses the plain fixture, whose null back end records commands but paints nothing. The refusal
// must also leave no file behind.
TEST_F(RenderFixture, ScreenshotWithoutPixelsIsRefused) {
    world.Tick();
    TempDir dir;
    LogCapture cap;
    EXPECT_FALSE(render().SaveScreenshot(dir.path() / "null.png")) << "the null back end has no pixels";
    EXPECT_TRUE(cap.Contains("no picture"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "null.png"));
}

TEST(TextureLoad, BrokenOrMissingPngGivesNull) {
    TempDir dir;
    // A real PNG, then the same cut short, then bytes that are no picture at all.
    std::vector<std::uint8_t> px(4 * 4 * 4, 200);
    // The pitch of 16 is 4 pixels of 4 bytes. The surface borrows px without copying it, so px
    // must outlive the surface.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 4, 4, 32, 16, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const auto good = dir.path() / "good.png";
    ASSERT_EQ(IMG_SavePNG(s, good.string().c_str()), 0);
    SDL_FreeSurface(s);
    // Shows that the intact file loads, so the failures below come from the damage and not from
    // the way it was written.
    ASSERT_NE(Texture::Load(good), nullptr);

    const auto size = std::filesystem::file_size(good);
    std::filesystem::copy_file(good, dir.path() / "cut.png");
    // With half its bytes gone the picture must be refused, not returned partly filled.
    std::filesystem::resize_file(dir.path() / "cut.png", size / 2);
    { std::ofstream(dir.path() / "junk.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really"; }
    { std::ofstream(dir.path() / "empty.png", std::ios::binary); }

    for (const char* name : {"cut.png", "junk.png", "empty.png", "missing.png"}) {
        // One capture per file, so an error logged for one name can't satisfy the check for the
        // next.
        LogCapture cap;
        EXPECT_EQ(Texture::Load(dir.path() / name), nullptr) << name;
        EXPECT_TRUE(cap.Contains(LogLevel::Error, name)) << name;
    }
}

// The PNG checksum of a chunk's type and data.
std::uint32_t PngCrc(const std::uint8_t* bytes, std::size_t n) {
    // The start value, the lowest-bit-first order and the final inversion must all match the PNG
    // standard. Otherwise a decoder that verifies checksums could refuse the patched header for
    // the wrong reason.
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= bytes[i];
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return ~c;
}

// Writes four bytes with the highest first, as PNG stores its integers: 8193, or 0x2001, becomes
// 00 00 20 01. The buffer must already reach past at + 3.
void PutBigEndian(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int k = 0; k < 4; ++k) b[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v >> (24 - 8 * k));
}

TEST(TextureLoad, ImageOverTheSideLimitIsRefusedFromItsHeader) {
    TempDir dir;
    std::vector<std::uint8_t> px(4 * 4 * 4, 90);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), 4, 4, 32, 16, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    const auto small = dir.path() / "small.png";
    ASSERT_EQ(IMG_SavePNG(s, small.string().c_str()), 0);
    SDL_FreeSurface(s);
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(small));
    std::ifstream(small, std::ios::binary).read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // 33 bytes are the 8-byte signature and the whole IHDR chunk: 4 of length, 4 of type, 13 of
    // data and 4 of checksum. The patches below write as far as byte 32.
    ASSERT_GE(bytes.size(), 33u);

    // The same few bytes of pixels under a header that claims another size, with a valid checksum.
    struct Case {
        std::uint32_t w, h;
        bool refused;
    };
    // 8192 must pass the size check and 8193 must not, tried on width and height separately. The
    // 8192x4 file has far too little pixel data, so the test doesn't ask that it load, just that
    // no size error is logged.
    for (const Case c : {Case{65535, 65535, true}, Case{8193, 4, true}, Case{4, 8193, true}, Case{8192, 4, false}}) {
        const std::string label = std::to_string(c.w) + "x" + std::to_string(c.h);
        std::vector<std::uint8_t> claimed = bytes;
        // Width and height sit at bytes 16 and 20. The checksum covers the 17 bytes of type and
        // data from byte 12 and is stored right behind them, at 29, so it must be computed after
        // both sizes are written.
        PutBigEndian(claimed, 16, c.w);
        PutBigEndian(claimed, 20, c.h);
        PutBigEndian(claimed, 29, PngCrc(claimed.data() + 12, 17));
        const auto file = dir.path() / (label + ".png");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(claimed.data()),
                                                    static_cast<std::streamsize>(claimed.size()));
        LogCapture cap;
        auto t = Texture::Load(file);
        EXPECT_EQ(cap.Contains(LogLevel::Error, "image too large"), c.refused) << label;
        if (c.refused) {
            EXPECT_EQ(t, nullptr) << label;
        }
    }
}

TEST(SdlWindowBackend, DrawsIntoAWindowAndKeepsFramesWhenAsked) {
    // Software all the way: a GL driver loaded for the headless video driver (for a renderer or
    // for the window's framebuffer) leaks as it unloads, which the leak checker blames on this test.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver: " << SDL_GetError();
    Screen::SetSize(kW, kH);
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
    if (!window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window: " << SDL_GetError();
    }
    {
        // The inner scope ends the back end's life before SDL_DestroyWindow, so its renderer is
        // released while the window still exists.
        auto backend = SdlRenderBackend::ForWindow(window);
        ASSERT_NE(backend, nullptr);
        EXPECT_FALSE(backend->offscreen());
        EXPECT_TRUE(backend->software());
        EXPECT_EQ(backend->OutputSize(), glm::ivec2(kW, kH));
        DrawList list;
        list.AddRect({0, 0, 10, 10}, Colors::Red);
        auto frame = [&] {
            backend->BeginFrame(Colors::Blue);
            backend->Draw(list.commands()[0]);
            backend->EndFrame();
        };
        frame();
        std::vector<std::uint8_t> px;
        int w = 0, h = 0;
        EXPECT_FALSE(backend->ReadPixels(px, w, h)) << "a shown window frame is not kept unless asked";
        // The frame already shown was not kept, so another has to be drawn before there is
        // anything to read.
        backend->SetKeepFrames(true);
        frame();
        ASSERT_TRUE(backend->ReadPixels(px, w, h));
        ExpectColour(PixelAt(px, w, h, 5, 5), {255, 0, 0, 255}, 0, "rect");
        ExpectColour(PixelAt(px, w, h, 40, 40), {0, 0, 255, 255}, 0, "clear");
    }
    SDL_DestroyWindow(window);
    // SDL counts the starts of a subsystem, so this takes back just the start made above.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // Hints hold for the whole process; a null value takes back what was set for this test.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, nullptr);
    Screen::SetSize(1280, 720);
}

TEST(SdlWindowBackend, NoWindowGivesNull) {
    LogCapture cap;
    EXPECT_EQ(SdlRenderBackend::ForWindow(nullptr), nullptr);
    EXPECT_TRUE(cap.Contains(LogLevel::Error, "no window"));
}

}  // namespace
}  // namespace eng::test
