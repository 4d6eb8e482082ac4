// The judgement art drawn at run time: texts rendered to textures with the interface font.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/ui/text/Font.h"
#include "game/battle/hud/labels/JudgementSprites.h"

namespace bb::test {
namespace {

// The default font folder back after each test.
class JudgementArtTest : public ::testing::Test {
protected:
    // The folder is shared by the whole process. TearDown also runs after a failed ASSERT, so a
    // test that stops with a missing folder set cannot leave the next one without fonts.
    void TearDown() override { eng::FontLibrary::SetFolder(eng::FontLibrary::kDefaultFolder); }

    // Counts the fully opaque pixels whose red, green and blue each lie within the tolerance of
    // the wanted colour. Smoothed glyph edges with alpha below 255 are left out.
    static int OpaquePixels(const eng::Texture& t, std::uint32_t rgb, int tolerance) {
        int n = 0;
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const std::uint32_t p = t.PixelAt(x, y);  // r, g, b, a in memory order
                const int r = static_cast<int>(p & 0xff), g = static_cast<int>((p >> 8) & 0xff);
                const int b = static_cast<int>((p >> 16) & 0xff), a = static_cast<int>(p >> 24);
                // The wanted colour is written 0xRRGGBB, with red in the high byte, the reverse of
                // the pixel's order: 0xff8000 gives 255, 128 and 0.
                const int wr = static_cast<int>((rgb >> 16) & 0xff), wg = static_cast<int>((rgb >> 8) & 0xff);
                const int wb = static_cast<int>(rgb & 0xff);
                if (a == 255 && std::abs(r - wr) <= tolerance && std::abs(g - wg) <= tolerance &&
                    std::abs(b - wb) <= tolerance)
                    ++n;
            }
        return n;
    }
};

TEST_F(JudgementArtTest, TextsRenderToTexturesSizedByTheirTextAndOutline) {
    if (!eng::FontLibrary::Get(true, 40)) GTEST_SKIP() << "no interface font on this machine";
    const auto shortWord = eng::FontLibrary::RenderToTexture("OK", true, 40);
    const auto longWord = eng::FontLibrary::RenderToTexture("PERFECT", true, 40);
    const auto outlined = eng::FontLibrary::RenderToTexture("OK", true, 40, eng::Colors::White, 4);
    ASSERT_TRUE(shortWord && longWord && outlined);
    EXPECT_GT(longWord->width(), shortWord->width());
    // An outline of 4 adds 4 pixels on each side, so width and height both grow by 8.
    EXPECT_EQ(outlined->width(), shortWord->width() + 8) << "the outline on both sides";
    EXPECT_EQ(outlined->height(), shortWord->height() + 8);
    EXPECT_EQ(OpaquePixels(*shortWord, 0x000000, 0), 0) << "no outline asked for";
    EXPECT_GT(OpaquePixels(*outlined, 0x000000, 10), 50) << "a dark rim around the glyphs";
    EXPECT_GT(OpaquePixels(*outlined, 0xffffff, 10), 50) << "white glyphs on top";
    // An empty text gives no texture at all, so a caller has to expect null.
    EXPECT_EQ(eng::FontLibrary::RenderToTexture("", true, 40), nullptr);
}

TEST_F(JudgementArtTest, RatingWordsAndDigitsAreMadeOnceAndAgainForANewFont) {
    if (!eng::FontLibrary::Get(true, 40)) GTEST_SKIP() << "no interface font on this machine";
    JudgementSprites& art = JudgementSprites::Get();
    const TouchState ratings[] = {TouchState::PERFECT, TouchState::GOOD, TouchState::COOL, TouchState::BAD};
    for (TouchState s : ratings) {
        // Fatal, because the lines below read through the pointer.
        ASSERT_NE(art.Word(s), nullptr) << ToString(s);
        EXPECT_EQ(art.Word(s)->name, JudgementSprites::WordText(s));
        // The word is drawn in its rating's colour.
        const eng::Color c = JudgementSprites::WordColor(s);
        // Each channel from 0 to 1 is rounded to a byte by adding a half before the cast: 0.5
        // gives 127.5 + 0.5 = 128. The tolerance of 2 in the count below leaves room for rounding
        // in the drawing.
        const auto rgb = static_cast<std::uint32_t>(c.r * 255.f + 0.5f) << 16 |
                         static_cast<std::uint32_t>(c.g * 255.f + 0.5f) << 8 | static_cast<std::uint32_t>(c.b * 255.f + 0.5f);
        EXPECT_GT(OpaquePixels(*art.Word(s)->texture, rgb, 2), 100) << ToString(s);
    }
    for (int d = 0; d < 10; ++d) ASSERT_NE(art.digits()[static_cast<std::size_t>(d)], nullptr) << d;
    // Addresses are compared, not pictures: a glyph drawn afresh could look the same and still be
    // another object.
    EXPECT_EQ(&JudgementSprites::Get().Glyph('m'), &art.Glyph('m')) << "glyphs are kept";
    EXPECT_EQ(JudgementSprites::Get().Word(TouchState::GOOD), art.Word(TouchState::GOOD)) << "made once";

    // No font: logged once, the art is empty and the texts draw nothing; the font back: art again.
    eng::LogCapture log;
    eng::FontLibrary::SetFolder("/nonexistent-font-folder");
    // The set handed out depends on the font folder of the moment, so Get is called again after
    // each change of folder.
    JudgementSprites& none = JudgementSprites::Get();
    EXPECT_EQ(none.Word(TouchState::PERFECT), nullptr);
    EXPECT_EQ(none.Glyph('1'), nullptr);
    EXPECT_TRUE(log.Contains("could not be opened"));
    eng::FontLibrary::SetFolder(eng::FontLibrary::kDefaultFolder);
    EXPECT_NE(JudgementSprites::Get().Word(TouchState::PERFECT), nullptr);
}

// Drawn ahead on a worker (with fonts of its own) the art is the art drawn in place, pixel for
// pixel; a set drawn ahead for a font folder left meanwhile is not the one handed out.
TEST_F(JudgementArtTest, ArtDrawnAheadOnAWorkerIsTheArtDrawnInPlace) {
    if (!eng::FontLibrary::Get(true, 40)) GTEST_SKIP() << "no interface font on this machine";
    // Collects the pixels in a fixed order, words, digits, then battle glyphs, so that the same
    // index means the same sprite in both runs. The bytes are copied, which keeps the first run
    // comparable after the folder has changed.
    auto pictures = [](JudgementSprites& art) {
        std::vector<const eng::Sprite*> sprites;
        for (TouchState s : {TouchState::PERFECT, TouchState::GOOD, TouchState::COOL, TouchState::BAD})
            sprites.push_back(art.Word(s).get());
        for (const auto& digit : art.digits()) sprites.push_back(digit.get());
        for (char c : JudgementSprites::kBattleGlyphs) sprites.push_back(art.Glyph(c).get());
        std::vector<std::vector<std::uint8_t>> pixels;
        for (const eng::Sprite* sprite : sprites) {
            EXPECT_NE(sprite, nullptr);
            // A missing sprite leaves an empty entry, so those after it keep their index.
            pixels.push_back(sprite ? sprite->texture->pixels() : std::vector<std::uint8_t>{});
        }
        return pixels;
    };
    const std::filesystem::path fonts = eng::FontLibrary::kDefaultFolder;
    // The added "." names the same fonts by another path, which counts as another folder; art
    // already made for the default folder cannot stand in for the worker's.
    eng::FontLibrary::SetFolder(fonts / ".");  // nothing drawn for these fonts yet
    JudgementSprites::DrawAhead(JudgementSprites::kBattleGlyphs);
    JudgementSprites::DrawAhead(JudgementSprites::kBattleGlyphs);  // already on its way
    // Get is called with no wait in the test, and must still hand out the complete set.
    const auto ahead = pictures(JudgementSprites::Get());
    eng::FontLibrary::SetFolder(fonts);
    const auto inPlace = pictures(JudgementSprites::Get());
    ASSERT_EQ(ahead.size(), inPlace.size());
    // Comparing inside EXPECT_TRUE reports the sprite's index and not a dump of its pixels.
    for (std::size_t i = 0; i < ahead.size(); ++i) EXPECT_TRUE(ahead[i] == inPlace[i]) << "sprite " << i;

    eng::FontLibrary::SetFolder(fonts / ".");
    JudgementSprites::DrawAhead(JudgementSprites::kBattleGlyphs);
    eng::LogCapture log;
    // The folder changes right after the request, so the worker's set belongs to a folder no
    // longer in use; handing it out would give a word where null is expected.
    eng::FontLibrary::SetFolder("/nonexistent-font-folder");
    EXPECT_EQ(JudgementSprites::Get().Word(TouchState::PERFECT), nullptr);
    eng::FontLibrary::SetFolder(fonts);
    JudgementSprites::DrawAhead(JudgementSprites::kBattleGlyphs);  // the fonts back: drawn ahead again
    // Neither the failed folder nor the set left behind may block a new request once the fonts can
    // be read again.
    EXPECT_NE(JudgementSprites::Get().Word(TouchState::PERFECT), nullptr);
}

}  // namespace
}  // namespace bb::test
