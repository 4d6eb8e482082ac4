// The tutorial played from the keyboard only: the lane keys D F J K hit the notes, and Enter,
// Space or a lane key pages a dialogue box as a tap does. The hold lesson opens with the hold's
// head on the line, and a lane kept down across the dialogues goes on answering.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/battle/TutorialTestSupport.h"

namespace bb::test {
namespace {

constexpr eng::Key kLaneKeys[] = {SDLK_d, SDLK_f, SDLK_j, SDLK_k};

class TutorialKeysTest : public TutorialTest {
protected:
    void Key(eng::Key key, bool down) {
        eng::Input::InjectKey(key, down);
        Tick();
    }
    void PressKey(eng::Key key) {
        Key(key, true);
        Key(key, false);
    }
    void Lane(int lane, bool down) { Key(kLaneKeys[lane], down); }

    // Presses the lane of every hand, by key, until `until` holds or a dialogue opens.
    void KeyHands(const std::function<bool()>& until) {
        for (int i = 0; i < 50 && !until(); ++i) {
            TickUntil([&] { return Paused() || until() || SongOver(); }, 3000);
            if (until() || SongOver() || !OpenDialogues().empty()) return;
            for (float x : HintXs()) PressKey(kLaneKeys[LaneOf(x)]);
        }
    }

    // Enter until the box closes.
    void CloseByEnter(Dialog& dialog) {
        eng::Ref<Dialog> box(&dialog);
        for (int i = 0; i < 20 && box && box->gameObject()->activeInHierarchy(); ++i) PressKey(SDLK_RETURN);
        ASSERT_FALSE(box && box->gameObject()->activeInHierarchy()) << "Enter did not close the dialogue";
    }

