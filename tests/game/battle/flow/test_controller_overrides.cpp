// A mode controller replaces the battle's virtual operations and nothing else: wherever the
// battle's parts need one of them, the mode's version is the one that runs.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/battle/BattleTestSupport.h"
#include "game/battle/camera/CameraDirector.h"
#include "game/battle/stage/characters/Character.h"

namespace bb::test {
namespace {

// Records the operations the parts call back into and does nothing else.
class RecordingBattle : public GameController {
public:
    // Holds the calls in the order they came, with the argument where it matters.
    std::vector<std::string> calls;

    // The score itself is left as it was, so the text shows what the caller passed in: the new
    // sum, not the points added.
    void updateScore(int value) override { calls.push_back("updateScore " + std::to_string(value)); }
    // A fixed rating that does not look at the note, which lets a test pass a null one.
    TouchState GetTouchRating(BoxBase*) override {
        calls.emplace_back("GetTouchRating");
        return TouchState::GOOD;
    }
    // Without an effect to show, the caller has to carry on and still finish its own work.
    TextScoreBonusEffect* GetTextScoreBonusEffect() override {
        calls.emplace_back("GetTextScoreBonusEffect");
        return nullptr;
    }
    void PushFinishedGameActivity() override { calls.emplace_back("PushFinishedGameActivity"); }
    // Records the name and leaves focusedCharacter unchanged, so no stage movement follows from
    // the call.
    void FocusCharacter(Character* character) override {
        calls.push_back("FocusCharacter " + (character ? character->gameObject()->name() : std::string("none")));
    }
};

struct OverrideCase {
    const char* label;
    std::function<void(RecordingBattle&)> act;
    // The complete list expected, in order; an extra call fails the row as much as a missing one.
    std::vector<std::string> calls;
};

void PrintTo(const OverrideCase& c, std::ostream* os) { *os << c.label; }

// Each action enters through an operation of the battle or one of its parts, not through the
// replaced method itself, since the way from one to the other is what is tested.
const OverrideCase kCases[] = {
    {"AddScoreSetsTheSumThroughUpdateScore", [](RecordingBattle& b) {
         // 10 and 5 must arrive as 15 in a single call.
         b.score = 10;
         b.AddScore(5);
     }, {"updateScore 15"}},
    {"AFirstHitIsRatedAndShownByTheMode", [](RecordingBattle& b) {
         EXPECT_EQ(b.PlayBoxTouchedEffectText(nullptr), TouchState::GOOD);
         // The count is kept by the battle itself, from the rating that the mode returned.
         EXPECT_EQ(b.goodCount, 1);
     }, {"GetTouchRating", "GetTextScoreBonusEffect"}},
    {"AGivenRatingIsShownByTheMode", [](RecordingBattle& b) { b.PlayBoxTouchedEffectTextByState(TouchState::COOL); },
     {"GetTextScoreBonusEffect"}},
    {"TheFinishedGameIsPostedByTheMode", [](RecordingBattle& b) { b.RecordAndPushFinishedGame(); },
     {"PushFinishedGameActivity"}},
    {"LockingCentresThroughFocusCharacter", [](RecordingBattle& b) { b.LockFocusCharacter(); }, {"FocusCharacter none"}},
    {"TheAutomaticTurnGoesThroughFocusCharacter", [](RecordingBattle& b) {
         b.gameState = GameState::PLAYING;
         b.focusInterval = 1.f;
         // Past the interval of 1 s, so the turn is due. With the player in focus during play, it
         // goes to the opponent.
         b.focusTimer = 2.f;
         b.focusedCharacter = b.mapData->myPlayer;
         b.cameraDirector().Update();
     }, {"FocusCharacter op"}},
    {"AFirstNoteAtTheLineTurnsThroughFocusCharacter", [](RecordingBattle& b) {
         // The note has no neighbours, so it is a first note that turns the camera to its own
         // side, here the player's.
         auto* box = eng::GameObject::Create("note")->AddComponent<BoxBase>();
         b.OnBoxTriggerPrefectLine(box);
     }, {"FocusCharacter pl"}},
};

class ControllerOverrideTest : public BattleTest, public ::testing::WithParamInterface<OverrideCase> {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        // The controller is put together by hand and no song is started, so the recorded calls
        // come from the row's action alone.
        mode = eng::GameObject::Create("battle")->AddComponent<RecordingBattle>();
        auto* stage = eng::GameObject::Create("stage")->AddComponent<MapData>();
        // The names given to the two singers are the ones that appear in the recorded calls.
        stage->myPlayer = eng::GameObject::Create("pl")->AddComponent<Character>();
        stage->opPlayer = eng::GameObject::Create("op")->AddComponent<Character>();
        mode->mapData = stage;
        mode->background = eng::GameObject::Create("background");
    }

    RecordingBattle* mode = nullptr;
};

TEST_P(ControllerOverrideTest, ThePartsCallTheModesOperation) {
    const OverrideCase& c = GetParam();
    c.act(*mode);
    // Compares the whole list, so the order matters too: the rating must come before the effect
    // that shows it.
    EXPECT_EQ(mode->calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(Parts, ControllerOverrideTest, ::testing::ValuesIn(kCases),
                         [](const auto& tp) { return std::string(tp.param.label); });

}  // namespace
}  // namespace bb::test
