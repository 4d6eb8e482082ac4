/*
 * Moves a song through its states, from start animations to result or loss, by changing
 * battle_.gameState and running coroutines for the timed parts. A start goes from startGame
 * through CountDownCor to StartPlayCor, which starts the music once the highway has caught up.
 * Pausing stops those two routines and resuming begins a new count-down. The start, end and lose
 * lists share RunAnimation, and SkipAnimation cuts them short, reaching the same finishing step
 * through onAnimationsDone. Most state sits in GameController, so many calls go out through
 * battle_ and return here by the forwarding methods at the bottom.
 */
#include "game/battle/flow/SongFlow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/tween/Tween.h"
#include "engine/render/animation/Animator.h"
#include "engine/render/sprites/SpriteRenderer.h"
#include "engine/sdk/platform/VideoPlayer.h"
#include "game/battle/flow/FlowServices.h"
#include "game/battle/flow/InGameAnimationControl.h"
#include "game/battle/highway/NoteHighway.h"
#include "game/battle/hud/GameUI.h"
#include "game/battle/hud/bars/HealthBar.h"
#include "game/battle/hud/bars/PlayerHealth2.h"
#include "game/battle/stage/content/MapData.h"
#include "game/battle/stage/setup/MapDataLoader.h"
#include "game/music/events/DataEventHandler.h"
#include "game/music/playback/MusicController.h"
#include "game/music/playback/MusicPlayer.h"
#include "game/music/playback/StreamVideoPlayer.h"
#include "game/music/triggers/TimeMusicTrigger.h"
#include "game/modes/textgame/TextGameController.h"
#include "game/screens/dialog/Dialog.h"
#include "game/services/ads/AdsManager.h"
#include "game/state/common/AppConstants.h"
#include "game/state/scene/DelayedAction.h"
#include "game/state/scene/GameStatic.h"
#include "game/state/catalogue/LevelController.h"
#include "game/state/storage/PlayerStats.h"

