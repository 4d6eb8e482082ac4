// The tutorial's dialogue hints: the opponent's notes (hidden until the first hint is ended
// with a tap), the first hold, and the first miss or wrong tap; each comes once per song, and a
// hit while a box is open ends the pause and takes the marker, leaving the box open.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/battle/TutorialTestSupport.h"
#include "engine/render/sprites/SpriteRenderer.h"

namespace bb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

std::vector<BoxBase*> Opponents(const std::vector<BoxBase*>& notes) {
    std::vector<BoxBase*> out;
    for (BoxBase* n : notes)
        if (n->isOpponent) out.push_back(n);
    return out;
}

TEST_F(TutorialTest, OpponentNotesStayHiddenUntilTheFirstHintEndsWithATap) {
    StartTutorial();
    RunToMusicStart();
    RunToPause();
    const std::vector<BoxBase*> early = Opponents(LiveNotes());
    ASSERT_FALSE(early.empty()) << "the lesson spawns an opponent note during the first hint";
    for (BoxBase* note : early) EXPECT_FALSE(note->isShowNote);

    TapLane(0);
    auto shownOpponent = [this] {
        for (BoxBase* note : Opponents(LiveNotes()))
            if (note->isShowNote) return note;
        return static_cast<BoxBase*>(nullptr);
    };
    PlayHands([&] { return shownOpponent() != nullptr; });
    ASSERT_NE(shownOpponent(), nullptr);
    EXPECT_EQ(shownOpponent()->lane, 3) << "the first opponent note spawned after the tap";
}

TEST_F(TutorialTest, OpponentDialogueComesOnceWithTheNoteDrawnInFront) {
    StartTutorial();
    RunToMusicStart();
    PlayHands([] { return !OpenDialogues().empty(); });
    const std::vector<Dialog*> boxes = OpenDialogues();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(Paused());
    EXPECT_EQ(boxes[0]->dialogTextId, TutorialController::kOpponentNoteTextId);
    EXPECT_EQ(boxes[0]->lineIndex, 0);
    // The warning points at the shown note on lane 3, not at the hidden one that passed.
    ASSERT_THAT(HintXs(), ElementsAre(FloatNear(kLaneX[3], 1e-3f)));
    BoxBase* explained = nullptr;
    for (BoxBase* note : Opponents(LiveNotes()))
        if (note->isShowNote) explained = note;
    ASSERT_NE(explained, nullptr);
    ASSERT_TRUE(explained->icon);
    EXPECT_EQ(explained->icon->sortingOrder, TutorialController::kHighlightedHeadOrder);

    CloseDialogue(*boxes[0]);
    EXPECT_EQ(battle->gameState, GameState::PLAYING);
    EXPECT_TRUE(HintXs().empty());
    EXPECT_EQ(explained->icon->sortingOrder, BoxBase::kHeadOrder);

    // The next opponent note (lane 1 at 5.5) meets the line without a second dialogue.
    PlayHands([&] { return MusicTime() > LineTime(5.5f) + 0.2f; });
    EXPECT_GT(MusicTime(), LineTime(5.5f) + 0.2f) << "stopped on a dialogue";
    EXPECT_TRUE(OpenDialogues().empty());
    EXPECT_TRUE(Tutorial()->isOpponentHintShown());
}

class TutorialHoldTest : public TutorialTest {
protected:
    // Plays to the first hold's dialogue, closing the opponent's on the way.
    Dialog* ToLongNoteDialogue() {
        PlayHands([] { return !OpenDialogues().empty(); });
        std::vector<Dialog*> boxes = OpenDialogues();
        if (boxes.size() != 1 || boxes[0]->dialogTextId != TutorialController::kOpponentNoteTextId) return nullptr;
        CloseDialogue(*boxes[0]);
        PlayHands([] { return !OpenDialogues().empty(); });
        boxes = OpenDialogues();
        return boxes.size() == 1 ? boxes[0] : nullptr;
    }
};

// The box is made once and kept hidden between dialogues: the next one opens on the same box,
// from its own first line, and closing hides it again.
TEST_F(TutorialHoldTest, TheNextDialogueOpensOnTheKeptBoxFromItsFirstLine) {
    StartTutorial();
    RunToMusicStart();
    PlayHands([] { return !OpenDialogues().empty(); });
    std::vector<Dialog*> boxes = OpenDialogues();
    ASSERT_EQ(boxes.size(), 1u);
    eng::Ref<Dialog> first(boxes[0]);
    CloseDialogue(*boxes[0]);
    ASSERT_TRUE(first) << "kept after closing";
    EXPECT_FALSE(first->gameObject()->activeSelf());

    PlayHands([] { return !OpenDialogues().empty(); });
    boxes = OpenDialogues();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], first.get());
    EXPECT_EQ(boxes[0]->dialogTextId, TutorialController::kLongNoteTextId);
    EXPECT_EQ(boxes[0]->lineIndex, 0);
}

