// A song whose stage changes during play: the timed stage switcher in the battle scene, its
// rows passing one switch at a time, a row without its own singers and a row whose stage is
// not there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

#include "game/battle/BattleTestSupport.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/characters/CharacterData.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/battle/stage/content/StageEffects.h"
#include "game/battle/stage/switcher/AllModLoader.h"

namespace bb::test {
namespace {

// Only the path is filled in, such as "chars/sw-a-pl". The tests read the singer back by its
// characterId, "sw-a-pl".
std::shared_ptr<const CharacterData> Singer(const std::string& id) {
    auto data = std::make_shared<CharacterData>();
    data->path = "chars/" + id;
    return data;
}

MapData::Slot SlotOf(const std::string& id, float x) {
    MapData::Slot slot;
    slot.character = Singer(id);
    slot.position = {x, 0.3f};
    return slot;
}

// Plays a song on a stage whose layout carries a timetable of other stages. The singers' ids begin
// with their row's id, so the id of a singer on show tells which row brought it.
class SwitcherBattle : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // Row stages: "<id>-pl", "<id>-op" and "<id>-pt" singers, as far as each has them.
        RegisterRow("sw-a", true, true, false);
        RegisterRow("sw-b", true, true, true);
        RegisterRow("sw-c", true, false, false);
        RegisterRow("sw-solo", false, false, false);
        // The lambda reads the fixture's timetable when the stage is loaded, not when it is
        // registered. A test therefore has to fill in timetable before StartSong.
        eng::Resources::RegisterBuiltIn<MapData>("maps/battle-basic", [this] {
            std::shared_ptr<MapData> stage = BattleScene::PlainStage();
            stage->path = "maps/battle-basic";
            stage->musicInst = eng::test::ConstantClip(10 * eng::kAudioSampleRate, 0.f, "battle-basic");
            auto layout = std::make_shared<MapData::Layout>(*stage->layout);
            layout->allModLoader = AllModLoader::ReadTable(timetable, "test");
            stage->layout = layout;
            return stage;
        });
    }

    void RegisterRow(const std::string& id, bool opponent, bool partner, bool effects) {
        // Captured by copy, because the stage is built after RegisterRow has returned and its
        // arguments are gone.
        eng::Resources::RegisterBuiltIn<MapData>("maps/" + id, [=] {
            auto stage = std::make_shared<MapData>();
            stage->path = "maps/" + id;
            auto layout = std::make_shared<MapData::Layout>();
            // Each row has a player; the flags decide on the other two singers. A slot left unset
            // means the row has none of its own, and the battle is expected to keep the one it
            // had.
            layout->myPlayer = SlotOf(id + "-pl", 1.6f);
            if (opponent) layout->opPlayer = SlotOf(id + "-op", -1.6f);
            if (partner) layout->partnerPlayer = SlotOf(id + "-pt", 0.f);
            stage->layout = layout;
            if (effects) {
                stage->tapEffect = StageEffects::ReadTapEffect(nlohmann::json::parse(R"({"id": "row-sparks"})"), "test",
                                                               nullptr);
                stage->textScoreBonusEffect =
                    StageEffects::ReadJudgementText(nlohmann::json::parse(R"({"form": "simple"})"), "test");
            }
            return stage;
        });
    }

    // Null until the battle has its stage, and also when that stage has no switcher.
    AllModLoader* Switcher() const { return battle->mapData ? battle->mapData->allModLoader.get() : nullptr; }

    // An empty or expired reference reads as "none", which lets the comparisons below fail with a
    // readable text instead of a crash.
    static std::string IdOf(const eng::Ref<Character>& c) { return c ? c->characterId : std::string("none"); }

    // What the battle shows in one frame after the load.
    struct Seen {
        // Ids are copied as text instead of keeping references, since the singers of a passed row
        // may be destroyed before the frames are examined.
        int index;
        std::string player, opponent, partner;
        bool singersShown;
        std::string tapEffect;  // "row-sparks" while a row's own hit effect is the battle's
    };

