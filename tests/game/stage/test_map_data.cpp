// Stages: the stage file made into objects, singers by note tag, side swaps, character changes
// from scripts, the balance defaults, and the note remapping table.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "StageFixture.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/content/NoteMappingData.h"
#include "game/battle/stage/content/NoteThemeData.h"

namespace bb::test {
namespace {

using StageFile = StageTest;

// Checks stages in their two forms: the template read from a stage file, which holds values and a
// layout but no scene objects, and the stage that Instantiate builds from it with singers, tap
// area and note templates. Built stages are then changed by side swaps, tag lookups and character
// changes, and the roles, places and drawing orders are read back. Character changes also depend
// on the static battleHooks and on the level's swap flag. Most note mapping tests work on
// NoteMappingData alone, without a scene.
TEST_F(StageFile, TheSampleBecomesAStageWithItsSingersSkinAndValues) {
    std::shared_ptr<MapData> stageTemplate = MapData::Load("maps/sample-map");
    ASSERT_TRUE(stageTemplate);
    EXPECT_FLOAT_EQ(stageTemplate->enemyDamage, 0.5f);
    EXPECT_EQ(stageTemplate->minHPRemainWhenEnemyDamage, 2);
    EXPECT_EQ(stageTemplate->hpReduceWhenPressWrong, 1);
    EXPECT_TRUE(stageTemplate->isAllowChangeCharacter);
    EXPECT_FALSE(stageTemplate->isAllowSwapPosition);
    ASSERT_EQ(stageTemplate->noteDatas.size(), 3u);  // not shipped with the fixture: empty texts
    ASSERT_TRUE(stageTemplate->noteMappingData);
    EXPECT_FALSE(stageTemplate->myPlayer);  // a template holds no objects

    eng::GameObject* background = eng::GameObject::Create("background");
    MapData* stage = stageTemplate->Instantiate(background);
    ASSERT_TRUE(stage->myPlayer && stage->opPlayer && stage->partnerPlayer);
    EXPECT_EQ(stage->myPlayer->characterId, "sample-pl");
    EXPECT_EQ(stage->opPlayer->characterId, "sample-op");
    EXPECT_EQ(stage->partnerPlayer->characterId, "sample-pt");
    // The background is not scaled here, so the place is the plain one; in a battle's load the
    // camera fit would enlarge it.
    EXPECT_EQ(stage->myPlayer->GetFootPosition(), glm::vec3(1.6f, 0.4f, 0.f));
    EXPECT_EQ(stage->opPlayer->GetFootPosition(), glm::vec3(-1.6f, 0.4f, 0.f));
    // A negative x scale mirrors the singer, so the opponent faces the player.
    EXPECT_FLOAT_EQ(stage->opPlayer->transform().localScale().x, -1.f);
    EXPECT_EQ(stage->myPlayer->GetSortingOrder(), 10);
    EXPECT_EQ(stage->partnerPlayer->GetSortingOrder(), 5);
    ASSERT_EQ(stage->myPlayers.size(), 1u);
    // One extra singer can answer to several tags.
    EXPECT_EQ(stage->myPlayers[0]->tags, (std::vector<std::string>{"duo", "choir"}));

    ASSERT_TRUE(stage->tapArea);
    // The stage has one tap area, which serves as the perfect area too.
    EXPECT_EQ(stage->perfectArea, stage->tapArea);
    EXPECT_EQ(stage->tapArea->GetComponent<TapAreaSkin>()->skin->path, "notes/sample-note");
    ASSERT_TRUE(stage->shortNote && stage->longNote);
    EXPECT_TRUE(stage->longNote->isLong);
    // Lanes count from zero, so index 3 is the fourth lane, the right arrow.
    EXPECT_EQ(stage->shortNote->iconSpriteList[3]->name, "arrow-right");
    EXPECT_EQ(stage->longNote->lineSpriteList[0]->name, "hold");
    EXPECT_EQ(stage->shortNote->touchEffTemplate[1].size(), 2u);  // splash_0, splash_1
    // One background picture under the stage, behind everything.
    eng::Transform* picture = stage->transform().Find("Background0");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->gameObject()->GetComponent<eng::SpriteRenderer>()->sortingOrder, -100);
}

TEST_F(StageFile, EachCopyIsItsOwnAndKeepsItsOwnRuntimeMappings) {
    std::shared_ptr<MapData> stageTemplate = MapData::Load("maps/sample-map");
    MapData* a = stageTemplate->Instantiate(nullptr);
    MapData* b = stageTemplate->Instantiate(nullptr);
    EXPECT_NE(a->myPlayer.get(), b->myPlayer.get());
    // Rows added during a battle belong to that one copy. If the mapping were shared, they would
    // reach the other copy and, through the template, stages built later.
    a->noteMappingData->listRuntime.push_back({});
    EXPECT_TRUE(b->noteMappingData->listRuntime.empty());
    EXPECT_TRUE(stageTemplate->noteMappingData->listRuntime.empty());
}

TEST_F(StageFile, SingersByTagFallBackToTheMainSinger) {
    // The test's own hold on the template ends with this statement, so the built stage has to work
    // without it.
    MapData* stage = MapData::Load("maps/sample-map")->Instantiate(nullptr);
    Character* extra = stage->myPlayers[0].get();
    extra->gameObject()->setName("extra");
    struct Case {
        const char* tag;
        std::vector<Character*> expected;
    } cases[] = {{"", {stage->myPlayer.get()}},
                 {"duo", {extra}},
                 {"choir", {extra}},
                 {"nobody", {stage->myPlayer.get()}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        // An empty tag and an unknown one both give the main singer, so the list is never empty
        // here. A tag that is found gives just the extra singers who carry it, without the main
        // one.
        EXPECT_EQ(stage->GetMyPlayer(c.tag), c.expected);
    }
    // Only the player's extra singer has this tag. Each side searches its own list, so the
    // opponent's side falls back to its main singer.
    EXPECT_EQ(stage->GetOpPlayer("duo"), std::vector<Character*>{stage->opPlayer.get()});
    EXPECT_EQ(stage->GetPartnerPlayer(""), std::vector<Character*>{stage->partnerPlayer.get()});
}

TEST_F(StageFile, MaxHealthBelowOneMeansTheAppDefault) {
    auto stage = std::make_shared<MapData>();
    // One is the lowest value taken as it stands; zero and negative ones give the default of 30.
    for (auto [stored, used] : {std::pair{0, 30}, std::pair{-4, 30}, std::pair{1, 1}, std::pair{45, 45}}) {
        stage->maxHealth = stored;
        EXPECT_EQ(stage->GetMaxHealth(), used) << stored;
    }
    // Changed after the stage was made and still used below, so the default is read on each call
    // and not copied into the stage.
    AppConstants::DEFAULT_MAX_HEALTH = 12;
    stage->maxHealth = 0;
    EXPECT_EQ(stage->GetMaxHealth(), 12);
}

struct BrokenStage {
    const char* name;
    const char* text;
    // Part of the expected line, which must be logged as an error even when the stage still loads.
    const char* logged;
    // Only text that is not JSON gives no stage at all; a bad singer or skin leaves that part out
    // and keeps the rest.
    bool loads;
};

TEST_F(StageFile, BrokenStageFilesAreLogged) {
    const BrokenStage cases[] = {
        {"not json", "{", "Unreadable content file", false},
        {"no singers", "{}", "needs a usable \"myPlayer\" and \"opPlayer\"", true},
        {"unknown character", R"({"myPlayer": {"character": "ghost"}, "opPlayer": {"character": "sample-op"}})",
         "character not found :: chars/ghost", true},
        {"character outside", R"({"myPlayer": {"character": "../maps/x"}, "opPlayer": {"character": "sample-op"}})",
         "bad character id", true},
        {"unknown skin", R"({"opPlayer": {"character": "sample-op"}, "noteSkin": "ghost"})", "note skin not found", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::LogCapture log;
        std::shared_ptr<MapData> stage = MapData::FromJson(c.text, "maps/broken");
        EXPECT_EQ(static_cast<bool>(stage), c.loads);
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.logged));
        if (stage) {
            MapData* made = stage->Instantiate(nullptr);  // whatever is missing stays empty
            // At least one of the three must be missing, and building the stage must get through
            // without it. In the case without singers, for example, both roles are empty.
            EXPECT_FALSE(made->myPlayer && made->opPlayer && made->tapArea);
        }
    }
}

// Orders are clamped before they become an int. A plain conversion of 1e30 is undefined, and
// 18446744073709551615, which is 2^64 - 1, would usually wrap to -1 and put the partner behind the
// others. Fractions are cut, so 7.9 gives 7.
TEST_F(StageFile, NumbersPastTheIntRangeStopAtItsEnds) {
    std::shared_ptr<MapData> stage = MapData::FromJson(R"({
        "myPlayer": {"character": "sample-pl", "order": 1e30},
        "opPlayer": {"character": "sample-op", "order": -1e30},
        "partnerPlayer": {"character": "sample-pt", "order": 18446744073709551615},
        "myPlayers": [{"character": "sample-pl", "order": 7.9}]})",
                                                       "maps/huge");
    ASSERT_TRUE(stage && stage->layout);
    ASSERT_TRUE(stage->layout->myPlayer && stage->layout->opPlayer && stage->layout->partnerPlayer);
    EXPECT_EQ(stage->layout->myPlayer->order, INT_MAX);
    EXPECT_EQ(stage->layout->opPlayer->order, INT_MIN);
    EXPECT_EQ(stage->layout->partnerPlayer->order, INT_MAX);
    ASSERT_EQ(stage->layout->myPlayers.size(), 1u);
    EXPECT_EQ(stage->layout->myPlayers[0].order, 7);
}