namespace bb {

// ---------------------------------------------------------------- starting

void SongFlow::StartAfterIntro() {
    // Runs when the start animations finish or are skipped. isReadyToStart has to be set before
    // startGame, which returns at once without it.
    flow::StopMenuMusic();
    battle_.isReadyToStart = true;
    // With the song already started, a second call must not launch another count-down.
    if (!battle_.isStarted) battle_.startGame(1);
}

// Kind 1 also switches note generation on. ContinueAfterRevival passes 0, which leaves that
// setting as it is. The call does nothing while the stage or the music is not ready.
void SongFlow::startGame(int kind) {
    if (!battle_.isReadyToStart) return;
    MusicController* music = battle_.musicController.get();
    if (!music || !music->CanStartGame()) return;
    // Paused before the first start: the resume starts it.
    if (battle_.gameState == GameState::PAUSE) return;
    // Set only after the pause check above: ResumeGame reads it to choose between a first start
    // and a fresh count-down.
    battle_.isStarted = true;
    if (kind == 1) music->SetCanGenerateNextNote(true);
    // An earlier count-down still waiting would otherwise reach PlayMusic as well.
    StopStartRoutines();
    countDownRoutine_ = battle_.StartRoutine(CountDownCor(false));
}

// Both handles matter. CountDownCor ends soon after launching StartPlayCor, so stopping it alone
// would leave a start of play pending.
void SongFlow::StopStartRoutines() {
    battle_.StopRoutine(countDownRoutine_);
    battle_.StopRoutine(startPlayRoutine_);
    countDownRoutine_ = {};
    startPlayRoutine_ = {};
}

eng::Routine SongFlow::CountDownCor(bool isAfterPause) {
    co_await eng::WaitFrame{};
    // At a first start the travel of the notes makes up part of the count: with timeMoving 2 the
    // wait is 1 second, and the 2 seconds of travel in StartPlayCor bring the music in after 3.
    // The absolute value keeps the wait from going negative when timeMoving is above 3. After a
    // pause in mid-song there is no travel left, so the full 3 seconds are waited here.
    const float seconds = isAfterPause ? 3.f : std::fabs(3.f - battle_.timeMoving);
    startPlayRoutine_ = battle_.StartRoutine(StartPlayCor(seconds, isAfterPause));
    if (battle_.gameUI) battle_.gameUI->StartGameCount();
    battle_.StartRoutine(battle_.IntroZoomCor());
}

eng::Routine SongFlow::StartPlayCor(float seconds, bool) {
    co_await eng::WaitSeconds{seconds};
    // A pause stops this routine; the check stays for a pause from a state that keeps it.
    if (battle_.gameState == GameState::PAUSE) co_return;
    if (battle_.gameUI) battle_.gameUI->EndAnimation();
    // PLAYING comes before the wait for the highway, because the highway moves in that state and
    // the wait ends when movingTime has grown enough.
    battle_.gameState = GameState::PLAYING;
    // Before the music has first started, the clock begins at the lead-in value. A resume later in
    // the song keeps the time it had.
    if (!isMusicStarted_) battle_.currentTimeMusic = static_cast<float>(battle_.timeWaitBeforStart);
    // The notes on the highway are placed for the music time they will meet the line at: the
    // music (re)starts once the container has travelled the lead-in the notes need, whether
    // this is the first start (a whole travel time), a revival (the rewind plus a travel time)
    // or a pause in mid-song (nothing left to wait for).
    if (MusicController* music = battle_.musicController.get()) {
        // With timeMoving 2, a first start at song time 0 has target 2 and waits while movingTime
        // goes from 0 to 2. After a pause at song time 30, movingTime is already 32 and the wait
        // is skipped.
        const float target = music->GetCurrentTimePlay() + battle_.timeMoving;
        // Half a frame of slack lets the music start on the frame nearest the target, not the
        // first one past it. At 60 frames a second that is about 0.008 seconds. The 1/240 floor
        // keeps some slack when deltaTime is zero.
        const float tolerance = 0.5f * std::max(eng::Time::deltaTime(), 1.f / 240.f);
        if (battle_.movingTime + tolerance < target) {
            auto travelled = [this, target, tolerance] { return battle_.movingTime + tolerance >= target; };
            eng::WaitUntil wait(travelled);
            co_await wait;
        }
        // The song may have been lost, ended or left while this routine was suspended, so the
        // state and the controller are looked at again, not carried over from before the wait.
        if (battle_.gameState != GameState::PLAYING || !battle_.musicController) co_return;
        battle_.musicController.get()->PlayMusic();
    }
    // From here on ResumeTutorial may play the music itself, and a later count-down no longer
    // resets currentTimeMusic.
    isMusicStarted_ = true;
    battle_.OnMusicStarted();
}

// ---------------------------------------------------------------- pause and resume

void SongFlow::PauseGame() {
    // Only a song that is counting down or running can be paused: a paused finished or lost
    // song would be put back into play by the resume.
    if (battle_.gameState == GameState::PAUSE_TUTORIAL) {
        // The state stays PAUSE_TUTORIAL, since ResumeTutorial accepts no other state.
        if (MusicController* music = battle_.musicController.get()) music->PauseMusic();
        return;
    }
    if (battle_.gameState != GameState::PLAYING && battle_.gameState != GameState::PREPARING) return;
    battle_.gameState = GameState::PAUSE;
    // The count-down and its start routine go with the pause; the resume counts down afresh.
    StopStartRoutines();
    if (battle_.gameUI) battle_.gameUI->EndStartGameCount();
    if (MusicController* music = battle_.musicController.get()) music->PauseMusic();
}

void SongFlow::ResumeGame() {
    if (battle_.gameState != GameState::PAUSE) return;
    // The state must leave PAUSE before startGame is called, as that method refuses to start while
    // paused.
    battle_.gameState = GameState::PREPARING;
    if (battle_.isStarted) {
        StopStartRoutines();
        // A highway that has not moved yet still has its whole lead-in ahead, so it gets the
        // shorter first count-down. Otherwise the count is 3 seconds.
        countDownRoutine_ = battle_.StartRoutine(CountDownCor(battle_.movingTime > 0.f));
    } else {
        battle_.startGame(1);
    }
    flow::HideBanner();
}

void SongFlow::PauseTutorial() {
    if (battle_.gameState != GameState::PLAYING) return;
    // Unlike PauseGame, this leaves the start routines alone, so a StartPlayCor still waiting for
    // the lead-in remains pending through the hint.
    battle_.gameState = GameState::PAUSE_TUTORIAL;
    if (MusicController* music = battle_.musicController.get()) music->PauseMusic();
}

void SongFlow::ResumeTutorial() {
    if (battle_.gameState != GameState::PAUSE_TUTORIAL) return;
    battle_.gameState = GameState::PLAYING;
    // If the hint came during the lead-in, the music has not begun. Playing it here would put the
    // song ahead of its notes, so that start is left to StartPlayCor.
    if (MusicController* music = battle_.musicController.get(); music && isMusicStarted_) music->PlayMusic();
}

void SongFlow::OnApplicationPause(bool paused) {
    GameStatic* hub = GameStatic::ins.get();
    // On another screen there is no song to hold. Without a hub the screen is unknown and the call
    // is handled as if in the game.
    if (hub && hub->currentScreen != GameScreen::GAME_SCREEN) return;
    // The intro's video waits for the player, and goes on where it stood.
    if (auto* stream = dynamic_cast<StreamVideoPlayer*>(battle_.introVideoPlayer.get())) {
        // The flag is set only for a video that was really playing, so coming back does not start
        // one that is still loading. The flag also freezes the remaining showing time counted in
        // RunAnimation.
        if (paused && !introVideoHeld_ && stream->videoPlayer && stream->videoPlayer->isPlaying()) {
            introVideoHeld_ = true;
            stream->Pause();
        } else if (!paused && introVideoHeld_) {
            introVideoHeld_ = false;
            stream->Play();
        }
    }
    if (paused) {
        // A count-down (the first, after a pause or after a revival) would start the song unseen.
        const bool countingDown = battle_.gameState == GameState::PREPARING && battle_.isStarted;
        // PREPARING with isStarted false means the count-down has not begun, for instance during
        // the start animations, and is left alone.
        if (battle_.gameState == GameState::PLAYING || countingDown) battle_.PauseGame();
    } else {
        if (battle_.gameState == GameState::PAUSE) battle_.ResumeGame();
    }
}

// ---------------------------------------------------------------- end of song

void SongFlow::EndSong() {
    eng::Log::Info("Song end. Start bonus time");
    // PauseGame ignores this state, so the ending cannot be turned into a pause and then resumed
    // as play.
    battle_.gameState = GameState::PRE_GAME_OVER;
    // A start routine still waiting would set the state back to PLAYING.
    StopStartRoutines();
    if (MusicController* music = battle_.musicController.get()) music->PauseMusic();
    if (!battle_.mapData || battle_.mapData->listEndAnimation.empty()) {
        battle_.EndAnimationEnd();
        return;
    }
    // Blocks startGame while the animations run; EndAnimationEnd lifts it again.
    battle_.isReadyToStart = false;
    battle_.playingAnimations = battle_.mapData->listEndAnimation;
    // The handle is kept because SkipAnimation checks it to see whether there is something to
    // skip.
    battle_.animationRoutine = battle_.StartRoutine(PlayEndAnimationsCor());
}

eng::Routine SongFlow::PlayEndAnimationsCor() {
    flow::ShowBanner();
    if (battle_.gameUI) battle_.gameUI->StartAnimation();
    // Set before the first wait, so a skip during the opening second already finds the right
    // finishing step. When the list runs to its end, this routine calls that step directly; a skip
    // stops the routine first, so the step is not taken twice.
    battle_.onAnimationsDone = [this] { battle_.EndAnimationEnd(); };
    battle_.FocusCharacter(nullptr);
    if (battle_.mapData) flow::PlayMenuMusic(battle_.mapData->backgroundMusicEnd);
    co_await eng::WaitSeconds{1.0};
    // A local copy keeps the loop valid if playingAnimations is replaced while an animation is
    // being awaited.
    std::vector<eng::Ref<eng::GameObject>> list = battle_.playingAnimations;
    for (auto& object : list) co_await RunAnimation(object);
    battle_.EndAnimationEnd();
}

void SongFlow::EndAnimationEnd() {
    flow::StopMenuMusic();
    battle_.isReadyToStart = true;
    battle_.ShowGameResult();
    if (battle_.mapData) flow::PlayMenuMusic(battle_.mapData->musicInst);
    LevelController* level = LevelController::ins.get();
    if (level) level->ResetBoostEffect();
    flow::ShowBanner();
    // Without a LevelController the song is recorded as in story mode.
    const GameMode mode = level ? level->gameMode : GameMode::StoryMode;
    switch (mode) {
        case GameMode::FreePlay: {
            // The ad callback may arrive after the battle is gone, so it holds a Ref and checks it
            // before recording, not a plain pointer.
            eng::Ref<GameController> self(&battle_);
            auto post = [self] {
                GameController* me = self.get();
                if (!me) return;
                me->FillMatchRecorder();
                me->PushFinishedGameActivity();
            };
            // Posted when the interstitial starts or is refused, not when it closes.
            if (AdsManager* ads = AdsManager::ins.get())
                ads->ShowAdsAndLoading(true, [post](bool) { post(); }, nullptr);
            else
                post();
            break;
        }
        case GameMode::StoryMode:
        case GameMode::SkyStepFreePlay:
        case GameMode::FreePlayShottingGame:
            battle_.FillMatchRecorder();
            battle_.PushFinishedGameActivity();
            break;
        // These two modes record no match and push no activity here.
        case GameMode::EventMode:
        case GameMode::Challenge: break;
    }
}

void SongFlow::ShowGameResult() {
    if (battle_.gameUI) battle_.gameUI->ShowResultScreen(battle_.GetPlayResult());
}

// ---------------------------------------------------------------- loss

void SongFlow::PreGameOver() {
    LevelController* level = LevelController::ins.get();
    // The first song of the ordered list cannot be lost.
    if (!level || level->currentSongId == 0) return;
    // A further call after the loss would run the lose animations and report the failure again.
    if (battle_.gameState == GameState::GAME_OVER) return;
    eng::Log::Info("PreGameOver");
    battle_.gameState = GameState::GAME_OVER;
    // A pending start would otherwise bring the lost song back to PLAYING.
    StopStartRoutines();
    battle_.boxNumPool.ReturnAll();
    if (!battle_.mapData || battle_.mapData->listLoseAnimation.empty()) {
        battle_.LoseAnimationEnd();
    } else {
        battle_.isReadyToStart = false;
        battle_.playingAnimations = battle_.mapData->listLoseAnimation;
        battle_.animationRoutine = battle_.StartRoutine(PlayLoseAnimationsCor());
    }
    // Pausing and reporting do not wait for the animations. A song that is revived and lost again
    // is reported once for each loss.
    if (MusicController* music = battle_.musicController.get()) music->PauseMusic();
    battle_.ReportSongFailed();
}

eng::Routine SongFlow::PlayLoseAnimationsCor() {
    flow::ShowBanner();
    if (battle_.gameUI) battle_.gameUI->StartAnimation();
    // The same arrangement as for the end of a song, with the loss step as the one a skip leads
    // to.
    battle_.onAnimationsDone = [this] { battle_.LoseAnimationEnd(); };
    battle_.FocusCharacter(nullptr);
    if (battle_.mapData) flow::PlayMenuMusic(battle_.mapData->backgroundMusicEnd);
    co_await eng::WaitSeconds{1.0};
    std::vector<eng::Ref<eng::GameObject>> list = battle_.playingAnimations;
    for (auto& object : list) co_await RunAnimation(object);
    battle_.LoseAnimationEnd();
}

void SongFlow::LoseAnimationEnd() {
    flow::StopMenuMusic();
    battle_.isReadyToStart = true;
    LevelController* level = LevelController::ins.get();
    // Revival raises numRevival. With a limit of 1, the first loss offers the replay screen and
    // the second goes to gameOver. Without a LevelController no revival is offered.
    if (level && level->numRevival < AppConstants::MAX_REVIVALS) {
        if (battle_.gameUI) battle_.gameUI->ShowReplayScreen();
    } else {
        battle_.gameOver();
    }
}

void SongFlow::gameOver() {
    eng::Log::Info("GameOver");
    // Set here too, because gameOver can be called without going through PreGameOver.
    battle_.gameState = GameState::GAME_OVER;
    battle_.FocusCharacter(nullptr);
    if (battle_.gameUI) battle_.gameUI->ShowGameOverScreen(battle_.mapData ? battle_.mapData->animCustomGameOver.get() : nullptr);
    battle_.PushGameOverActivity();
    // The score is added while the level still has its boost and custom song, which are reset just
    // below.
    battle_.AddPlayScoreToLevel();
    if (LevelController* level = LevelController::ins.get()) {
        level->ResetBoostEffect();
        level->ResetCustomSong();
    }
    flow::ShowBanner();
}

// ---------------------------------------------------------------- revival

void SongFlow::Revival(bool isHalfHealth) {
    // Restores health and moves the song back at once, then lets play continue half a second later
    // through ContinueAfterRevival.
    LevelController* level = LevelController::ins.get();
    if (level) level->numRevival += 1;
    // The half option applies to healthBar alone; PlayerHealth2 is refilled in both cases.
    if (battle_.healthBar) battle_.healthBar->SetPlayerHealth(isHalfHealth ? battle_.healthBar->MAX_HEALTH / 2.f : battle_.healthBar->MAX_HEALTH);
    if (PlayerHealth2::ins) PlayerHealth2::ins->RecoverFull();
    float rewind = 0.f;
    if (MusicController* music = battle_.musicController.get()) {
        // If the rewind constant were 3, a loss at 10 seconds would go back to 7, and a loss at 2
        // would go back to 0. Raising a negative time to 0 keeps the upper bound of the clamp from
        // falling below the lower one.
        const float now = music->GetCurrentTimePlay();
        // Early in a song there is less to rewind than asked for.
        rewind = std::clamp(AppConstants::REVIVAL_REWIND_SECONDS, 0.f, std::max(now, 0.f));
        music->SetTimePlayMusic(now - rewind);
    }
    // The scene may close during the half second, so the callback checks a Ref. It carries the
    // rewind actually applied, to move the highway by the same amount.
    eng::Ref<GameController> self(&battle_);
    battle_.StartRoutine(DelayedAction::InvokeAfter(0.5, [self, rewind] {
        if (GameController* me = self.get()) me->ContinueAfterRevival(rewind);
    }));
}

void SongFlow::ContinueAfterRevival(float rewind) {
    // The highway goes back by the rewind and one travel time: the notes come in again and the
    // music restarts once they have travelled that lead-in.
    const float back = std::min(rewind + battle_.timeMoving, std::max(battle_.movingTime, 0.f));
    // Example with timeMoving 2 and a rewind of 3: lost at song time 10, movingTime goes from 12
    // to 7 while the music stands at 7. StartPlayCor then waits for 7 + 2 = 9, which is one travel
    // time. Early in a song the step back is capped at movingTime, so it stops at 0.
    battle_.movingTime -= back;
    battle_.MoveBoxsContainer();
    // Counting down again, as at the start: a pause is taken from here on.
    battle_.gameState = GameState::PREPARING;
    if (MusicController* music = battle_.musicController.get()) {
        // Measured in song time from the rewound position, so the count-down uses up none of it.
        // Rewound to 7 with 5 seconds of protection, it would last until song time 12.
        battle_.unDyingUntil = music->GetCurrentTimePlay() + AppConstants::REVIVAL_NO_DAMAGE_SECONDS;
        music->ChangeBPM(music->bpm);
    }
    // This passes startGame's first check because LoseAnimationEnd set isReadyToStart again.
    battle_.startGame(0);
}

// ---------------------------------------------------------------- resetting

void SongFlow::ResetGame() {
    // Prepares a whole new run: the board, the score and the hit counts. ResetBoard alone clears
    // the highway and touches but keeps the score.
    battle_.noteHighway().ReadSpawnSettings();
    battle_.resetSpeed();
    battle_.ResetBoard(true);
    battle_.score = 0;
    // These two go back together with the score, so the new run does not carry over what the last
    // one had already added.
    battle_.scoreAddedToLevel = 0;
    battle_.hasAddedScoreToLevel = false;
    battle_.passedPlayerNoteCount = 0;
    // Counted on each call, so using this method for anything but a new run would raise the count
    // too.
    PlayerStats::IncreasePlaySongCount();
    battle_.combo = 0;
    battle_.UnlockFocusCharacter();
    battle_.missCount = battle_.perfectCount = battle_.goodCount = battle_.coolCount = battle_.badCount = 0;
}

void SongFlow::ResetBoard(bool isClear) {
    battle_.noteHighway().ResetBoard(isClear);
    battle_.currentTimeMusic = 0.f;
    battle_.touchedBoxes.clear();
    battle_.lastTouchedBox = nullptr;
    // The next StartPlayCor then treats its start as the first and sets the clock to the lead-in
    // again.
    isMusicStarted_ = false;
}

// ---------------------------------------------------------------- animations

eng::Routine SongFlow::PlayStartAnimationsCor() {
    if (battle_.gameUI) battle_.gameUI->StartAnimation();
    // Set before the first wait, so a skip leads on to the count-down as the normal end does. The
    // caller must have filled playingAnimations beforehand.
    battle_.onAnimationsDone = [this] { battle_.StartAfterIntro(); };
    if (battle_.mapData) flow::PlayMenuMusic(battle_.mapData->backgroundMusicStart);
    std::vector<eng::Ref<eng::GameObject>> list = battle_.playingAnimations;
    for (auto& object : list) {
        eng::Routine run = RunAnimation(object);
        co_await run;
    }
    battle_.StartAfterIntro();
}

// The kind of animation is chosen by component, in the order Animator, Dialog, StreamVideoPlayer,
// VideoPlayer. The first one found decides, and the routine ends when that animation has been
// shown.
eng::Routine SongFlow::RunAnimation(eng::Ref<eng::GameObject> object) {
    if (!object) {
        eng::Log::Error("Co animation null hoac khong hop le");
        co_return;
    }
    auto* control = object->GetComponent<InGameAnimationControl>();
    // Objects without marks get the defaults: skippable and not yet run.
    if (!control) control = object->AddComponent<InGameAnimationControl>();
    if (control->isPlayed) co_return;
    // Marked before the first wait, so that a skip counts the animation now on screen as done and
    // does not run it again.
    control->isPlayed = true;

    if (auto* animator = object->GetComponent<eng::Animator>()) {
        object->SetActive(true);
        std::vector<eng::AnimatorClipInfo> clips = animator->clips();
        // The first clip alone sets the length. A clip of 3 seconds with state speed 1.5 and
        // animator speed 2 is waited for 1 second. At speed 0 the plain 3 seconds are used, which
        // avoids a division by zero.
        const float length = clips.empty() ? 0.f : clips.front().length;
        const float speed = animator->GetCurrentStateInfo().speed * animator->speed;
        co_await eng::WaitSeconds{speed > 0.f ? length / speed : length};
        // A letter game the cut-scene opened holds the next piece (and the song) until it ends.
        eng::WaitUntil answered([] { return !TextGameController::IsOpen(); });
        co_await answered;
        // The object may have been destroyed during the waits, hence the new check.
        if (object) object->SetActive(false);
        co_return;
    }

    if (eng::Ref<Dialog> dialog = object->GetComponent<Dialog>()) {
        // A stage the player picked brings its own dialogue when it allows changes.
        const bool pickedStage = !battle_.selectedMapId.empty() && battle_.selectedMapId != MapDataLoader::kDefaultMap && battle_.mapData &&
                                 battle_.mapData->isAllowChangeCharacter;
        // A picked stage "castle" loads "maps/castleDialogue"; otherwise the name is built from
        // the song's id.
        const std::string id = pickedStage ? battle_.selectedMapId : battle_.songID;
        // The object must be active before the wait below, which takes an inactive object as a
        // closed dialogue.
        object->SetActive(true);
        dialog->Load("maps/" + id + "Dialogue", nullptr);
        auto hidden = [dialog] { return !dialog || !dialog->gameObject()->activeInHierarchy(); };
        eng::WaitUntil closed(hidden);
        co_await closed;
        co_return;
    }

    if (eng::Ref<StreamVideoPlayer> stream = object->GetComponent<StreamVideoPlayer>()) {
        // Published so that OnApplicationPause can hold the video and SkipAnimationsCor can stop
        // it. It is cleared when the showing ends.
        battle_.introVideoPlayer = stream.get();
        introVideoHeld_ = false;
        object->SetActive(true);
        stream->Preload();
        auto ready = [stream] {
            // A destroyed player ends the wait too, so the list can go on.
            return !stream || (stream->isStreamReadyToStart && stream->isVideoPlayerSeekComplete);
        };
        eng::WaitUntil prepared(ready);
        co_await prepared;
        // After a load error nothing is played, but the object is still hidden and the shared
        // pointer cleared below.
        if (stream && !stream->isStreamLoadError) {
            stream->Play();
            // Its length of showing: the time it is held while the window is away does not count.
            float left = std::max(stream->GetLength(), 0.f);
            // The remaining time lives in this coroutine's frame, so the reference stays valid
            // while suspended. A 10 second video held for 4 seconds takes 14 in all. The small
            // threshold absorbs rounding from the repeated subtraction.
            auto shown = [this, &left] {
                if (!introVideoHeld_) left -= eng::Time::deltaTime();
                return left <= 1e-4f;
            };
            eng::WaitUntil played(shown);
            co_await played;
        }
        if (stream) stream->Pause();
        if (object) object->SetActive(false);
        battle_.introVideoPlayer = nullptr;
        introVideoHeld_ = false;
        co_return;
    }

    if (eng::Ref<eng::VideoPlayer> video = object->GetComponent<eng::VideoPlayer>()) {
        object->SetActive(true);
        // The card shows on the object's own sprite when no other target was given.
        if (!video->targetRenderer) video->targetRenderer = object->GetComponent<eng::SpriteRenderer>();
        video->Play();
        // Timed by length alone. This kind is not stored in introVideoPlayer, so
        // OnApplicationPause does not hold it.
        co_await eng::WaitSeconds{static_cast<float>(video->length())};
        if (object) object->SetActive(false);
        co_return;
    }

    // Reached when the object has none of the four components. It is already marked as run, so a
    // later pass does not report it again.
    eng::Log::Error("Co animation null hoac khong hop le");
}

void SongFlow::SkipAnimation() {
    // With no animation routine running there is nothing to skip, and the finishing step must not
    // be called.
    if (!battle_.animationRoutine.running()) return;
    for (auto& object : battle_.playingAnimations) {
        if (!object) continue;
        auto* control = object->GetComponent<InGameAnimationControl>();
        if (!control) control = object->AddComponent<InGameAnimationControl>();
        if (control->isPlayed) continue;
        // Stopping here keeps the order of the list. Given A on screen, B skippable, C not
        // skippable and D, B is marked as run and the loop ends at C. The new routine then hides A
        // and B and plays C and D.
        if (!control->canIgnore) break;
        control->isPlayed = true;
    }
    // The old routine has to stop before its handle is replaced, or both would run on and each
    // call the finishing step.
    battle_.StopRoutine(battle_.animationRoutine);
    battle_.animationRoutine = battle_.StartRoutine(SkipAnimationsCor());
}

eng::Routine SongFlow::SkipAnimationsCor() {
    std::vector<eng::Ref<eng::GameObject>> list = battle_.playingAnimations;
    for (auto& object : list) {
        if (!object) continue;
        auto* control = object->GetComponent<InGameAnimationControl>();
        if (control && control->isPlayed) {
            // The video the skipped routine was showing stops with it.
            if (battle_.introVideoPlayer && battle_.introVideoPlayer->gameObject() == object.get()) {
                if (auto* stream = dynamic_cast<StreamVideoPlayer*>(battle_.introVideoPlayer.get())) stream->Pause();
                battle_.introVideoPlayer = nullptr;
            }
            // The stopped routine never reached its own hiding of the object, so it is done here.
            object->SetActive(false);
            continue;
        }
        eng::Routine run = RunAnimation(object);
        co_await run;
    }
    if (battle_.gameUI) battle_.gameUI->EndAnimation();
    // The function is copied before the call, so it stays alive even if the step it runs assigns a
    // new onAnimationsDone. An empty one is passed over.
    if (std::function<void()> done = battle_.onAnimationsDone) done();
}

// ---------------------------------------------------------------- time skip and speed

void SongFlow::SkipTime(float seconds) {
    MusicController* music = battle_.musicController.get();
    if (!music) return;
    const float to = music->GetCurrentTimePlay() + seconds;
    music->SetTimePlayMusic(to);
    // Boxes already on the highway belong to the old song time and would be left standing when the
    // container jumps.
    battle_.boxSquarePool.ReturnAll();
    battle_.boxSquareLongPool.ReturnAll();
    for (auto& [key, pool] : battle_.specialBoxPoolHash) pool.ReturnAll();
    // The highway stands at the new song time; the notes before it are gone.
    battle_.movingTime = to + battle_.timeMoving;
    // At song time 30 with timeMoving 2, movingTime becomes 32, the same relation StartPlayCor
    // waits for, so notes and music stay in step. The spawn horizon moves along with it.
    battle_.spawnHorizon = battle_.movingTime;
    battle_.MoveBoxsContainer();
    music->SkipNoteToTime(to);
    // Chart events before the new time are passed over, not raised all at once.
    if (DataEventHandler* events = DataEventHandler::ins.get()) events->SkipEventToTime(to);
    // So do the stage's timed triggers.
    TimeMusicTrigger::SkipAllInScene(to);
}

bool SongFlow::changeGameSpeed(float rate) {
    // Written as a negation so that NaN is refused as well as zero and negative rates. False tells
    // the caller that nothing was changed.
    if (!(rate > 0.f) || rate == battle_.gameSpeed) return false;
    battle_.gameSpeed = rate;
    // The game clock and the music must change by the same rate, or the notes would drift away
    // from the song.
    eng::Time::setTimeScale(rate);
    if (battle_.musicPlayer) battle_.musicPlayer->ChangePlaybackSpeed(rate);
    return true;
}

// ---------------------------------------------------------------- GameController's song-flow operations, forwarded to the flow

void GameController::StartAfterIntro() { songFlow_->StartAfterIntro(); }
// songFlow_ must exist before any of these is called, as they use it directly. SongFlow itself
// calls many of them through battle_.
void GameController::startGame(int kind) { songFlow_->startGame(kind); }
void GameController::StopStartRoutines() { songFlow_->StopStartRoutines(); }
bool GameController::IsMusicStarted() const { return songFlow_->IsMusicStarted(); }
void GameController::PauseGame() { songFlow_->PauseGame(); }
void GameController::ResumeGame() { songFlow_->ResumeGame(); }
void GameController::PauseTutorial() { songFlow_->PauseTutorial(); }
void GameController::ResumeTutorial() { songFlow_->ResumeTutorial(); }
void GameController::OnApplicationPause(bool paused) { songFlow_->OnApplicationPause(paused); }
void GameController::EndSong() { songFlow_->EndSong(); }
void GameController::EndAnimationEnd() { songFlow_->EndAnimationEnd(); }
void GameController::ShowGameResult() { songFlow_->ShowGameResult(); }
void GameController::PreGameOver() { songFlow_->PreGameOver(); }
void GameController::LoseAnimationEnd() { songFlow_->LoseAnimationEnd(); }
void GameController::gameOver() { songFlow_->gameOver(); }
void GameController::Revival(bool isHalfHealth) { songFlow_->Revival(isHalfHealth); }
void GameController::ContinueAfterRevival(float rewind) { songFlow_->ContinueAfterRevival(rewind); }
void GameController::ResetGame() { songFlow_->ResetGame(); }
void GameController::ResetBoard(bool isClear) { songFlow_->ResetBoard(isClear); }
void GameController::SkipAnimation() { songFlow_->SkipAnimation(); }
// The returned routine runs on the SongFlow object, which therefore has to outlive it.
eng::Routine GameController::PlayStartAnimationsCor() { return songFlow_->PlayStartAnimationsCor(); }
void GameController::SkipTime(float seconds) { songFlow_->SkipTime(seconds); }
bool GameController::changeGameSpeed(float rate) { return songFlow_->changeGameSpeed(rate); }

}  // namespace bb
