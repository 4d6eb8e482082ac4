// The atlas reader: frames found at any depth, attribute defaults, frames outside the texture,
// documents that must be refused, and the one-shot frame player.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "engine/core/base/Log.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/render/image/Texture.h"
#include "game/battle/stage/characters/VoxSpriteConverter.h"

namespace bb::test {
namespace {

// Feeds atlas XML, from fixture files or inline text, to VoxSpriteConverter::Convert with a
// solid-colour texture and compares the sprites that come back by name and rectangle, in order.
// The texture matters for its width and height, which set the bounds that frames are clamped to.
// Where a frame is clamped or skipped, or a document refused, a LogCapture is opened before the
// call, because the log line is part of the expected result. The last two tests go further: one
// loads a PNG and XML pair through LoadAtlas, the other runs the converter as a component whose
// frames advance with world ticks.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(StageFixtures() / "atlas" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The expected rectangles and the "64x32" in the log texts are worked out from these default
// dimensions, so changing them changes the expectations of nearly the whole suite.
std::shared_ptr<eng::Texture> Sheet(int w = 64, int h = 32) { return eng::Texture::Solid(w, h, 0xffffffffu, "sheet"); }

// Carries just the name and rectangle of a sprite; pivot and pixelsPerUnit are outside this
// comparison and need checks of their own.
struct Frame {
    std::string name;
    eng::IntRect rect;
};

std::vector<Frame> Frames(const std::vector<std::shared_ptr<eng::Sprite>>& sprites) {
    std::vector<Frame> out;
    for (const auto& s : sprites) out.push_back({s->name, s->rect});
    return out;
}

void ExpectFrames(const std::vector<std::shared_ptr<eng::Sprite>>& sprites, const std::vector<Frame>& expected) {
    std::vector<Frame> got = Frames(sprites);
    // The fatal check guards the indexing of expected below, but it returns from this helper only.
    // A calling test carries on, so a test that indexes sprites itself needs its own size
    // assertion.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // Failures in this loop all report the same source position, so the trace adds which frame
        // was being compared.
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(got[i].name, expected[i].name);
        EXPECT_EQ(got[i].rect, expected[i].rect);
    }
}

using AtlasReader = StageTest;

TEST_F(AtlasReader, FindsFramesAtAnyDepthInDocumentOrderAndMergesOnePlace) {
    auto sprites = VoxSpriteConverter::Convert(Sheet(), ReadFixture("nested.xml"));
    // c_1 truncates to the same (32, 8) as c_0 and is dropped; its own size is not used.
    ExpectFrames(sprites, {{"a_0", {0, 0, 16, 16}},
                           {"b_0", {16, 0, 16, 16}},
                           {"c_0", {32, 8, 16, 24}},
                           {"d_0", {48, 16, 16, 16}},
                           {"e_0", {0, 16, 8, 8}}});
    // The pivot and scale do not come from the rectangle, so frames of different sizes share them.
    // At 100 pixels per unit a 16-pixel frame is 0.16 units wide.
    for (const auto& s : sprites) {
        EXPECT_EQ(s->pivot, glm::vec2(0.5f, 0.f)) << s->name;
        EXPECT_FLOAT_EQ(s->pixelsPerUnit, 100.f);
    }
}

TEST_F(AtlasReader, MissingAttributesTakeTheirDefaults) {
    auto sprites = VoxSpriteConverter::Convert(Sheet(), ReadFixture("missing.xml"));
    // An absent name reads as an empty string and an absent number as 0. A frame whose width or
    // size ends up 0 stays in the list instead of being dropped.
    ExpectFrames(sprites, {{"", {4, 4, 8, 8}},
                           {"no-width", {20, 2, 0, 8}},
                           {"no-place", {0, 0, 8, 8}},
                           {"no-size", {40, 20, 0, 0}}});
}

TEST_F(AtlasReader, FramesOutsideTheTextureAreClampedOrSkippedWithALogLine) {
    eng::LogCapture log;
    auto sprites = VoxSpriteConverter::Convert(Sheet(), ReadFixture("outside.xml"));
    // Clamping keeps the part of a frame that lies inside the texture. too-wide starts at x 56 and
    // keeps 64 - 56 = 8 pixels; too-low starts at y 24 and keeps 32 - 24 = 8. left-of begins at x
    // 0 with the 4 columns that remain, and beyond has nothing left and is absent.
    ExpectFrames(sprites, {{"inside", {0, 0, 64, 32}},
                           {"too-wide", {56, 1, 8, 8}},
                           {"too-low", {1, 24, 8, 8}},
                           {"left-of", {0, 2, 4, 8}},
                           {"after", {8, 8, 8, 8}}});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "frame too-wide reaches outside the 64x32 texture, clamped"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "frame left-of reaches outside"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "frame beyond lies outside the 64x32 texture, skipped"));
    // inside covers the full 64x32, so a frame that exactly touches the edges must not be logged.
    // The trailing space ties the search to that frame's name.
    EXPECT_FALSE(log.Contains("frame inside "));
}

