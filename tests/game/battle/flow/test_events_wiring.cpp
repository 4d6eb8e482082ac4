// A song's timed chart events, in both of the forms the content tool writes, reach the battle
// through the scene's dispatcher while the song plays: the zoom, the singer's clip and the lyric
// line happen at their times, once each; a time skip passes over the earlier ones; a battle
// that is gone gets none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/battle/EventsTestSupport.h"
#include "game/music/events/DataEventHandler.h"
#include "game/music/events/EventHandler.h"

namespace bb::test {
namespace {

// The per-section form: the opponent's cheer at 1.5 s.
constexpr const char* kSections = R"({"song": {"notes": [
    {"mustHitSection": false, "sectionNotes": []},
    {"mustHitSection": false, "sectionNotes": [[1500, 0, "Hey!", "hey", ""]]}]}})";
// The list form: a zoom at 0.5 s, a zoom and a lyric line at 1 s.
constexpr const char* kList = R"({"song": {"events": [
    [500, [["Add Camera Zoom", "", ""]]],
    [1000, [["Add Camera Zoom", "0", "0.1"], ["Lyric", "", "Flip it in the pan"]]]]}})";

class ChartEventWiringTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        StartSong("battle-basic", GameMode::FreePlay);
        dispatcher = eng::GameObject::Create("EventHandler")->AddComponent<VOX::EventHandler>();
        data = eng::GameObject::Create("DataEventHandler")->AddComponent<DataEventHandler>();
        data->asset = kSections;
        data->eventJsonV2 = kList;
        // The stage's reactions, one per chart event, carrying the values the chart gives.
        using VOX::GameEventType;
        data->listNoteEvents = {
            {-1, "Add Camera Zoom--", "Add Camera Zoom", "", "", true, GameEventType::DATA_MUSIC_TRIGGER},
            {-1, "Add Camera Zoom-0-0.1", "Add Camera Zoom", "0", "0.1", true, GameEventType::DATA_MUSIC_TRIGGER},
            {-1, "Lyric--Flip it in the pan", "Lyric", "", "Flip it in the pan", true,
             GameEventType::DATA_MUSIC_TRIGGER},
            {-2, "Hey!", "Play Animation", "hey", "", false, GameEventType::DATA_MUSIC_TRIGGER},
        };
        RunToMusicStart();
        ASSERT_TRUE(battle->mapData);
        // A stage without a lyric label gets one when its song has lyric lines.
        auto* label = battle->mapData->gameObject()->GetComponentInChildren<TextAnimation>(true);
        ASSERT_NE(label, nullptr);
        lyric = label->GetComponent<eng::Text>();
        ASSERT_NE(lyric, nullptr);
        eng::GameObject* singer = eng::GameObject::Create("op", battle->mapData->gameObject());
        singer->AddComponent<eng::SpriteRenderer>();
        singer->AddComponent<eng::Animator>()->SetController(SingerClips());
        battle->mapData->opPlayer = singer->AddComponent<Character>();
    }

    int Count(const eng::LogCapture& log, const std::string& fragment) const {
        int n = 0;
        for (const eng::LogRecord& r : log.Records())
            if (r.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    VOX::EventHandler* dispatcher = nullptr;
    DataEventHandler* data = nullptr;
    eng::Text* lyric = nullptr;
};

TEST_F(ChartEventWiringTest, EventsOfASongInPlayReachTheStageOnTime) {
    EXPECT_EQ(dispatcher->noteEvents.size(), data->listNoteEvents.size())
        << "the stage's reactions join the dispatcher once, when the stage is ready";
    eng::LogCapture log;
    const float base = battle->baseCameraSize;

    ASSERT_TRUE(TickUntil([this] { return MusicTime() > 0.75f; }));
    const float halfway = battle->mainCamera->orthographicSize;
    EXPECT_LT(halfway, base) << "the first zoom is under way";
    EXPECT_GT(halfway, base / 1.03f);
    EXPECT_EQ(lyric->text(), "");

    ASSERT_TRUE(TickUntil([this] { return MusicTime() > 1.6f; }));
    EXPECT_NEAR(battle->mainCamera->orthographicSize, base / 1.1f, 1e-3f) << "the second zoom";
    EXPECT_TRUE(battle->mapData->opPlayer->animator->IsInState("hey"));

    ASSERT_TRUE(TickUntil([this] { return MusicTime() > 2.1f; }));
    EXPECT_EQ(lyric->text(), "Flip it in the pan");

    ASSERT_TRUE(TickUntil([this] { return MusicTime() > 4.f; }));
    EXPECT_EQ(Count(log, "Anim to play: hey charcter "), 1) << "each chart event fires once";
}

TEST_F(ChartEventWiringTest, TimeSkipPassesOverEarlierEvents) {
    eng::LogCapture log;
    const float size = battle->mainCamera->orthographicSize;
    battle->SkipTime(2.f);
    ASSERT_TRUE(TickUntil([this] { return MusicTime() > 3.f; }));
    EXPECT_EQ(Count(log, "Anim to play"), 0);
    EXPECT_EQ(lyric->text(), "");
    EXPECT_FLOAT_EQ(battle->mainCamera->orthographicSize, size);
}

TEST_F(ChartEventWiringTest, ABattleThatIsGoneGetsNoEvents) {
    eng::Object::Destroy(battle->gameObject());
    Tick();
    eng::LogCapture log;
    data->FireDueEvents(10.f);
    Tick(5);
    EXPECT_EQ(Count(log, "Anim to play"), 0);
    EXPECT_EQ(lyric->text(), "");
}

}  // namespace
}  // namespace bb::test
