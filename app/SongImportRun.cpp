/*
 * Carries one music file from the command line through the import and tells how it ended. The
 * constructor fixes the path, AfterFrame starts the converter once mode select is the active scene
 * and then watches its state, and AfterRun speaks for an import that got no outcome. reported_
 * keeps this to one message.
 */
#include "app/SongImportRun.h"

#include <cstdio>
#include <system_error>

#include "game/screens/convert/RhythmDataConverter.h"
#include "game/state/scene/SceneNames.h"

namespace app {

SongImportRun::SongImportRun(std::string file) {
    if (file.empty()) return;
    std::error_code ec;
    // Made absolute now, so a later change of working directory cannot redirect it: "tune.mp3"
    // given in /music becomes /music/tune.mp3. If that fails, the name is kept as typed.
    file_ = std::filesystem::absolute(file, ec);
    if (ec) file_ = file;
}

void SongImportRun::AfterFrame() {
    if (!wanted() || reported_) return;
    using State = bb::RhythmDataConverter::State;
    if (!started_) {
        if (eng::SceneManager::ActiveSceneName() != bb::SceneNames::SCENE_MODE_SELECT) return;
        started_ = true;
        converter_ = bb::RhythmDataConverter::CreateOnModeSelect();
        if (!converter_) {
            std::fprintf(stderr, "beatbout: cannot import '%s' :: the mode-select screen has no singer panel\n",
                         file_.string().c_str());
            failed_ = reported_ = true;
            return;
        }
        converter_->Import(file_);
        return;
    }
    bb::RhythmDataConverter* converter = converter_.get();
    if (!converter) return;  // gone with its scene: the song started
    if (converter->state == State::Failed) {
        std::fprintf(stderr, "beatbout: cannot import '%s' :: %s\n", file_.string().c_str(), converter->error.c_str());
        failed_ = reported_ = true;
    } else if (converter->state == State::Choosing && converter->importedSong) {
        // The format rounds the tempo to a whole number, so 127.6 is told as 128 bpm.
        std::printf("beatbout: imported '%s' as %s :: %.0f bpm, %zu beats, %zu onsets\n", file_.string().c_str(),
                    converter->importedSong->id.c_str(), static_cast<double>(converter->rhythmData.bpm),
                    converter->rhythmData.beats.size(), converter->rhythmData.onsets.size());
        std::fflush(stdout);
        reported_ = true;
    }
}

void SongImportRun::AfterRun() {
    if (!wanted() || reported_) return;
    std::fprintf(stderr, "beatbout: cannot import '%s' :: the run ended before the import did (it starts on the "
                 "mode-select screen)\n", file_.string().c_str());
    failed_ = reported_ = true;
}

}  // namespace app