// --- side swaps

struct SwapCase {
    bool allowSwapPosition;
    bool selected;  // the level's swap flag
    // The swap flag expected on both singers afterwards. It is true only if the stage allows the
    // change of position and the level has the swap selected.
    bool mirrored;
    // Follows allowSwapPosition alone; the level's flag plays no part in it.
    bool placesExchanged;
};

class StageSwap : public StageTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(StageSwap, RolesAlwaysExchangePlacesAndLanesOnlyWhenAllowed) {
    const SwapCase& c = GetParam();
    LevelController* level = MakeLevel();
    level->isSwapCharacter = c.selected;
    MapData* stage = MapData::Load("maps/sample-map")->Instantiate(nullptr);
    stage->isAllowSwapPosition = c.allowSwapPosition;
    // The pointers are taken before the swap, because afterwards myPlayer and opPlayer name the
    // other singer.
    Character* player = stage->myPlayer.get();
    Character* opponent = stage->opPlayer.get();
    Character* extra = stage->myPlayers[0].get();
    stage->SwapCharacter();
    EXPECT_EQ(stage->myPlayer.get(), opponent);
    EXPECT_EQ(stage->opPlayer.get(), player);
    ASSERT_EQ(stage->opPlayers.size(), 1u);
    // The lists of extra singers change sides together with the main roles, so tag lookups keep
    // finding the right group.
    EXPECT_EQ(stage->opPlayers[0].get(), extra);
    EXPECT_EQ(player->isSwapCharacter, c.mirrored);
    EXPECT_EQ(opponent->isSwapCharacter, c.mirrored);
    const glm::vec3 playerFoot = player->GetFootPosition();
    // Without the exchange the old player stays at 1.6 although it now has the opponent's role:
    // role and place are separate things.
    EXPECT_EQ(playerFoot, c.placesExchanged ? glm::vec3(-1.6f, 0.4f, 0.f) : glm::vec3(1.6f, 0.4f, 0.f));
    if (c.placesExchanged) {
        EXPECT_EQ(opponent->GetFootPosition(), glm::vec3(1.6f, 0.4f, 0.f));
        EXPECT_FLOAT_EQ(player->transform().localScale().x, -1.f);   // both turn round
        EXPECT_FLOAT_EQ(opponent->transform().localScale().x, 1.f);
    }
}