TEST_F(TutorialHoldTest, HitWhileTheDialogueIsOpenEndsThePauseAndTheBoxStaysOpen) {
    StartTutorial();
    RunToMusicStart();
    Dialog* box = ToLongNoteDialogue();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->dialogTextId, TutorialController::kLongNoteTextId);
    EXPECT_TRUE(Paused());
    ASSERT_THAT(HintXs(), ElementsAre(FloatNear(kLaneX[2], 1e-3f)));
    eng::Ref<eng::GameObject> hand(Tutorial()->ShownHints().front());

    HoldLane(2, true);
    EXPECT_EQ(battle->gameState, GameState::PLAYING);
    EXPECT_FALSE(hand && hand->activeInHierarchy()) << "the hand stayed on screen";
    EXPECT_TRUE(HintXs().empty());
    eng::Ref<Dialog> open(box);
    EXPECT_TRUE(open && open->gameObject()->activeInHierarchy()) << "the box waits for the player";

    ASSERT_TRUE(TickUntil([this] { return MusicTime() > LineTime(7.5f) + 0.2f; }));
    HoldLane(2, false);
    CloseDialogue(*open);
    EXPECT_EQ(battle->gameState, GameState::PLAYING) << "closing after the hit changes nothing";
    EXPECT_EQ(battle->missCount, 0);
}

TEST_F(TutorialHoldTest, SecondHoldGetsNoHintAndItsMissBringsTheWrongTapDialogue) {
    StartTutorial();
    RunToMusicStart();
    Dialog* box = ToLongNoteDialogue();
    ASSERT_NE(box, nullptr);
    HoldLane(2, true);
    CloseDialogue(*box);
    ASSERT_TRUE(TickUntil([this] { return MusicTime() > LineTime(7.5f) + 0.2f; }));
    HoldLane(2, false);
    ASSERT_EQ(battle->missCount, 0);

    // The hold on lane 3 at 8.5 is left alone: no pause at the line, a miss below it.
    Dialog* missed = RunToDialogue();
    ASSERT_NE(missed, nullptr);
    EXPECT_EQ(missed->dialogTextId, TutorialController::kWrongTapTextId);
    EXPECT_GT(MusicTime(), LineTime(8.5f)) << "the hold went past the line without a pause";
    EXPECT_EQ(battle->missCount, 1);
    EXPECT_TRUE(Paused());
    EXPECT_THAT(HintXs(), ElementsAre(FloatNear(0.f, 1e-3f)));
}

TEST_F(TutorialTest, WrongTapDialogueComesForTheFirstMissOnly) {
    StartTutorial();
    RunToMusicStart();
    RunToPause();
    TapLane(0);
    ASSERT_EQ(battle->gameState, GameState::PLAYING);

    TapLane(3);  // nothing on lane 3 for the player
    ASSERT_EQ(battle->missCount, 1);
    std::vector<Dialog*> boxes = OpenDialogues();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]->dialogTextId, TutorialController::kWrongTapTextId);
    EXPECT_TRUE(Paused());
    EXPECT_THAT(HintXs(), ElementsAre(FloatNear(0.f, 1e-3f)));

    CloseDialogue(*boxes[0]);
    EXPECT_EQ(battle->gameState, GameState::PLAYING);
    EXPECT_TRUE(HintXs().empty());

    TapLane(3);
    EXPECT_EQ(battle->missCount, 2);
    EXPECT_EQ(battle->gameState, GameState::PLAYING);
    EXPECT_TRUE(OpenDialogues().empty());
}

TEST_F(TutorialTest, DialogueWithoutItsBoxTemplateEndsThePauseAtOnce) {
    // A box template that makes nothing: there is no box the player could close. Broken from
    // the start, since the box is made while the song loads.
    ObjectTemplate::Register(TutorialController::kDialogueTemplate, [](eng::GameObject*) -> eng::GameObject* {
        return nullptr;
    });
    StartTutorial();
    RunToMusicStart();
    RunToPause();
    TapLane(0);
    eng::LogCapture log;
    TapLane(3);
    EXPECT_EQ(battle->missCount, 1);
    EXPECT_EQ(battle->gameState, GameState::PLAYING);
    EXPECT_TRUE(HintXs().empty());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "made no dialogue box"));
}

}  // namespace
}  // namespace bb::test
