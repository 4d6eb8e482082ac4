/*
 * Carries one beat recording through a run, from waiting for its scene to telling the outcome.
 * AfterFrame finds the recorder and starts it, then polls it through Report; AfterRun covers a run
 * that stops earlier. reported_ is set with the first outcome, which keeps it to one message and
 * lets the main loop end.
 */
#include "app/BeatRecordRun.h"

#include <cstdio>

#include "game/modes/skystep/tools/BeatRecording.h"
#include "game/modes/skystep/tools/ChartMakerScene.h"

namespace app {

void BeatRecordRun::AfterFrame() {
    if (!wanted() || reported_) return;
    if (!started_) {
        if (eng::SceneManager::ActiveSceneName() != bb::ChartMakerScene::kSceneName) return;
        started_ = true;
        recording_ = eng::FindObjectOfType<bb::BeatRecording>();
        if (!recording_) {
            std::fprintf(stderr, "beatbout: cannot record the beats of '%s' :: the chart maker has no recorder\n",
                         songId_.c_str());
            failed_ = reported_ = true;
            return;
        }
        recording_->Begin(songId_);
    }
    // Also reached in the frame that called Begin, so a recording that is already finished is told
    // without waiting for another frame.
    Report();
}

void BeatRecordRun::Report() {
    bb::BeatRecording* recording = recording_.get();
    if (!recording) {
        std::fprintf(stderr, "beatbout: cannot record the beats of '%s' :: the recorder went away\n", songId_.c_str());
        failed_ = reported_ = true;
        return;
    }
    if (!recording->isFinished()) return;
    reported_ = true;
    if (recording->state() == bb::BeatRecording::State::Saved) {
        std::printf("beatbout: recorded %s\n", recording->message().c_str());
        std::fflush(stdout);
    } else {
        std::fprintf(stderr, "beatbout: cannot record the beats of '%s' :: %s\n", songId_.c_str(),
                     recording->message().c_str());
        failed_ = true;
    }
}

// Run calls this before it reads failed(), so a failure set here still reaches the exit status.
void BeatRecordRun::AfterRun() {
    if (!wanted() || reported_) return;
    std::fprintf(stderr, "beatbout: cannot record the beats of '%s' :: the run ended before the recording did\n",
                 songId_.c_str());
    failed_ = reported_ = true;
}

}  // namespace app