// The four rows cover every mix of the two flags. The generated names, such as positions_selected,
// stay unique because each mix occurs once.
INSTANTIATE_TEST_SUITE_P(Stages, StageSwap,
                         ::testing::Values(SwapCase{false, true, false, false}, SwapCase{true, true, true, true},
                                           SwapCase{true, false, false, true}, SwapCase{false, false, false, false}),
                         [](const auto& tp) {
                             return std::string(tp.param.allowSwapPosition ? "positions" : "rolesOnly") +
                                    (tp.param.selected ? "_selected" : "_notSelected");
                         });

TEST_F(StageFile, ASelectionScaledSwapFitsTheNewcomerToTheOldSinger) {
    MapData* stage = MapData::Load("maps/sample-map")->Instantiate(nullptr);
    Character* old = stage->opPlayer.get();  // scale (-1, 1), selection scale 1, not a player template
    // A value that the stage file does not give, so finding 7 on the newcomer proves that it was
    // copied from the old singer.
    old->SetSortingOrder(7);
    Character* incoming = CharacterData::Load("chars/picked-pl")->Instantiate(nullptr);  // scale 2, player
    MapData::SwapCharacter(incoming, old, true);
    // The newcomer was built without a parent and takes over the old singer's.
    EXPECT_EQ(incoming->transform().parent(), &stage->transform());
    EXPECT_EQ(incoming->GetFootPosition(), glm::vec3(-1.6f, 0.4f, 0.f));
    EXPECT_EQ(incoming->GetSortingOrder(), 7);
    // (-1, 1) x 2 / 1, x turned because only one of the two faces like the player.
    EXPECT_EQ(incoming->transform().localScale(), glm::vec3(2.f, 2.f, 1.f));
    // The replaced singer is detached but not destroyed, so it can still be read here and what
    // becomes of it is left to the caller.
    EXPECT_EQ(old->transform().parent(), nullptr);
}

