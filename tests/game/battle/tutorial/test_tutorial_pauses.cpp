// The tutorial song: which battles get the tutorial, and the hand hints that hold the song
// until the player hits the note, one hand per note of a chord.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "game/battle/TutorialTestSupport.h"

namespace bb::test {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;

struct AddCase {
    const char* name;
    bool lesson;  // the tutorial song (else another song opening the story list)
    GameMode mode;
    bool first;
    bool upward;
    bool twoPlayers;
    bool taught;
};

class TutorialAddTest : public TutorialTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(TutorialAddTest, OnlyTheFirstStorySongOnTheOrdinaryHighwayIsTaught) {
    const AddCase& c = GetParam();
    if (c.lesson)
        StartTutorial(c.mode, c.first);
    else
        StartSong("battle-basic", c.mode, true);
    battle->isNoteDownToUp = c.upward;
    battle->isTwoDuelerMode = c.twoPlayers;
    Tick();
    EXPECT_EQ(Tutorial() != nullptr, c.taught);
}

INSTANTIATE_TEST_SUITE_P(
    Battles, TutorialAddTest,
    ::testing::Values(AddCase{"FirstStorySong", true, GameMode::StoryMode, true, false, false, true},
                      AddCase{"SecondStorySong", true, GameMode::StoryMode, false, false, false, false},
                      AddCase{"FreePlay", true, GameMode::FreePlay, true, false, false, false},
                      AddCase{"NotesUpward", true, GameMode::StoryMode, true, true, false, false},
                      AddCase{"TwoPlayers", true, GameMode::StoryMode, true, false, true, false},
                      AddCase{"AnotherSongFirst", false, GameMode::StoryMode, true, false, false, false}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(TutorialTest, FirstNoteHoldsTheSongUntilItIsHit) {
    StartTutorial();
    RunToMusicStart();
    EXPECT_EQ(AppConstants::OPPONENT_NOTES_IN_TUTORIAL, 0);
    RunToPause();
    ASSERT_THAT(HintXs(), ElementsAre(FloatNear(kLaneX[0], 1e-3f)));
    EXPECT_NEAR(Tutorial()->ShownHints().front()->transform().position().y,
                battle->tTapArea->transform().position().y, 1e-4f);

    const float pausedAt = MusicTime();
    const float containerY = battle->boxsContainer->transform().position().y;
    Tick(60);
    EXPECT_TRUE(Paused());
    EXPECT_FLOAT_EQ(MusicTime(), pausedAt);
    EXPECT_FLOAT_EQ(battle->boxsContainer->transform().position().y, containerY) << "the notes stand still";

    TapLane(0);
    EXPECT_EQ(battle->gameState, GameState::PLAYING);
    EXPECT_TRUE(HintXs().empty());
    EXPECT_EQ(AppConstants::OPPONENT_NOTES_IN_TUTORIAL, 1);
    EXPECT_EQ(battle->missCount, 0);
    Tick(10);
    EXPECT_GT(MusicTime(), pausedAt);
}

TEST_F(TutorialTest, ChordShowsAHandPerNoteAndEveryHandGoesOnTheHit) {
    StartTutorial();
    RunToMusicStart();
    RunToPause();
    TapLane(0);
    RunToPause();
    ASSERT_THAT(HintXs(), ElementsAre(FloatNear(kLaneX[1], 1e-3f), FloatNear(kLaneX[2], 1e-3f)));
    std::vector<eng::Ref<eng::GameObject>> chordHands;
    for (eng::GameObject* hint : Tutorial()->ShownHints()) chordHands.emplace_back(hint);

    // One note of the two is hit: both hands go, and the other note, still over the line
    // and untouched, holds the song again with a hand of its own.
    TapLane(1);
    for (const auto& hand : chordHands)
        EXPECT_FALSE(hand && hand->activeInHierarchy() && std::abs(hand->transform().position().x - kLaneX[1]) < 1e-3f)
            << "the hit note's hand stayed on screen";
    EXPECT_TRUE(Paused());
    EXPECT_THAT(HintXs(), ElementsAre(FloatNear(kLaneX[2], 1e-3f)));

    TapLane(2);
    EXPECT_EQ(battle->gameState, GameState::PLAYING);
    EXPECT_TRUE(HintXs().empty());
    EXPECT_EQ(battle->missCount, 0);
}

// The hand comes in the frame the note reaches the line, not before and not a frame later,
// so the note waits on the line rather than below it.
// The hands are made with the lesson and shown again note after note: the song's pauses build
// no marker.
TEST_F(TutorialTest, HandsShownNoteAfterNoteAreTheSameFewObjects) {
    StartTutorial();
    RunToMusicStart();
    std::set<std::uint64_t> objects;
    int showings = 0;
    std::size_t shownBefore = 0;
    auto look = [&] {
        const std::vector<eng::GameObject*> shown = Tutorial()->ShownHints();
        if (shown.size() > shownBefore) showings += static_cast<int>(shown.size() - shownBefore);
        shownBefore = shown.size();
        for (eng::GameObject* hint : shown) objects.insert(hint->instanceId());
        return false;
    };
    // Through the lesson's dialogues too, each closed as the player would.
    for (int round = 0; round < 8 && !SongOver(); ++round) {
        PlayHands(look);
        const std::vector<Dialog*> open = OpenDialogues();
        if (!open.empty()) CloseDialogue(*open.front());
        look();
    }
    EXPECT_GT(showings, GameController::kLaneCount) << "the song pauses on more notes than a chord has";
    EXPECT_LE(objects.size(), static_cast<std::size_t>(GameController::kLaneCount)) << "a hand was made anew";
}

TEST_F(TutorialTest, TheHandComesAsTheNoteReachesTheLine) {
    StartTutorial();
    RunToMusicStart();
    BoxBase* first = nullptr;
    float before = -1e9f;  // how far past the line the note stood a frame earlier
    float past = -1e9f;
    for (int frame = 0; frame < 3000 && !Paused(); ++frame) {
        before = past;
        Tick();
        if (!first)
            for (BoxBase* box : LiveNotes())
                if (!box->isOpponent && (!first || box->noteStartTime < first->noteStartTime)) first = box;
        if (first) past = battle->PerfectLineY(false) - battle->BoxWorldY(first);
    }
    ASSERT_TRUE(Paused());
    ASSERT_NE(first, nullptr);
    EXPECT_GE(past, 0.f);
    EXPECT_LT(before, 0.f) << "it held one frame late";
    EXPECT_GT(before, -2.f * battle->boxSpeed * static_cast<float>(kFrame)) << "the frames are fine enough to tell";
}

TEST_F(TutorialTest, HandsOnlyForNotesNotYetTouched) {
    StartTutorial();
    RunToMusicStart();
    // The first note hit right on the line never stops the song.
    const float lineAt = LineTime(0.5f);
    ASSERT_TRUE(TickUntil([&] { return MusicTime() + static_cast<float>(kFrame) >= lineAt; }));
    ASSERT_FALSE(Paused());
    TapLane(0);
    ASSERT_TRUE(TickUntil([&] { return MusicTime() > LineTime(1.f); }));
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(HintXs().empty());
    EXPECT_EQ(battle->missCount, 0);
}

}  // namespace
}  // namespace bb::test
