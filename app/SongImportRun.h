#pragma once
// --import-song: once the mode-select screen is up, the song converter is made on it and given
// the file; the outcome is told on the command line (standard output when the song was made,
// standard error with the reason when not) and a failure makes the exit status 1.
#include <filesystem>
#include <string>

#include "engine/core/Core.h"

namespace bb {
class RhythmDataConverter;
}

namespace app {

class SongImportRun {
public:
    explicit SongImportRun(std::string file);

    bool wanted() const { return !file_.empty(); }
    bool failed() const { return failed_; }
    // Started and not yet told: the run waits for the outcome before a frame count ends it.
    bool pending() const { return started_ && !reported_; }
    // Once per frame, after the world's tick.
    void AfterFrame();
    // As the run ends: an import that never got its outcome is told as a failure.
    void AfterRun();

private:
    std::filesystem::path file_;
    eng::Ref<bb::RhythmDataConverter> converter_;
    bool started_ = false;
    bool reported_ = false;
    bool failed_ = false;
};

}  // namespace app
