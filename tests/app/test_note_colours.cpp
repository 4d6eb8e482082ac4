// The opponent's notes on the shared highway, through the program's battle scene on the built
// content: in the note skin's opponent colour when the skin has one, else in the opponent
// singer's bar colour; the player's own notes keep their lane colours.
#include <gtest/gtest.h>

#include <string>

#include "ProgramRun.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/highway/BoxBase.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/setup/MapDataLoader.h"

namespace bb::test {
namespace {

struct SkinCase {
    const char* name;
    const char* skin;        // the stored choice; empty: the default skin
    const char* skinColour;  // the skin's opponent colour; null: the singer's bar colour
};

class NoteColours : public ProgramRun, public ::testing::WithParamInterface<SkinCase> {};

TEST_P(NoteColours, OpponentNotesWearTheOpponentsColour) {
    const SkinCase& c = GetParam();
    if (*c.skin) eng::Prefs::SetString(MapDataLoader::kNoteKey, c.skin);
    ASSERT_TRUE(StartSong(GameMode::StoryMode, "banh-xeo-boogie"));
    GameController& battle = *GameController::THIS;
    ASSERT_TRUE(battle.mapData && battle.mapData->opPlayer);
    const eng::Color expected =
        c.skinColour ? *eng::ParseHtmlColor(c.skinColour) : battle.mapData->opPlayer->healthBarColor;
    ASSERT_NE(expected, eng::Colors::White) << "the case cannot tell a tint from none";
    int opponents = 0, players = 0;
    ASSERT_TRUE(TickUntil(
        [&] {
            battle.ForEachNoteObjectInUse([&](eng::GameObject* object) {
                const BoxBase* note = object->GetComponent<BoxBase>();
                if (!note || !note->icon || !note->isShowNote) return;
                if (note->isOpponent) {
                    EXPECT_EQ(note->icon->color, expected) << "opponent note on lane " << note->lane;
                    if (note->line) {
                        EXPECT_EQ(note->line->color, expected);
                    }
                    ++opponents;
                } else {
                    EXPECT_EQ(note->icon->color, eng::Colors::White) << "player note on lane " << note->lane;
                    ++players;
                }
            });
            return opponents > 0 && players > 0;
        },
        60 * 60));
    Tick(20);
    Shot(std::string("opponent-notes-") + c.name);
}

INSTANTIATE_TEST_SUITE_P(Skins, NoteColours,
                         ::testing::Values(SkinCase{"DefaultSkinTakesTheSingersColour", "", nullptr},
                                           SkinCase{"SkinWithItsOwnOpponentColour", "bubble-note", "#b48cff"}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