TEST_F(AtlasReader, RectanglesCountFromTheTopEdge) {
    // A 256-pixel-high texture with a frame at y 0 and height 64: 192 pixels lie below it.
    auto sprites = VoxSpriteConverter::Convert(Sheet(64, 256), ReadFixture("tall.xml"));
    ASSERT_EQ(sprites.size(), 1u);
    // The rectangle keeps the y of the document. A reader that flipped it to count from the bottom
    // would put 256 - 0 - 64 = 192 in rect.y.
    EXPECT_EQ(sprites[0]->rect.y, 0);
    EXPECT_EQ(256 - sprites[0]->rect.y - sprites[0]->rect.height, 192);
}

TEST_F(AtlasReader, PlacesAndSizesPastTheIntRangeStopAtTheTextureEdge) {
    eng::LogCapture log;
    // These values fit a float but lie far beyond int, and converting such a float to int is
    // undefined in C++. The limits therefore have to be applied before the conversion.
    const char* xml = R"(<TextureAtlas>
      <SubTexture name="far" x="1e30" y="0" width="8" height="8"/>
      <SubTexture name="wide" x="0" y="0" width="1e30" height="8"/>
      <SubTexture name="above" x="0" y="-1e30" width="8" height="1e30"/>
      <SubTexture name="tall" x="8" y="4" width="8" height="3.4e38"/>
    </TextureAtlas>)";
    auto sprites = VoxSpriteConverter::Convert(Sheet(), xml);
    // wide keeps the 64 columns from x 0, and tall keeps 32 - 4 = 28 rows. far starts past the
    // right edge, while above runs from -1e30 up to about 0 and so covers no row; both are
    // skipped.
    ExpectFrames(sprites, {{"wide", {0, 0, 64, 8}}, {"tall", {8, 4, 8, 28}}});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "frame far lies outside"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "frame above lies outside"));
}

struct RefusedCase {
    // A file name inside the atlas fixture folder, also the source of the test's name.
    const char* file;
    // A part of the expected error text; Contains searches for it within the log.
    const char* logged;
};

class AtlasRefused : public StageTest, public ::testing::WithParamInterface<RefusedCase> {};

// Refusal covers the whole document: one bad number, such as the comma in "8,5", leaves an empty
// list and not the frames that could still be read.
TEST_P(AtlasRefused, GivesNoFramesAndAnError) {
    eng::LogCapture log;
    auto sprites = VoxSpriteConverter::Convert(Sheet(), ReadFixture(GetParam().file));
    EXPECT_TRUE(sprites.empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, GetParam().logged));
    EXPECT_FALSE(log.Contains("root:"));  // nothing of /etc/passwd reached a frame name
}