// --- character changes from chart events and scripts

TEST_F(StageFile, CharacterChangesNeedABattleAndACharacter) {
    LevelController* level = MakeLevel();
    MapData* stage = MapData::Load("maps/sample-map")->Instantiate(nullptr);
    Character* original = stage->myPlayer.get();
    Character* newcomer = CharacterData::Load("chars/picked-pl")->Instantiate(nullptr);
    newcomer->gameObject()->setName("newcomer");
    std::vector<std::string> subscribed;
    int redraws = 0;

    // hasBattle is not set yet, so the call has to leave the stage as it is.
    stage->ChangeMyPlayerInMap(newcomer->gameObject());  // no battle in the scene
    EXPECT_EQ(stage->myPlayer.get(), original);

    MapData::battleHooks.hasBattle = [] { return true; };
    // Records object names rather than character ids, which is why the newcomer was renamed above.
    MapData::battleHooks.subscribeIdle = [&](Character& c) { subscribed.push_back(c.gameObject()->name()); };
    MapData::battleHooks.updateHealthBar = [&] { ++redraws; };
    eng::LogCapture log;
    // An object without a Character is turned down with a warning, and the current singer stays.
    stage->ChangeMyPlayerInMap(eng::GameObject::Create("plain"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Doi nhan vat khong thanh cong - kiem tra lai - null"));
    EXPECT_EQ(stage->myPlayer.get(), original);
    // Null has to be survived; the list of subscriptions below shows that it had no effect.
    stage->ChangeMyPlayerInMap(nullptr);

    stage->ChangeMyPlayerInMap(newcomer->gameObject());
    EXPECT_TRUE(log.Contains("ChangeMyPlayerInMap newcomer"));
    EXPECT_EQ(stage->myPlayer.get(), newcomer);
    // With the sides swapped the player's character is the opponent slot.
    level->isSwapCharacter = true;
    // The call goes by who the player is and not by the field's name: with the swap on, it
    // replaces opPlayer.
    stage->ChangeMyPlayerInMap(original->gameObject());
    EXPECT_EQ(stage->opPlayer.get(), original);
    stage->ChangePartnerInMap(newcomer->gameObject());
    EXPECT_EQ(stage->partnerPlayer.get(), newcomer);
    // Six changes were asked for and three were accepted. The rejected ones must not subscribe
    // anything, or a singer outside the stage would follow the beat.
    EXPECT_EQ(subscribed, (std::vector<std::string>{"newcomer", "sample-pl", "newcomer"}));
    EXPECT_EQ(redraws, 2);  // the partner has no half of the health bar
}

// --- note remapping

TEST(NoteMapping, RowsMatchByIdTagAndSideRuntimeRowsFirst) {
    NoteMappingData data;
    // The third value is the side a row is for: 0 either, 1 the opponent's notes, 2 must-hit
    // notes. An id of -2 takes any id. An untagged opponent note with id 2 fails the first row by
    // its id and the second by its tag, then takes the third, which maps it to 3.
    data.list = {{1, "", 0, 5, "", 0}, {-2, "bomb", 2, -2, "boom", -1}, {-2, "", 1, 3, "", 2}};
    // Differs from the first stored row in its side and result, so a must-hit note with id 1 gives
    // 6 if runtime rows are searched first and 5 if not.
    data.listRuntime = {{1, "", 2, 6, "", 0}};
    struct Case {
        int id;
        const char* tag;
        bool mustHit;
        int expectedMappingId;  // -99: no row
    } cases[] = {
        {1, "", true, 6},      // the runtime row first
        {1, "", false, 5},     // runtime row is for must-hit notes only
        {2, "", false, 3},     // any id, an untagged opponent-side note
        {2, "", true, -99},    // no row for untagged must-hit id 2
        {4, "bomb", true, -2}, // tags match exactly
        {4, "bomb", false, -99},
        {4, "Bomb", true, -99},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + c.tag + (c.mustHit ? " must" : " other"));
        const NoteMappingItem* row = data.FindMapping(c.id, c.tag, c.mustHit);
        // The marker must not equal a mapping id used in the rows; -2 would not do, since the bomb
        // row really returns it.
        if (c.expectedMappingId == -99) {
            EXPECT_EQ(row, nullptr);
        } else {
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->mappingId, c.expectedMappingId);
        }
    }
}

