// The cut-scene tool against a battle: each handler as an animation event would call it, with
// and without the sides swapped; the zoom texts under a comma-decimal locale; the note mapping
// merge; and events reaching the battle from an animator's clock.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/animation/Animator.h"
#include "engine/render/animation/AnimatorController.h"
#include "game/battle/EventsTestSupport.h"
#include "game/battle/stage/characters/Character.h"
#include "game/battle/stage/content/NoteMappingData.h"
#include "game/progression/ActionEvent.h"
#include "game/progression/AnimationActionActivity.h"
#include "game/screens/dialog/AnimationTool.h"

namespace bb::test {
namespace {

// The battle held still with its stage of singers (EventsTestSupport.h), a bus for activities,
// and the tool on a cut-scene object of the stage.
class ToolTest : public EventsTest {
protected:
    // The base fixture builds the battle first, and everything added here hangs on its stage, so
    // the order of these steps matters.
    void SetUp() override {
        EventsTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function. Without this check
        // the lines below would go on to use a battle that may never have been built.
        if (HasFatalFailure()) return;
        // The bus is created before the tool can be called, because the FireActionEvent case looks
        // for the activity it posts.
        eng::GameObject::Create("ActivityBus")->AddComponent<GameActivityCenter>();
        stage = battle->mapData.get();
        eng::GameObject* piece = eng::GameObject::Create("CutScene", stage->gameObject());
        tool = piece->AddComponent<AnimationTool>();
        // The object's name is what matters: the FocusSceneObject case passes the text "Prop" and
        // then compares the battle's focus with this pointer.
        prop = eng::GameObject::Create("Prop", stage->gameObject());
    }