    // How far the note stands past the line.
    float PastTheLine(const BoxBase& note) const { return battle->PerfectLineY(false) - battle->BoxWorldY(&note); }
    float FrameStep() const { return battle->boxSpeed * static_cast<float>(kFrame); }
};

struct PageKey {
    const char* name;
    eng::Key key;
};

class DialogueKeyTest : public TutorialKeysTest, public ::testing::WithParamInterface<PageKey> {};

// Typing completes first, as with a tap; the next press shows the next line.
TEST_P(DialogueKeyTest, AKeyCompletesTheLineThenPagesOn) {
    StartTutorial();
    RunToMusicStart();
    KeyHands([] { return !OpenDialogues().empty(); });
    std::vector<Dialog*> boxes = OpenDialogues();
    ASSERT_EQ(boxes.size(), 1u);
    Dialog& box = *boxes[0];
    Tick();
    ASSERT_TRUE(box.IsTyping());
    ASSERT_EQ(box.lineIndex, 0);
    const int misses = battle->missCount;

    PressKey(GetParam().key);
    EXPECT_FALSE(box.IsTyping()) << "the line is shown whole";
    EXPECT_EQ(box.lineIndex, 0);
    PressKey(GetParam().key);
    EXPECT_EQ(box.lineIndex, 1);
    EXPECT_TRUE(Paused()) << "paging does not end the lesson's pause";
    EXPECT_EQ(battle->missCount, misses) << "a lane key that pages the box is no wrong tap";
}

INSTANTIATE_TEST_SUITE_P(Keys, DialogueKeyTest,
                         ::testing::Values(PageKey{"Enter", SDLK_RETURN}, PageKey{"KeypadEnter", SDLK_KP_ENTER},
                                           PageKey{"Space", SDLK_SPACE}, PageKey{"LaneKeyD", SDLK_d},
                                           PageKey{"ArrowUp", SDLK_UP}),
                         [](const auto& tp) { return std::string(tp.param.name); });

// The hand comes with the note on the line: it waits there, not below it.
TEST_F(TutorialKeysTest, TheTapNoteWaitsOnTheLine) {
    StartTutorial();
    RunToMusicStart();
    RunToPause();
    std::vector<BoxBase*> waiting;
    for (BoxBase* box : LiveNotes())
        if (!box->isOpponent && !box->isTouched && battle->IsBoxOverLine(box, 0.f)) waiting.push_back(box);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_GE(PastTheLine(*waiting[0]), 0.f);
    EXPECT_LE(PastTheLine(*waiting[0]), FrameStep() + 1e-4f) << "the note went on past the line";
    Tick(30);
    EXPECT_LE(PastTheLine(*waiting[0]), FrameStep() + 1e-4f) << "the note sank while the song stood";
    PressKey(SDLK_d);
    EXPECT_EQ(battle->perfectCount, 1) << "a note waiting on the line is hit right on time";
    EXPECT_EQ(battle->missCount, 0);
}

// The player does what the box says: the lane goes down while it is open and stays down; the
// box is paged with Enter; the lane comes up once the tail has passed. No miss.
TEST_F(TutorialKeysTest, TheHoldLessonOpensOnTheLineAndFollowingItsWordsMissesNothing) {
    StartTutorial();
    RunToMusicStart();
    KeyHands([] { return !OpenDialogues().empty(); });
    ASSERT_EQ(OpenDialogues().size(), 1u);
    CloseByEnter(*OpenDialogues()[0]);
    KeyHands([] { return !OpenDialogues().empty(); });
    ASSERT_EQ(OpenDialogues().size(), 1u);
    Dialog& lesson = *OpenDialogues()[0];
    ASSERT_EQ(lesson.dialogTextId, TutorialController::kLongNoteTextId);
    BoxBase* hold = nullptr;
    for (BoxBase* box : LiveNotes())
        if (box->IsLongNote() && !box->isOpponent && !box->isTouched) hold = box;
    ASSERT_NE(hold, nullptr);
    EXPECT_GE(PastTheLine(*hold), 0.f) << "the box opened before the head reached the line";
    EXPECT_LE(PastTheLine(*hold), FrameStep() + 1e-4f);

    Lane(2, true);
    EXPECT_TRUE(hold->isTouched) << "the press while the box is open plays the hold";
    CloseByEnter(lesson);
    ASSERT_TRUE(TickUntil([this] { return MusicTime() > LineTime(7.5f) + 0.2f; }));
    Lane(2, false);
    EXPECT_EQ(battle->missCount, 0);
    EXPECT_EQ(battle->badCount, 0);
}

// Lane 2 goes down during the opponent's dialogue and stays down through its paging, a hand on
// lane 0, and the hold lesson's paging; closing that box starts the hold under it. The other
// lane keys answered all along, and nothing was missed.
TEST_F(TutorialKeysTest, ALaneHeldAcrossDialoguesStartsTheHoldWhenTheBoxCloses) {
    StartTutorial();
    RunToMusicStart();
    KeyHands([] { return !OpenDialogues().empty(); });
    ASSERT_EQ(OpenDialogues().size(), 1u);
    Dialog& opponent = *OpenDialogues()[0];
    ASSERT_EQ(opponent.dialogTextId, TutorialController::kOpponentNoteTextId);
    Lane(2, true);
    CloseByEnter(opponent);

    KeyHands([] { return !OpenDialogues().empty(); });
    EXPECT_GE(battle->perfectCount + battle->goodCount, 4) << "the hand on lane 0 was answered by its key";
    ASSERT_EQ(OpenDialogues().size(), 1u);
    Dialog& lesson = *OpenDialogues()[0];
    ASSERT_EQ(lesson.dialogTextId, TutorialController::kLongNoteTextId);
    BoxBase* hold = nullptr;
    for (BoxBase* box : LiveNotes())
        if (box->IsLongNote() && !box->isOpponent && box->lane == 2) hold = box;
    ASSERT_NE(hold, nullptr);
    EXPECT_FALSE(hold->isTouched);
    CloseByEnter(lesson);
    EXPECT_TRUE(hold->isTouched) << "the lane held down when the box closed did not start the hold";
    EXPECT_EQ(battle->gameState, GameState::PLAYING);

    ASSERT_TRUE(TickUntil([this] { return MusicTime() > LineTime(7.5f) + 0.2f; }));
    Lane(2, false);
    EXPECT_EQ(battle->missCount, 0);
    // The lanes still answer: the hold on lane 3 at 8.5, played by its key.
    ASSERT_TRUE(TickUntil([this] { return MusicTime() >= LineTime(8.5f) - 0.01f; }));
    Lane(3, true);
    ASSERT_TRUE(TickUntil([this] { return MusicTime() > LineTime(9.3f) + 0.2f; }));
    Lane(3, false);
    EXPECT_EQ(battle->missCount, 0);
    EXPECT_TRUE(OpenDialogues().empty()) << "no wrong-tap lesson came";
}

}  // namespace
}  // namespace bb::test