    std::vector<Seen> PlayThrough() {
        std::vector<Seen> frames;
        Play(ExactSteps(kBasicPlayerNotes), false, [this] { return SongOver(); }, [&] {
            AllModLoader* loader = Switcher();
            // Frames from before the load has finished are not recorded, so the first entry
            // already shows a complete stage.
            if (!loader || !battle->mapDataLoader || !battle->mapDataLoader->isLoaded) return;
            MapData& data = *battle->mapData;
            // The player and the opponent must both exist and be active in the scene. The partner
            // is left out, because a row need not have one.
            const bool shown = data.myPlayer && data.myPlayer->gameObject()->activeInHierarchy() && data.opPlayer &&
                               data.opPlayer->gameObject()->activeInHierarchy();
            // Any hit effect that is set is recorded as "row-sparks"; its id is not read. That is
            // enough here, since sw-b is the one row registered with an effect.
            frames.push_back({loader->currentIndex, IdOf(data.myPlayer), IdOf(data.opPlayer), IdOf(data.partnerPlayer),
                              shown, data.tapEffect ? std::string("row-sparks") : std::string("none")});
        });
        return frames;
    }

    // The switch times and stage ids for the test, as JSON. Each test sets it before it starts the
    // song.
    nlohmann::json timetable;
};

TEST_F(SwitcherBattle, RowsPassedTogetherSwitchOneAtATimeAndASingerlessRowKeepsTheLastOnes) {
    // The rows at 3 and 3.004 seconds are 4 ms apart, far less than one switch takes, so the third
    // is due while the second is still fading in.
    timetable = nlohmann::json::parse(R"({"listMapId": [
        {"time": 0, "mapId": "sw-a"}, {"time": 3, "mapId": "sw-b"}, {"time": 3.004, "mapId": "sw-c"},
        {"time": 6, "mapId": "sw-solo"}]})");
    eng::LogCapture log;
    StartSong("battle-basic");
    RunToMusicStart();
    ASSERT_TRUE(Switcher());
    const std::vector<Seen> frames = PlayThrough();
    ASSERT_TRUE(SongOver());
    ASSERT_FALSE(frames.empty());

    // The index never skips a row, and the second switch waits for the first to end.
    std::map<int, std::size_t> firstFrame;
    for (std::size_t f = 0; f < frames.size(); ++f) {
        // emplace leaves an existing entry alone, so the map keeps the first frame in which each
        // index was seen.
        firstFrame.emplace(frames[f].index, f);
        if (f > 0) {
            // Going from index 0 straight to 2 would give a step of 2 and fail, even though the
            // final stage would look right.
            EXPECT_LE(frames[f].index - frames[f - 1].index, 1) << "frame " << f;
        }
        EXPECT_TRUE(frames[f].singersShown) << "frame " << f << " shows no live singer";
    }
    // Checked before the look-ups below, because operator[] on a missing index would quietly add
    // it with frame 0.
    ASSERT_EQ(firstFrame.size(), 4u);
    // At 60 frames a second 0.1 s is six frames, so index 1 has to last at least that long
    // although row 2 is already due.
    EXPECT_GE(firstFrame[2] - firstFrame[1], 6u) << "the fade of one switch takes 0.1 s";

    // Taken from the first frame with this index, so the singers have to be swapped no later than
    // the index changes.
    const Seen& a = frames[firstFrame[0]];
    EXPECT_EQ(std::vector<std::string>({a.player, a.opponent, a.partner}),
              std::vector<std::string>({"sw-a-pl", "sw-a-op", "sw-a-pt"}));
    const Seen& b = frames[firstFrame[1]];
    EXPECT_EQ(std::vector<std::string>({b.player, b.opponent, b.partner, b.tapEffect}),
              std::vector<std::string>({"sw-b-pl", "sw-b-op", "sw-b-pt", "row-sparks"}));
    // sw-c has no partner of its own: sw-b's stays, moved out of the row that went.
    const Seen& c = frames[firstFrame[2]];
    // Singers and effects are treated differently: the missing partner is carried over from sw-b,
    // but sw-b's hit effect ends with its row.
    EXPECT_EQ(std::vector<std::string>({c.player, c.opponent, c.partner, c.tapEffect}),
              std::vector<std::string>({"sw-c-pl", "sw-c-op", "sw-b-pt", "none"}));
    // The last frame mixes three rows: sw-solo brings a player, the opponent is sw-c's, and the
    // partner has now been carried over two switches from sw-b.
    const Seen& solo = frames.back();
    EXPECT_EQ(std::vector<std::string>({solo.player, solo.opponent, solo.partner}),
              std::vector<std::string>({"sw-solo-pl", "sw-c-op", "sw-b-pt"}));
    // A singer that is kept has to sit outside the switcher's objects, or it would be removed
    // together with the row it came in with.
    EXPECT_FALSE(battle->mapData->opPlayer->transform().IsChildOf(&Switcher()->transform()));
    // The passed rows are gone; the kept singers are not doubled.
    int opponents = 0;
    // Hidden singers count as well, so an opponent left over from sw-a or sw-b is found even if it
    // does not show. The one expected is sw-c-op.
    for (Character* singer : eng::FindObjectsOfType<Character>(true))
        if (singer->characterId.ends_with("-op")) ++opponents;
    EXPECT_EQ(opponents, 1);

    std::vector<std::string> shown;
    // The order and the number of these records matter: a row loaded twice or out of turn changes
    // the list.
    for (const eng::LogRecord& r : log.Records())
        if (r.text.starts_with("All mod load map ")) shown.push_back(r.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"All mod load map sw-a", "All mod load map sw-b",
                                               "All mod load map sw-c", "All mod load map sw-solo"}));
}

