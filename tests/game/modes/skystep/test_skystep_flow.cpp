// The controller's own rules: the camera-focus step of a note, the focus that moves the stage
// sideways only, the judgement text's place, and the round's reset.
#include <gtest/gtest.h>

#include "engine/core/tween/Tween.h"
#include "game/battle/hud/labels/TextScoreBonusEffect.h"
#include "game/modes/skystep/theme/GameTheme.h"
#include "game/state/common/AppConstants.h"
#include "game/modes/skystep/SkyStepFixture.h"

namespace bb::test {
namespace {

// Calls the controller's focus, judgement text and reset steps directly and checks the state they
// leave behind. A focus step decides from the chart, isFocusOnOpponent and lastFocusChangeTime, so
// its test writes those before each call, with Now() as the clock that the times are measured on.
// The sideways move of the stage needs frames to run before it can be read; the other results are
// there as soon as the call returns.
class SkyStepFlowTest : public SkyStepFixture {
protected:
    // Seconds since the scene loaded: the focus step measures its rest from there.
    static float Now() { return eng::Time::timeSinceLevelLoad(); }
};

TEST_F(SkyStepFlowTest, EachNoteTakesOneFocusStepTowardsTheSideThatSingsNext) {
    struct Case {
        const char* name;
        int note;            // index in the chart below
        bool cameraOnOpponent;
        bool rested;         // more than the minimum interval since the last change
        bool focusOnOpponentAfter;
        bool changed;
    };
    // Chart: player, player, opponent, opponent.
    const Case cases[] = {
        {"the first note looks at the side of the one after it", 0, true, false, false, true},
        {"a change of side ahead, rested", 1, false, true, true, true},
        {"a change of side ahead, too soon", 1, false, false, false, false},
        {"the camera on the other side, rested", 3, false, true, true, true},
        {"the camera already on the note's side", 3, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkyStepLevelData& chart = LoadChart({{0, 1.f}, {1, 2.f}, {2, 3.f, false}, {3, 4.f, false}});
        sky->isFocusOnOpponent = c.cameraOnOpponent;
        // Rested means one second more than the minimum interval; otherwise the last change was
        // half a second ago.
        const float last = Now() - (c.rested ? AppConstants::CAMERA_FOCUS_MIN_INTERVAL + 1.f : 0.5f);
        sky->lastFocusChangeTime = last;
        SkyStepNoteData& note = chart.notes[static_cast<size_t>(c.note)];
        sky->OnBoxTriggerPrefectLine(&note);
        EXPECT_EQ(sky->isFocusOnOpponent, c.focusOnOpponentAfter);
        // The time is written only when the focus really moves, so an untouched value compares
        // exactly equal.
        EXPECT_EQ(sky->lastFocusChangeTime != last, c.changed);
        EXPECT_TRUE(note.triggered);
        // Once per note.
        sky->isFocusOnOpponent = !sky->isFocusOnOpponent;
        const bool flipped = sky->isFocusOnOpponent;
        // Puts the last change far back, so the minimum interval cannot be what keeps the focus in
        // place on the second call; the note's triggered mark has to do it.
        sky->lastFocusChangeTime = -100.f;
        sky->OnBoxTriggerPrefectLine(&note);
        EXPECT_EQ(sky->isFocusOnOpponent, flipped);
    }
    sky->OnBoxTriggerPrefectLine(static_cast<SkyStepNoteData*>(nullptr));  // a platform without a note
}

TEST_F(SkyStepFlowTest, FocusMovesTheStageSidewaysOnly) {
    MakeStage();
    eng::GameObject* background = eng::GameObject::Create("Background");
    background->transform().setPosition({0.f, 1.5f, 0.f});
    sky->background = background;
    eng::GameObject* focus = eng::GameObject::Create("OpFocus");
    // The focus point is 2 to the left, so the background must slide 2 to the right to bring it to
    // the middle. Its height of 3 differs from the stage's 1.5, so any vertical following would
    // show.
    focus->transform().setPosition({-2.f, 3.f, 0.f});
    op->focusCameraTranform = focus;
    sky->FocusCharacter(op);
    // One second's worth of frames, for the move to finish.
    Frame(60);
    EXPECT_NEAR(background->transform().position().x, 2.f, 1e-3f);
    EXPECT_FLOAT_EQ(background->transform().position().y, 1.5f);
}

TEST_F(SkyStepFlowTest, JudgementTextsStandAboveTheSingersFeet) {
    eng::GameObject* background = eng::GameObject::Create("Background");
    sky->background = background;
    sky->characterFootTrans->transform().setPosition({0.f, 2.f, 0.f});
    TextScoreBonusEffect* text = sky->GetTextScoreBonusEffect();
    ASSERT_TRUE(text);
    // As a child of the background, the text moves along when a focus shifts the stage.
    EXPECT_EQ(text->transform().parent(), &background->transform());
    EXPECT_FLOAT_EQ(text->transform().position().y, 2.f + SkyStepGameController::kTextAboveFeet);
    EXPECT_FLOAT_EQ(text->transform().localScale().x, SkyStepGameController::kTextScale);
}

TEST_F(SkyStepFlowTest, ANewRoundResetsTheCountersTrackBallAndTheme) {
    LoadChart({{0, 1.f}, {1, 2.f}, {2, 3.f}});
    manager->score = 9;
    manager->round = 4;
    manager->isRevival = true;
    manager->revivalTime = 2;
    GameTheme* theme = manager->gameTheme;
    // With two themes and the first one current, only index 1 is left, so the result is certain
    // however the theme is picked.
    theme->themeColors = {GameColor{1.f, 0.f, 0.f, 1.f}, GameColor{0.f, 1.f, 0.f, 1.f}};
    theme->currentTheme = 0;
    // Takes a note out beforehand: if the reset left the feeder alone, the new track would begin
    // with note 1 instead of note 0.
    skyMusic->GetNextNote(true);
    player->sideOffset = 3.f;
    manager->ResetGame();
    EXPECT_EQ(manager->score, 0);
    EXPECT_EQ(manager->round, 1);
    EXPECT_FALSE(manager->isRevival);
    EXPECT_EQ(manager->revivalTime, 0);
    EXPECT_EQ(theme->currentTheme, 1) << "a theme other than the current one";
    // The start platform plus one for each of the three notes. An ASSERT, because the lines below
    // index into the list.
    ASSERT_EQ(generator->platforms().size(), 4u);
    EXPECT_EQ(generator->platforms()[1]->noteData->index, 0) << "the notes are handed out afresh";
    EXPECT_FLOAT_EQ(player->sideOffset, 0.f);
    EXPECT_FLOAT_EQ(player->transform().position().z, generator->platforms()[0]->transform().position().z);
}

}  // namespace
}  // namespace bb::test
