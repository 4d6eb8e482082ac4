// The states of one song: count-down, play, pause and resume, the tutorial pause, the end and
// the loss, and which calls each state refuses.
#include "game/battle/BattleTestSupport.h"

#include "game/battle/hud/GameUI.h"
#include "game/progression/GameFinishedActivity.h"
#include "game/progression/GameOverActivity.h"

namespace bb::test {
namespace {

using State = GameState;

// --------------------------------------------------------------------------- the start

TEST_F(BattleTest, CountsDownThenPlaysThenStartsTheMusicOneTravelTimeLater) {
    StartSong("battle-basic");
    ASSERT_TRUE(TickUntil([this] { return battle->gameUI->countDownShown > 0; }));
    EXPECT_EQ(battle->gameState, State::PREPARING);
    EXPECT_TRUE(battle->isStarted);
    ASSERT_FLOAT_EQ(battle->timeMoving, 1.f) << "6.25 units at 6.25 units per second";

    // |3 - travel time| seconds of count-down, then play; the music waits while the first notes
    // travel to the line.
    int frames = 0;
    while (battle->gameState == State::PREPARING && frames < 1000) {
        Tick();
        ++frames;
    }
    EXPECT_EQ(battle->gameState, State::PLAYING);
    EXPECT_NEAR(frames, 120, 2);
    EXPECT_FALSE(battle->IsMusicStarted());
    EXPECT_FLOAT_EQ(MusicTime(), 0.f);
    frames = 0;
    while (!battle->IsMusicStarted() && frames < 1000) {
        Tick();
        ++frames;
    }
    EXPECT_NEAR(frames, 60, 2);
    EXPECT_NEAR(battle->movingTime, battle->timeMoving, 1.5 * kFrame);
}

TEST_F(BattleTest, SongEndShowsTheResultInTheSameFrameWithoutEndAnimations) {
    StartSong("battle-nobpm");
    RunToMusicStart();
    ASSERT_TRUE(TickUntil([this] { return battle->gameState != State::PLAYING; }));
    EXPECT_EQ(battle->gameState, State::PRE_GAME_OVER);
    EXPECT_TRUE(battle->gameUI->gGameResult->activeSelf());
    EXPECT_TRUE(battle->isReadyToStart);
    EXPECT_TRUE(battle->sceneLoadOperation) << "the result panel preloads the next play";
    EXPECT_TRUE(PendingActivity<GameFinishedActivity>());
}

// --------------------------------------------------------------------------- refusals

struct RefusalCase {
    const char* name;
    std::function<void(GameController&)> reach;  // brings the battle into the state
    State state;
};

class RefusalTest : public BattleTest, public ::testing::WithParamInterface<RefusalCase> {};

// A finished or lost song can be neither paused nor brought back by a resume.
TEST_P(RefusalTest, PauseAndResumeLeaveAnEndedSongAlone) {
    StartSong("battle-dense");  // the second song: it can be lost
    RunToMusicStart();
    GetParam().reach(*battle);
    ASSERT_EQ(battle->gameState, GetParam().state);
    const float music = MusicTime();

    battle->PauseGame();
    EXPECT_EQ(battle->gameState, GetParam().state);
    battle->ResumeGame();
    EXPECT_EQ(battle->gameState, GetParam().state);
    Tick(300);
    EXPECT_EQ(battle->gameState, GetParam().state);
    EXPECT_FLOAT_EQ(MusicTime(), music) << "the music of a dead song stays stopped";
}

INSTANTIATE_TEST_SUITE_P(
    EndedStates, RefusalTest,
    ::testing::Values(RefusalCase{"SongEnded", [](GameController& b) { b.EndSong(); }, State::PRE_GAME_OVER},
                      RefusalCase{"HealthOut", [](GameController& b) { b.PreGameOver(); }, State::GAME_OVER},
                      RefusalCase{"GameOver",
                                  [](GameController& b) {
                                      b.PreGameOver();
                                      b.gameOver();
                                  },
                                  State::GAME_OVER}),
    [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(BattleTest, ResumeWithoutPauseAndTutorialCallsOutOfTurnAreIgnored) {
    StartSong("battle-basic");
    RunToMusicStart();
    ASSERT_EQ(battle->gameState, State::PLAYING);
    battle->ResumeGame();
    EXPECT_EQ(battle->gameState, State::PLAYING);
    battle->ResumeTutorial();
    EXPECT_EQ(battle->gameState, State::PLAYING);

    battle->PauseTutorial();
    EXPECT_EQ(battle->gameState, State::PAUSE_TUTORIAL);
    const float music = MusicTime();
    Tick(30);
    EXPECT_FLOAT_EQ(MusicTime(), music) << "the tutorial pause stops the music";
    battle->PauseGame();
    EXPECT_EQ(battle->gameState, State::PAUSE_TUTORIAL) << "a pause does not end the tutorial pause";
    battle->ResumeGame();
    EXPECT_EQ(battle->gameState, State::PAUSE_TUTORIAL);
    battle->ResumeTutorial();
    EXPECT_EQ(battle->gameState, State::PLAYING);
    Tick(30);
    EXPECT_GT(MusicTime(), music);

    battle->PauseGame();
    EXPECT_EQ(battle->gameState, State::PAUSE);
    battle->PauseTutorial();
    EXPECT_EQ(battle->gameState, State::PAUSE) << "the tutorial pauses only a running song";
}

// --------------------------------------------------------------------------- pause and resume

struct PauseCase {
    const char* name;
    // Whether to pause in this frame, given the frames since the first count-down began.
    std::function<bool(GameController&, int countDownFrames)> pauseWhen;
    int pausedFrames;
};

class PauseTest : public BattleTest, public ::testing::WithParamInterface<PauseCase> {};

// Wherever the player pauses, and however briefly, the notes still meet the line when the music
// says so: every exact touch afterwards is PERFECT and nothing is missed.
TEST_P(PauseTest, NotesAndMusicStayInStep) {
    StartSong("battle-basic");
    bool paused = false, resumed = false;
    int pausedFor = 0, countDownFrames = 0, sinceResume = -1, expectedCountDown = 0;
    float musicAtPause = 0.f, containerAtPause = 0.f;
    auto onFrame = [&] {
        if (battle->gameUI->countDownShown > 0) ++countDownFrames;
        if (!paused && GetParam().pauseWhen(*battle, countDownFrames)) {
            battle->PauseGame();
            ASSERT_EQ(battle->gameState, State::PAUSE);
            paused = true;
            musicAtPause = MusicTime();
            containerAtPause = battle->boxsContainer->transform().localPosition().y;
        } else if (paused && !resumed) {
            EXPECT_FLOAT_EQ(MusicTime(), musicAtPause);
            EXPECT_FLOAT_EQ(battle->boxsContainer->transform().localPosition().y, containerAtPause);
            if (++pausedFor >= GetParam().pausedFrames) {
                // A whole count-down again: 3 s once the notes have moved, else |3 - travel time|.
                expectedCountDown = battle->movingTime > 0.f ? 180 : 120;
                battle->ResumeGame();
                EXPECT_EQ(battle->gameState, State::PREPARING);
                resumed = true;
                sinceResume = 0;
            }
        } else if (sinceResume >= 0) {
            if (battle->isPlaying()) {
                EXPECT_GE(sinceResume, expectedCountDown - 2) << "play came back before the count-down ended";
                sinceResume = -1;
            } else {
                ++sinceResume;
            }
        }
        // The music never runs while the notes stand still.
        if (battle->gameState != State::PLAYING) {
            EXPECT_TRUE(battle->musicController->musicPlayer == nullptr ||
                        !battle->musicController->musicPlayer->IsPlaying())
                << "music playing in " << ToString(battle->gameState);
        }
    };
    Play(ExactSteps(kBasicPlayerNotes), false, [this] { return SongOver(); }, onFrame);

    ASSERT_TRUE(resumed);
    EXPECT_EQ(battle->gameState, State::PRE_GAME_OVER);
    EXPECT_EQ(battle->perfectCount, static_cast<int>(kBasicPlayerNotes.size()));
    EXPECT_EQ(battle->missCount, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, PauseTest,
    ::testing::Values(
        PauseCase{"EarlyInTheCountDown", [](GameController& b, int f) { return b.isPreparing() && f >= 20; }, 20},
        // Paused and resumed at once a few frames before the count-down ends: the first
        // count-down must not start the music later on its own.
        PauseCase{"QuickPauseAtTheEndOfTheCountDown",
                  [](GameController& b, int f) { return b.isPreparing() && f >= 115; }, 1},
        PauseCase{"WhileTheFirstNotesTravelIn",
                  [](GameController& b, int) { return b.isPlaying() && !b.IsMusicStarted() && b.movingTime > 0.3f; },
                  30},
        PauseCase{"MidSong",
                  [](GameController& b, int) { return b.isPlaying() && b.musicController->GetCurrentTimePlay() > 5.5f; },
                  45}),
    [](const auto& tp) { return std::string(tp.param.name); });

// --------------------------------------------------------------------------- loss

struct LossCase {
    const char* name;
    bool asFirstSong;
};

class LossTest : public BattleTest, public ::testing::WithParamInterface<LossCase> {};

// A player who touches nothing runs out of health on the dense song; only the first song of the
// ordered list cannot be lost.
TEST_P(LossTest, NoInputEndsInGameOverExceptOnTheFirstSong) {
    StartSong("battle-dense", GameMode::StoryMode, GetParam().asFirstSong);
    ASSERT_EQ(level->currentSongId == 0, GetParam().asFirstSong);
    RunToMusicStart();
    bool sawDeath = false;
    ASSERT_TRUE(TickUntil([&] {
        sawDeath = sawDeath || battle->healthBar->currentHealth <= 0.f;
        return SongOver();
    }));
    EXPECT_TRUE(sawDeath) << "health reached zero on both";
    EXPECT_GE(battle->missCount, 8);
    if (GetParam().asFirstSong) {
        EXPECT_EQ(battle->gameState, State::PRE_GAME_OVER);
        EXPECT_FALSE(battle->gameUI->gReplayScreen->activeSelf());
        EXPECT_TRUE(PendingActivity<GameFinishedActivity>());
    } else {
        EXPECT_EQ(battle->gameState, State::GAME_OVER);
        EXPECT_TRUE(battle->gameUI->gReplayScreen->activeSelf()) << "a revival is offered first";
        EXPECT_FALSE(PendingActivity<GameOverActivity>()) << "nothing is posted while the revival is offered";
        EXPECT_LT(MusicTime(), 6.f) << "the music stopped at the death";
    }
}

INSTANTIATE_TEST_SUITE_P(Songs, LossTest,
                         ::testing::Values(LossCase{"FirstSong", true}, LossCase{"LaterSong", false}),
                         [](const auto& tp) { return std::string(tp.param.name); });

TEST_F(BattleTest, SecondHealthOutInGameOverDoesNothing) {
    StartSong("battle-dense");
    RunToMusicStart();
    battle->PreGameOver();
    ASSERT_EQ(battle->gameState, State::GAME_OVER);
    battle->gameUI->gReplayScreen->SetActive(false);
    battle->PreGameOver();
    EXPECT_FALSE(battle->gameUI->gReplayScreen->activeSelf()) << "no second revival offer";
}

TEST_F(BattleTest, RevivalsRunOutThenDeathGoesStraightToGameOver) {
    StartSong("battle-dense");
    RunToMusicStart();
    level->numRevival = AppConstants::MAX_REVIVALS;
    battle->PreGameOver();
    EXPECT_EQ(battle->gameState, State::GAME_OVER);
    EXPECT_FALSE(battle->gameUI->gReplayScreen->activeSelf());
    EXPECT_TRUE(battle->gameUI->gGameOver->activeSelf());
    Tick();
    auto lost = PendingActivity<GameOverActivity>();
    ASSERT_TRUE(lost);
    EXPECT_FALSE(battle->matchRecorder->Passed);
}

// --------------------------------------------------------------------------- revival

struct RevivalCase {
    const char* name;
    float dieAt;  // music time of the death: before any note, or between a miss and the next note
};

class RevivalTest : public BattleTest, public ::testing::WithParamInterface<RevivalCase> {};

// The revival rewinds the music (never below the song's start), gives the player a grace time
// and keeps the notes on the highway in step with the rewound music.
TEST_P(RevivalTest, RewindsAndPlaysOnInStep) {
    StartSong("battle-dense");
    RunToMusicStart();
    ASSERT_TRUE(TickUntil([this] { return MusicTime() >= GetParam().dieAt; }));
    const float diedAt = MusicTime();
    battle->PreGameOver();
    ASSERT_EQ(battle->gameState, State::GAME_OVER);
    const int missesBefore = battle->missCount;

    const float expectedTo = std::max(0.f, diedAt - AppConstants::REVIVAL_REWIND_SECONDS);
    // The offer closes as the player takes the revival; open, it would keep the touches.
    ASSERT_TRUE(battle->gameUI->gReplayScreen->activeSelf());
    battle->gameUI->gReplayScreen->SetActive(false);
    battle->Revival(false);
    int toMusic = 0;
    EXPECT_EQ(level->numRevival, 1);
    EXPECT_FLOAT_EQ(battle->healthBar->currentHealth, battle->healthBar->MAX_HEALTH);
    EXPECT_NEAR(MusicTime(), expectedTo, 1.5 * kFrame);
    EXPECT_GE(MusicTime(), 0.f);
    EXPECT_EQ(battle->gameState, State::GAME_OVER) << "until the count-down after it ends";

    // The notes still ahead at the death are hit exactly as the music comes back to them.
    std::vector<ScriptNote> ahead;
    for (int i = 0; i < 16; ++i) {
        const float start = 1.0f + 0.5f * static_cast<float>(i);
        if (LineTime(start) > diedAt) ahead.push_back({i % 4, start});
    }
    float lowest = MusicTime();
    ASSERT_TRUE(TickUntil([&] {
        lowest = std::min(lowest, MusicTime());
        return battle->isPlaying();
    }));
    EXPECT_GE(battle->movingTime, 0.f);
    // Half a second, the count-down, then the notes travel back in before the music goes on.
    while (!battle->musicController->musicPlayer->IsPlaying() && toMusic < 1000) {
        Tick();
        ++toMusic;
    }
    EXPECT_NEAR(toMusic, 60, 3) << "the music waits one travel time after the count-down";
    EXPECT_NEAR(battle->unDyingUntil, expectedTo + AppConstants::REVIVAL_NO_DAMAGE_SECONDS, 2.0 * kFrame);
    Play(ExactSteps(ahead), false, [this] { return SongOver(); },
         [&] { lowest = std::min(lowest, MusicTime()); });
    EXPECT_GE(lowest, 0.f);
    EXPECT_EQ(battle->gameState, State::PRE_GAME_OVER);
    EXPECT_EQ(battle->perfectCount, static_cast<int>(ahead.size()));
    EXPECT_EQ(battle->missCount, missesBefore);
}

INSTANTIATE_TEST_SUITE_P(Moments, RevivalTest,
                         ::testing::Values(RevivalCase{"EarlyClampsAtTheStart", 0.5f},
                                           RevivalCase{"MidSongRewindsTwoSeconds", 4.15f}),
                         [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
}  // namespace bb::test