TEST_F(SwitcherBattle, ARowWhoseStageFailedIsNeverShown) {
    // No stage is registered under the name "ghost", so the row at 2 seconds has nothing to load.
    timetable = nlohmann::json::parse(R"({"listMapId": [
        {"time": 0, "mapId": "sw-a"}, {"time": 2, "mapId": "ghost"}, {"time": 5, "mapId": "sw-c"}]})");
    eng::LogCapture log;
    StartSong("battle-basic");
    RunToMusicStart();
    AllModLoader* loader = Switcher();
    ASSERT_TRUE(loader);
    ASSERT_TRUE(loader->GetCurrentMap() && loader->GetCurrentMap()->map);
    // Held as a Ref, which turns false once the stage is destroyed. That is what the checks
    // further down rely on; a plain pointer could not tell.
    const eng::Ref<MapData> first = loader->GetCurrentMap()->map;
    // One second past the failed row and two before the next, so the failure has been dealt with
    // and nothing else is due yet.
    ASSERT_TRUE(TickUntil([&] { return MusicTime() > 3.f; }));
    // The index moves on to the failed row although its stage is not shown, so index and visible
    // stage differ until the next switch.
    EXPECT_EQ(loader->currentIndex, 1);
    ASSERT_TRUE(first) << "the stage shown stays through the failed row";
    EXPECT_TRUE(first->gameObject()->activeInHierarchy());
    EXPECT_EQ(IdOf(battle->mapData->opPlayer), "sw-a-op");
    EXPECT_FALSE(log.Contains("All mod load map ghost"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "the stage shown stays :: maps/ghost"));

    // Recording starts here, after the failure, so these frames run from index 1 on to the end of
    // the song.
    const std::vector<Seen> frames = PlayThrough();
    ASSERT_FALSE(frames.empty());
    for (const Seen& s : frames) EXPECT_TRUE(s.singersShown);
    EXPECT_EQ(frames.back().index, 2);
    EXPECT_EQ(frames.back().opponent, "sw-c-op");
    // The sw-a stage outlived its own row because nothing replaced it. It is removed by the switch
    // to sw-c, which shows that the failed row did not make it stay for good.
    EXPECT_FALSE(first) << "the passed row goes at the next switch";
}

}  // namespace
}  // namespace bb::test
