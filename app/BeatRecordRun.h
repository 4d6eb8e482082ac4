#pragma once
// --record-beats: once the chart maker's scene is up, its recording is given the song id; the
// outcome is told on the command line (standard output with the count and the file when the
// beats were saved, standard error with the reason when not) and a failure makes the exit
// status 1. The run ends by itself once the outcome is known.
#include <string>

#include "engine/core/Core.h"

namespace bb {
class BeatRecording;
}

namespace app {

class BeatRecordRun {
public:
    explicit BeatRecordRun(std::string songId) : songId_(std::move(songId)) {}

    bool wanted() const { return !songId_.empty(); }
    bool failed() const { return failed_; }
    bool done() const { return reported_; }
    // Started and not yet told: the run goes on until the outcome is known.
    bool pending() const { return wanted() && !reported_; }
    // Once per frame, after the world's tick.
    void AfterFrame();
    // As the run ends: a recording that never got its outcome is told as a failure.
    void AfterRun();

private:
    void Report();

    std::string songId_;
    eng::Ref<bb::BeatRecording> recording_;
    bool started_ = false;
    bool reported_ = false;
    bool failed_ = false;
};

}  // namespace app
