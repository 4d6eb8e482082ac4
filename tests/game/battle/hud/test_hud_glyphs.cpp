// The battle's labels draw from glyphs rendered while the song loads: hits that change the score
// line in play render no glyph for the first time.
#include <gtest/gtest.h>

#include "engine/render/backend/DrawList.h"
#include "engine/ui/layout/Canvas.h"
#include "engine/ui/text/GlyphCache.h"
#include "engine/ui/text/Text.h"
#include "game/battle/HudTestSupport.h"

namespace bb::test {
namespace {

TEST_F(HudBattleTest, ScoreLineChangesInPlayDrawFromGlyphsKeptAtLoad) {
    eng::GlyphCache::Clear();  // what earlier drawing kept is not what this load warmed
    StartSong("battle-basic");
    RunToMusicStart();
    const std::size_t rendered = eng::GlyphCache::stats().glyphsRendered;
    eng::Text* line = Hud().textInfo.get();
    ASSERT_NE(line, nullptr);
    // The HUD drawn every frame as the program's renderer draws it.
    eng::Canvas* canvas = line->rectTransform().canvas();
    ASSERT_NE(canvas, nullptr);
    eng::DrawList list;
    const auto draw = [&] {
        list.Clear();
        canvas->CollectScreenDraws(list);
    };
    draw();
    ASSERT_NE(line->texture(), nullptr) << "the score line is drawn";
    const std::string before = line->text();
    const std::size_t notes = kBasicPlayerNotes.size();
    Play(ExactSteps(kBasicPlayerNotes), false,
         [&] { return SongOver() || battle->passedPlayerNoteCount >= static_cast<int>(notes); }, draw);
    Tick();
    draw();
    ASSERT_GT(battle->score, 0);
    EXPECT_NE(line->text(), before);
    ASSERT_NE(line->texture(), nullptr);
    EXPECT_EQ(eng::GlyphCache::stats().glyphsRendered, rendered);
}

}  // namespace
}  // namespace bb::test