    // Goes in by the event entry point instead of calling a handler directly, so a test also
    // covers the lookup of the handler by its function name.
    void Call(const eng::AnimationEvent& e) { tool->OnAnimationEvent(e); }

public:
    // For the checks of the case table.
    using EventsTest::level;
    using EventsTest::PendingActivity;
    // Plain pointers that own nothing: the stage belongs to the battle, and the other two objects
    // are children of the stage. They are set in SetUp and stay null if the base setup failed.
    MapData* stage = nullptr;
    AnimationTool* tool = nullptr;
    eng::GameObject* prop = nullptr;
};

// The three builders each fill one parameter and raise its flag. The kind of parameter can decide
// what a handler does: in the table below AddGameScore with the int 300 turns a score of 1000 into
// 300, while the float 0.5 turns it into 500.
eng::AnimationEvent Int(const char* f, int v) {
    eng::AnimationEvent e;
    e.functionName = f;
    e.intParameter = v;
    e.hasInt = true;
    return e;
}
eng::AnimationEvent Float(const char* f, float v) {
    eng::AnimationEvent e;
    e.functionName = f;
    e.floatParameter = v;
    e.hasFloat = true;
    return e;
}
eng::AnimationEvent Text(const char* f, const char* v) {
    eng::AnimationEvent e;
    e.functionName = f;
    e.stringParameter = v;
    e.hasString = true;
    return e;
}

struct HandlerCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters and digits only.
    const char* name;
    eng::AnimationEvent event;
    bool swapped;
    // May be null when a case needs no preparation. The check below may not be, since it is called
    // without a test and an empty std::function throws.
    std::function<void(ToolTest&, GameController&, MapData&)> before;
    std::function<void(ToolTest&, GameController&, MapData&)> check;
};

class HandlerTest : public ToolTest, public ::testing::WithParamInterface<HandlerCase> {};

TEST_P(HandlerTest, ReachesTheBattle) {
    const HandlerCase& c = GetParam();
    // Set before the preparation and the event, so that the handler already finds the sides as the
    // case wants them.
    level->isSwapCharacter = c.swapped;
    if (c.before) c.before(*this, *battle, *stage);
    Call(c.event);
    c.check(*this, *battle, *stage);
}

// Writes the bar's field directly. The health cases start from 10 so that a gain and a loss both
// show as a difference from a known value.
void Health(GameController& b, float v) { b.healthBar->currentHealth = v; }
// Health points the bar moves for one point of the battle's DecreaseHP.
float Points(float v) { return v * static_cast<float>(AppConstants::HEALTH_LOSS_FACTOR); }

// Some of the expected values need working out. A zoom text's first number is added to 1, so
// "0.5:0" gives a map zoom of 1.5, and the refused "0,5:0" leaves it at 1. With the sides swapped,
// FocusCharacter 1 lands on opPlayer and ChangeBfHealth takes from the bar what it would otherwise
// add, while ChangeMainPlayerHealth adds either way. A score of 1000 scaled by 0.3333 is 333.3 and
// is kept as 333.
INSTANTIATE_TEST_SUITE_P(
    Handlers, HandlerTest,
    ::testing::Values(
        HandlerCase{"FocusPartner", Int("FocusCharacter", 0), false, nullptr,
                    [](ToolTest&, GameController& b, MapData& s) { EXPECT_EQ(b.focusedCharacter.get(), s.partnerPlayer.get()); }},
        HandlerCase{"FocusPlayer", Int("FocusCharacter", 1), false, nullptr,
                    [](ToolTest&, GameController& b, MapData& s) { EXPECT_EQ(b.focusedCharacter.get(), s.myPlayer.get()); }},
        HandlerCase{"FocusPlayerSwapped", Int("FocusCharacter", 1), true, nullptr,
                    [](ToolTest&, GameController& b, MapData& s) { EXPECT_EQ(b.focusedCharacter.get(), s.opPlayer.get()); }},
        HandlerCase{"FocusOpponentSwapped", Int("FocusCharacter", 7), true, nullptr,
                    [](ToolTest&, GameController& b, MapData& s) { EXPECT_EQ(b.focusedCharacter.get(), s.myPlayer.get()); }},
        HandlerCase{"FocusSceneObjectByName", Text("FocusSceneObject", "Prop"), false, nullptr,
                    [](ToolTest& fx, GameController& b, MapData&) { EXPECT_EQ(b.focusObject.get(), fx.prop); }},
        HandlerCase{"FollowFor", Float("UnFocusSceneObjectIn", 2.5f), false, nullptr,
                    [](ToolTest&, GameController& b, MapData&) { EXPECT_FLOAT_EQ(b.focusObjectTime, 2.5f); }},
        HandlerCase{"MapZoom", Text("SetMapZoom", "0.5:0"), false, nullptr,
                    [](ToolTest&, GameController& b, MapData&) { EXPECT_FLOAT_EQ(b.mapZoom, 1.5f); }},
        HandlerCase{"CameraZoom", Text("SetCameraZoom", "1:0"), false, nullptr,
                    [](ToolTest&, GameController& b, MapData&) {
                        // A zoom of 1 + 1 = 2 halves the orthographic size, because a smaller size
                        // shows less of the scene and so makes it look larger.
                        EXPECT_FLOAT_EQ(b.mainCamera->orthographicSize, b.baseCameraSize / 2.f);
                    }},
        HandlerCase{"BadZoomChangesNothing", Text("SetMapZoom", "0,5:0"), false, nullptr,
                    [](ToolTest&, GameController& b, MapData&) { EXPECT_FLOAT_EQ(b.mapZoom, 1.f); }},
        HandlerCase{"HealPlayerSide", Float("ChangeBfHealth", 0.1f), false, [](ToolTest&, GameController& b, MapData&) { Health(b, 10.f); },
                    [](ToolTest&, GameController& b, MapData&) { EXPECT_NEAR(b.healthBar->currentHealth, 10.f + Points(0.1f), 1e-4f); }},
        HandlerCase{"HealPlayerSideSwapped", Float("ChangeBfHealth", 0.1f), true, [](ToolTest&, GameController& b, MapData&) { Health(b, 10.f); },
                    [](ToolTest&, GameController& b, MapData&) { EXPECT_NEAR(b.healthBar->currentHealth, 10.f - Points(0.1f), 1e-4f); }},
        HandlerCase{"MainHealthIgnoresTheSwap", Int("ChangeMainPlayerHealth", 2), true, [](ToolTest&, GameController& b, MapData&) { Health(b, 10.f); },
                    [](ToolTest&, GameController& b, MapData&) { EXPECT_NEAR(b.healthBar->currentHealth, 10.f + Points(2.f), 1e-4f); }},
        HandlerCase{"ScoreSet", Int("AddGameScore", 300), false, [](ToolTest&, GameController& b, MapData&) { b.updateScore(1000); },
                    [](ToolTest&, GameController& b, MapData&) { EXPECT_EQ(b.score, 300); }},
        HandlerCase{"ScoreHalved", Float("AddGameScore", 0.5f), false, [](ToolTest&, GameController& b, MapData&) { b.updateScore(1000); },
                    [](ToolTest&, GameController& b, MapData&) { EXPECT_EQ(b.score, 500); }},
        HandlerCase{"ScoreScaledTowardsZero", Float("AddGameScore", 0.3333f), false,
                    [](ToolTest&, GameController& b, MapData&) { b.updateScore(1000); },
                    [](ToolTest&, GameController& b, MapData&) { EXPECT_EQ(b.score, 333); }},
        HandlerCase{"ActionEventPosted", Text("FireActionEvent", "gust"), false, nullptr,
                    [](ToolTest& fx, GameController&, MapData&) {
                        auto posted = fx.PendingActivity<AnimationActionActivity>();
                        // The ASSERTs guard the dereferences after them. They return from this
                        // lambda only, which they can do because it returns nothing.
                        ASSERT_TRUE(posted);
                        ASSERT_TRUE(posted->GetEvent());
                        EXPECT_EQ(posted->GetEvent()->EventId(), "gust");
                    }},
        HandlerCase{"WeekSongsReplacedInStory", Text("ChangeListSongWeekStoryMode", "all:battle-edges,battle-basic"), false,
                    [](ToolTest& fx, GameController&, MapData&) { fx.level->gameMode = GameMode::StoryMode; },
                    [](ToolTest& fx, GameController&, MapData&) {
                        // The handler has to do two things: replace the list and raise the flag
                        // that says it changed.
                        EXPECT_TRUE(fx.level->needUpdateListSong);
                        std::vector<std::string> ids;
                        for (const SongPtr& s : fx.level->listSong) ids.push_back(s->id);
                        // Compares whole vectors, so the songs must stand in the order of the
                        // event's text, with none of the old ones left over.
                        EXPECT_EQ(ids, (std::vector<std::string>{"battle-edges", "battle-basic"}));
                    }},
        HandlerCase{"WeekSongsKeptOutsideStory", Text("ChangeListSongWeekStoryMode", "all:battle-edges"), false,
                    [](ToolTest& fx, GameController&, MapData&) { fx.level->gameMode = GameMode::FreePlay; },
                    [](ToolTest& fx, GameController&, MapData&) {
                        EXPECT_FALSE(fx.level->needUpdateListSong);
                        // Outside story mode the same event must leave the list at the full length
                        // the fixture gave it, with the flag still down.
                        EXPECT_EQ(fx.level->listSong.size(), std::size(kSongs));
                    }},
        HandlerCase{"NoteMappingMerged",
                    Text("MappingNote", R"({"list": [{"id": 1, "tag": "", "noteType": 0, "mappingId": 3}]})"), false,
                    [](ToolTest&, GameController&, MapData& s) {
                        s.noteMappingData = std::make_shared<NoteMappingData>();
                        // Both rows have id 1, an empty tag and mapping 2, and differ only in note
                        // type, 0 and 2. The event's row has note type 0, so it matches the first
                        // row alone.
                        s.noteMappingData->listRuntime = {{1, "", 0, 2, "", 0}, {1, "", 2, 2, "", 0}};
                    },
                    [](ToolTest&, GameController&, MapData& s) {
                        const auto& rows = s.noteMappingData->listRuntime;
                        // Still two rows: the match was removed and the new row put at the end.
                        // That is why the surviving row of type 2 has moved up to index 0 and the
                        // new mapping 3 is at index 1.
                        ASSERT_EQ(rows.size(), 2u);
                        EXPECT_EQ(rows[0].noteType, 2) << "a row of another note type stays";
                        EXPECT_EQ(rows[1].mappingId, 3) << "the matching row gave way to the new one";
                    }}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(ToolTest, SingersTakeTheirNewAnimatorsOnTheSidesAsPlayed) {
    // The controller has one state without frames, since nothing is drawn here. The test only asks
    // which singer's animator holds this very object.
    auto controller = eng::AnimatorController::FromJson(R"({"states": [{"name": "Idle", "frames": []}]})", "new");
    level->isSwapCharacter = true;
    tool->ChangeMyPlayer(controller);
    EXPECT_EQ(stage->opPlayer->animator->controller(), controller) << "the player sings the opponent's part";
    // Checked before the second call, which gives the same controller to this singer. Afterwards
    // the two sides could no longer be told apart.
    EXPECT_NE(stage->myPlayer->animator->controller(), controller);
    tool->ChangeOpponentPlayer(controller);
    EXPECT_EQ(stage->myPlayer->animator->controller(), controller);
}

TEST_F(ToolTest, UnknownNamesAndTheMissingTextGameOnlyLog) {
    // The capture has to exist before the calls, or their log lines would be missed.
    eng::LogCapture log;
    const int score = battle->score;
    Call(Int("ShowTextGameController", 5));
    Call(Int("NoSuchHandler", 1));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "AnimationTool :: no handler named NoSuchHandler"));
    // Neither call may touch the battle; the score stands as the sample for that.
    EXPECT_EQ(battle->score, score);
}

// ---------------------------------------------------------------- events on an animator's clock

TEST_F(ToolTest, AnimatorEventsCallTheToolAtTheirTimesAndEachLoop) {
    // Two frames at 2 frames a second make a loop of one second. The events are listed with the
    // later one first, so the test also shows that they fire by their times and not by their place
    // in the list.
    auto controller = eng::AnimatorController::FromJson(R"({"states": [{"name": "cut", "frames": ["a", "b"],
        "frameRate": 2, "loop": true, "events": [
          {"time": 0.5, "function": "SetMapZoom", "string": "0.25:0"},
          {"time": 0.0, "function": "AddGameScore", "float": 2}]}]})",
                                                        "cut");
    ASSERT_TRUE(controller);
    // The float event multiplies the score by 2, so each pass of the loop leaves its mark: 10
    // becomes 20 on the first pass and 40 on the second. A start of 0 would hide it.
    battle->updateScore(10);
    tool->gameObject()->AddComponent<eng::Animator>()->SetController(controller);
    Tick(1);
    EXPECT_EQ(battle->score, 20) << "an event at the start fires on the first step";
    EXPECT_FLOAT_EQ(battle->mapZoom, 1.f);
    // The counts suit ticks of a sixtieth of a second. After 31 ticks the clock is just past 0.5,
    // so the zoom event has fired and the loop has not yet come round. After 91 it is about 1.52,
    // inside the second pass and short of a third.
    Tick(30);
    EXPECT_FLOAT_EQ(battle->mapZoom, 1.25f);
    EXPECT_EQ(battle->score, 20);
    Tick(60);
    EXPECT_EQ(battle->score, 40) << "the second pass of the loop";
}

