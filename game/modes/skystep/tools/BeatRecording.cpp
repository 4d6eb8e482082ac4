/*
 * Runs a recording as a small state machine. Begin checks the id, finds the music file and starts
 * the load; Update then polls the load, hands the clip to the recorder and waits until the
 * processor has reported its last beat. Either the list is saved or Fail keeps the reason, and
 * both outcomes are final until Begin is called again.
 */
#include "game/modes/skystep/tools/BeatRecording.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoad.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/text/Text.h"
#include "game/modes/skystep/tools/BeatTrackProcessor.h"
#include "game/modes/skystep/tools/DNBGenerateDataController.h"
#include "game/music/playback/MusicPlayer.h"
#include "game/state/storage/BinarySaveStore.h"
#include "game/state/catalogue/Song.h"
#include "game/state/catalogue/SongData.h"

namespace bb {

void BeatRecording::Begin(const std::string& songId) {
    songId_ = songId;
    beatCount_ = 0;
    message_.clear();
    if (!recorder || !recorder->audioSource || !recorder->audioProcessor) {
        Fail("the chart maker scene has no recorder");
        return;
    }
    // Tested before anything is loaded, because the id becomes the save name: FinishGenerateData
    // applies the same test, and a bad id would otherwise be refused only after the whole
    // recording.
    if (!DNBGenerateDataController::IsAcceptedSaveName(songId)) {
        Fail("'" + songId + "' cannot name a beat list (no separators, '..', leading dot or game save names)");
        return;
    }
    // Defaults for a song the catalogue does not know: its id serves as both file name and title,
    // and the singer stays empty.
    std::string fileName = songId;
    songName_ = songId;
    singer_.clear();
    if (std::shared_ptr<SongData> catalogue = SongData::LoadBuiltIn()) {
        if (SongPtr song = catalogue->FindSong(songId)) {
            fileName = song->GetInstFileName();
            songName_ = song->songName;
            singer_ = song->singer;
        }
    }
    const std::optional<std::filesystem::path> file = MusicPlayer::FindSongAudioFile(fileName);
    if (!file) {
        Fail("no music for song '" + songId + "'");
        return;
    }
    load_ = eng::AudioClipLoad::Start(*file);
    state_ = State::Loading;
    Show("Loading :: " + songName_);
}

void BeatRecording::Update() {
    if (state_ == State::Loading && load_ && load_->isDone()) {
        StartRecording();
    } else if (state_ == State::Recording) {
        FinishWhenCaughtUp();
    }
}

void BeatRecording::StartRecording() {
    std::shared_ptr<eng::AudioClip> clip = load_->clip();
    load_.reset();
    if (!clip || !recorder || !recorder->audioSource) {
        Fail("the music of '" + songId_ + "' does not decode");
        return;
    }
    recorder->audioSource->setClip(std::move(clip));
    // The id must be set before the recorder finishes, since it names the save; the title and
    // singer are only logged.
    recorder->songID = songId_;
    recorder->songName = songName_;
    recorder->singer = singer_;
    recorder->StartGenerateData();
    state_ = State::Recording;
    Show("Recording :: " + songName_);
}

void BeatRecording::FinishWhenCaughtUp() {
    if (!recorder) {
        Fail("the recorder went away");
        return;
    }
    BeatTrackProcessor* processor = recorder->audioProcessor.get();
    eng::AudioSource* source = recorder->audioSource.get();
    // The song played to its end: every beat the tracker found counts.
    if (processor && (!source || !source->isPlaying())) processor->HearToEnd();
    // Has to come before the caught-up test: a failed analysis also counts as analysed, so with no
    // beats it would pass as caught up and be saved as an empty list.
    if (processor && processor->isAnalysed() && !processor->analysisError().empty()) {
        Fail(processor->analysisError());
        return;
    }
    // Caught up means the analysis is done and no beat is left to report, so this can pass while
    // the music is still playing out after its last beat.
    if (processor && !processor->isCaughtUp()) return;
    beatCount_ = static_cast<int>(recorder->listNotes.size());
    if (!recorder->FinishGenerateData()) {
        Fail("the beats of '" + songId_ + "' could not be saved");
        return;
    }
    state_ = State::Saved;
    const std::optional<std::filesystem::path> file = savedFile();
    message_ = std::to_string(beatCount_) + " beats of '" + songId_ + "' saved to " + (file ? file->string() : songId_);
    Show("Saved :: " + std::to_string(beatCount_) + " beats");
}

std::optional<std::filesystem::path> BeatRecording::savedFile() const { return BinarySaveStore::PathFor(songId_); }

void BeatRecording::Fail(const std::string& why) {
    state_ = State::Failed;
    message_ = why;
    eng::Log::Error("BeatRecording :: " + why);
    Show("Not recorded :: " + why);
}

void BeatRecording::Show(const std::string& text) {
    if (statusText) statusText->setText(text);
}

}  // namespace bb