INSTANTIATE_TEST_SUITE_P(Documents, AtlasRefused,
                         ::testing::Values(RefusedCase{"doctype-external.xml", "DOCTYPE refused"},
                                           RefusedCase{"doctype-internal.xml", "DOCTYPE refused"},
                                           RefusedCase{"malformed.xml", "malformed atlas XML"},
                                           RefusedCase{"bad-number.xml", "is not a number: \"8,5\""}),
                         [](const auto& tp) {
                             std::string n = tp.param.file;
                             // Test names in gtest may hold letters, digits and underscores only,
                             // so doctype-external.xml becomes doctypeexternalxml. Two files that
                             // differ just in dashes or dots would collide here.
                             std::erase_if(n, [](char c) { return c == '-' || c == '.'; });
                             return n;
                         });

TEST_F(AtlasReader, NoTextureGivesNoFrames) {
    eng::LogCapture log;
    // The same document gives five frames when it has a texture, so the empty result comes from
    // the null texture alone.
    EXPECT_TRUE(VoxSpriteConverter::Convert(nullptr, ReadFixture("nested.xml")).empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no texture"));
}

TEST_F(AtlasReader, LoadsThePngAndXmlPairFromTheContentRoot) {
    SpriteAtlas atlas = VoxSpriteConverter::LoadAtlas("chars/sample-pl");
    ASSERT_TRUE(atlas.texture);
    EXPECT_EQ(atlas.texture->width(), 64);
    EXPECT_EQ(atlas.texture->height(), 32);
    ASSERT_EQ(atlas.sprites.size(), 11u);
    EXPECT_EQ(atlas.Find("hold_0000")->rect, (eng::IntRect{32, 16, 16, 16}));

    // The capture starts after the successful load, so the error found below belongs to the second
    // load.
    eng::LogCapture log;
    // A failed load still returns a SpriteAtlas by value; its null texture is what tells the
    // caller about the failure.
    EXPECT_FALSE(VoxSpriteConverter::LoadAtlas("chars/nobody").texture);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "atlas not found :: chars/nobody"));
}

TEST_F(AtlasReader, PlaysItsFramesOnceAndKeepsTheLast) {
    eng::GameObject* go = eng::GameObject::Create("flash");
    // The object stays inactive until renderer, texture and text are assigned, so the player
    // starts with all three in place.
    go->SetActive(false);
    auto* renderer = go->AddComponent<eng::SpriteRenderer>();
    auto* player = go->AddComponent<VoxSpriteConverter>();
    player->spriteRenderer = renderer;
    player->texture = Sheet();
    player->textAsset = R"(<a><SubTexture name="f0" x="0" y="0" width="8" height="8"/>
                              <SubTexture name="f1" x="8" y="0" width="8" height="8"/>
                              <SubTexture name="f2" x="16" y="0" width="8" height="8"/>
                              <SubTexture name="f3" x="24" y="0" width="8" height="8"/></a>)";
    go->SetActive(true);
    std::vector<std::string> shown;
    // At 60 ticks a second, 40 ticks last about 0.67 s. The four frames need 0.4 s, or 24 ticks,
    // which leaves time for a wrong restart to show.
    for (int frame = 0; frame < 40; ++frame) {
        world.Tick();
        // Only changes are recorded, so a frame held for several ticks appears once, and a looping
        // player would add a second f0 after f3.
        if (renderer->sprite && (shown.empty() || shown.back() != renderer->sprite->name))
            shown.push_back(renderer->sprite->name);
    }
    // Four frames of 0.1 s: all shown within 0.4 s and the fourth stays.
    EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f3"}));
    world.RunFrames(30);
    EXPECT_EQ(renderer->sprite->name, "f3");
    // The player's routine has to finish after the last frame; one that kept waiting on f3 would
    // look right on screen but still be counted here.
    EXPECT_EQ(world.runningRoutineCount(), 0u);
}

}  // namespace
}  // namespace bb::test