// ---------------------------------------------------------------- numbers in texts

// A German number locale for the C library, built from the system's locale sources into the
// test's folder; empty when that cannot be done here.
std::string CommaLocale(const std::filesystem::path& dir) {
    // The path is quoted for the shell, and the output is thrown away because a machine without
    // the tool or the locale sources is an expected case, seen by the exit status alone.
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return "";
    ::setenv("LOCPATH", dir.c_str(), 1);
    // The name works only while LOCPATH points at the folder, so the caller has to use it before
    // the variable is unset.
    return "de_DE.UTF-8";
}

// The C++ streams' side of the comma. It is written as a facet so that it needs no locale
// installed on the machine.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

struct ZoomCase {
    const char* text;
    bool ok;
    // Read only when the text is expected to parse; the refused cases fill them with zeros that
    // nothing looks at.
    float a, b;
};

TEST_F(ToolTest, ZoomTextsReadPointDecimalsUnderACommaLocale) {
    const std::string name = CommaLocale(Dir());
    // Both locales go back to the classic ones however the test ends.
    struct Restore {
        // Installs the comma locale and keeps the one it replaces, as std::locale::global returns
        // it. The new locale owns the facet and deletes it.
        std::locale cpp = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        // Being a destructor, this also runs when the test is skipped or an ASSERT returns early,
        // so the comma cannot leak into later tests of the same process.
        ~Restore() {
            std::locale::global(cpp);
            std::setlocale(LC_ALL, "C");
            ::unsetenv("LOCPATH");
        }
    } restore;
    if (name.empty() || !std::setlocale(LC_ALL, name.c_str())) GTEST_SKIP() << "no comma-decimal locale can be made";
    // Proves that the C library really expects a comma now. If it did not, the table below would
    // pass without testing anything.
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");
    // Blanks around a number, a sign and a missing leading digit are accepted. A comma decimal, a
    // lone number, a word, an infinity and a third part are refused.
    const ZoomCase cases[] = {
        {"0.25:0.5", true, 0.25f, 0.5f}, {" 1.5 : 2 ", true, 1.5f, 2.f}, {"-0.1:0", true, -0.1f, 0.f},
        {"+2:.5", true, 2.f, 0.5f},      {"1,5:2", false, 0, 0},         {"0.5", false, 0, 0},
        {"abc:1", false, 0, 0},          {"inf:1", false, 0, 0},         {"1:2:3", false, 0, 0},
    };
    for (const ZoomCase& c : cases) {
        // No case expects -9, so a parser that reported success without writing its results would
        // be caught.
        float a = -9.f, b = -9.f;
        EXPECT_EQ(AnimationTool::ParseZoom(c.text, a, b), c.ok) << c.text;
        if (c.ok) {
            EXPECT_FLOAT_EQ(a, c.a) << c.text;
            EXPECT_FLOAT_EQ(b, c.b) << c.text;
        }
    }
    // The same once more through the handler itself, still under the comma locale: 1 + 0.75 =
    // 1.75.
    tool->SetMapZoom("0.75:0");
    EXPECT_FLOAT_EQ(battle->mapZoom, 1.75f);
}

}  // namespace
}  // namespace bb::test