TEST(NoteMapping, NumbersPastTheIntRangeStopAtItsEnds) {
    const auto json = nlohmann::json::parse(R"({
        "list": [{"id": 1e30, "noteType": -1e30, "mappingId": 18446744073709551615, "mappingNoteType": 2.9}],
        "listNoteTemplate": [{"id": -1e300, "noteType": 1e300}]})");
    auto data = NoteMappingData::FromJson(json, nullptr);
    ASSERT_EQ(data->list.size(), 1u);
    // Each number is clamped by itself, so one value out of range does not spoil the rest of its
    // row.
    EXPECT_EQ(data->list[0].id, INT_MAX);
    EXPECT_EQ(data->list[0].noteType, INT_MIN);
    EXPECT_EQ(data->list[0].mappingId, INT_MAX);
    EXPECT_EQ(data->list[0].mappingNoteType, 2);
    // Template rows go through the same limits, here with 1e300, which fits a double but would
    // overflow a float.
    ASSERT_EQ(data->listNoteTemplate.size(), 1u);
    EXPECT_EQ(data->listNoteTemplate[0].id, INT_MIN);
    EXPECT_EQ(data->listNoteTemplate[0].noteType, INT_MAX);
}

TEST(NoteMapping, AnAnyRowMatchesEveryUntaggedNote) {
    NoteMappingData data;
    data.list = {{NoteMappingData::ID_FOR_ALL_NOTE, "", 0, -2, "", 0}};
    for (int id = 0; id < 8; ++id)
        for (bool mustHit : {false, true}) EXPECT_NE(data.FindMapping(id, "", mustHit), nullptr);
    // Any id does not mean any tag: a row without a tag leaves tagged notes alone.
    EXPECT_EQ(data.FindMapping(0, "x", true), nullptr);
}

TEST(NoteMapping, TemplatesForTapsHoldsAndShortOnlyRows) {
    auto tap = std::make_shared<NoteTemplate>();
    auto hold = std::make_shared<NoteTemplate>();
    NoteMappingData data;
    data.listNoteTemplate = {{-2, "ghost", 0, tap, hold, false}, {-2, "bomb", 0, tap, hold, true}};
    EXPECT_EQ(data.GetNoteTemplate(1, "ghost", true, false), tap);
    // The last argument asks for a hold, and the one before it is the must-hit side, which both
    // rows ignore because their type is 0.
    EXPECT_EQ(data.GetNoteTemplate(1, "ghost", true, true), hold);
    EXPECT_EQ(data.GetNoteTemplate(1, "bomb", false, true), tap);  // short-only: always the tap
    // No row has an empty tag, so the result is null and the caller needs a template of its own to
    // fall back on.
    EXPECT_EQ(data.GetNoteTemplate(1, "", true, true), nullptr);
    // The result points into the vector itself, so it holds only until the list is changed.
    EXPECT_EQ(data.FindNoteTemplate(3, "bomb", true), &data.listNoteTemplate[1]);
}

TEST_F(StageFile, TheStageFileMappingTakesItsTemplatesFromANoteSkin) {
    std::shared_ptr<MapData> stage = MapData::Load("maps/sample-map");
    const NoteMappingData& m = *stage->noteMappingData;
    ASSERT_EQ(m.list.size(), 1u);
    EXPECT_EQ(m.list[0].id, 5);
    EXPECT_EQ(m.list[0].mappingId, 1);
    ASSERT_EQ(m.listNoteTemplate.size(), 1u);
    EXPECT_TRUE(m.listNoteTemplate[0].isShortNoteOnly);
    ASSERT_TRUE(m.listNoteTemplate[0].noteTemplate);
    // The skin fills in the long template even for a short-only row; GetNoteTemplate still answers
    // with the tap one, so the flag decides and not a missing template.
    EXPECT_TRUE(m.listNoteTemplate[0].templateLong->isLong);
}

}  // namespace
}  // namespace bb::test
