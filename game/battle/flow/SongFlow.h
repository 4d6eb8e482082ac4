#pragma once
// The flow of one song in a battle: the start after the stage's intro, the count-down and the
// music's start once the notes have travelled in, pause and resume (also the tutorial's and the
// app's), the end of the song, the loss, a revival's rewind, resetting for a new play, the
// stage's start, end and lose animation lists, and the time skip. The states and flags it moves
// stay on the controller, where the modes, the HUD and the tests read them.
#include "engine/core/Core.h"
#include "game/battle/flow/GameController.h"

namespace bb {

class SongFlow {
public:
    explicit SongFlow(GameController& battle) : battle_(battle) {}

    // --- starting
    void StartAfterIntro();
    void startGame(int kind);
    // Stops the running count-down and start routines: a pause, a revival or a leave ends
    // them, so an old wait can never start the music later.
    void StopStartRoutines();
    bool IsMusicStarted() const { return isMusicStarted_; }

    // --- pause and resume
    void PauseGame();
    void ResumeGame();
    void PauseTutorial();
    void ResumeTutorial();
    void OnApplicationPause(bool paused);

    // --- end and loss
    void EndSong();
    void EndAnimationEnd();
    void ShowGameResult();
    void PreGameOver();
    void LoseAnimationEnd();
    void gameOver();

    // --- revival
    void Revival(bool isHalfHealth);
    void ContinueAfterRevival(float rewind);

    // --- a new play
    void ResetGame();
    void ResetBoard(bool isClear);

    // --- the stage's animation lists
    eng::Routine PlayStartAnimationsCor();
    void SkipAnimation();

    // --- time
    void SkipTime(float seconds);
    bool changeGameSpeed(float rate);

private:
    eng::Routine CountDownCor(bool isAfterPause);
    eng::Routine StartPlayCor(float seconds, bool isAfterPause);
    eng::Routine PlayEndAnimationsCor();
    eng::Routine PlayLoseAnimationsCor();
    eng::Routine SkipAnimationsCor();
    eng::Routine RunAnimation(eng::Ref<eng::GameObject> object);

    GameController& battle_;
    eng::RoutineHandle countDownRoutine_;
    eng::RoutineHandle startPlayRoutine_;
    bool isMusicStarted_ = false;  // started by the play routine at least once in this play
    bool introVideoHeld_ = false;  // the intro's video paused while the window is away
};

}  // namespace bb
