/*
 * Collects beat times into listNotes while a song plays and saves them under songID.
 * StartGenerateData subscribes to the processor, starts the music and opens the recording; OnBeat
 * appends until FinishGenerateData closes it and writes the list. The isPlaying flag bounds this
 * period, and beats outside it are ignored.
 */
#include "game/modes/skystep/tools/DNBGenerateDataController.h"

#include <array>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "game/modes/skystep/tools/BeatTrackProcessor.h"
#include "game/state/storage/BinarySaveStore.h"
#include "game/state/scene/GameStatic.h"

namespace bb {

namespace {
std::string FloatText(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

bool DNBGenerateDataController::IsAcceptedSaveName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    // The explicit length of 4 includes the zero character at the end of the set, so a name with
    // an embedded zero is refused too; without it the view would stop before that character.
    if (name.find_first_of(std::string_view("/\\:\0", 4)) != std::string_view::npos) return false;
    if (name.find("..") != std::string_view::npos) return false;
    // A song named like one of the game's own saves would overwrite it.
    constexpr std::array<std::string_view, 3> kGameSaves = {
        "gamedata", GameStatic::LIST_ALL_SONGS_FROM_SERVER_FILE, GameStatic::LIST_NEW_SONGS_FROM_SERVER_FILE};
    for (std::string_view reserved : kGameSaves)
        if (name == reserved) return false;
    return true;
}

void DNBGenerateDataController::Start() { Subscribe(); }

// Runs from Start and again from StartGenerateData, so a processor assigned or swapped in between
// is still heard. Calling it again with the same processor changes nothing, and a changed one
// first drops the old subscriptions, so beats do not arrive from two processors.
void DNBGenerateDataController::Subscribe() {
    BeatTrackProcessor* processor = audioProcessor.get();
    if (processor == subscribedTo_) return;
    subscribedTo_ = processor;
    beatSub_.Reset();
    spectrumSub_.Reset();
    if (!processor) return;
    beatSub_ = processor->onBeat.SubscribeScoped([this](float t) { OnBeat(t); });
    spectrumSub_ = processor->onSpectrum.SubscribeScoped([this](const float* v, int n) { OnSpectrum(v, n); });
}

void DNBGenerateDataController::StartGenerateData() {
    eng::Log::Info("StartGenerateData :: songID :: " + songID + " -- songName :: " + songName +
                   " -- singer :: " + singer);
    Subscribe();
    if (audioSource) audioSource->Play();
    isPlaying = true;
    currentTime = 0.f;
    listNotes.clear();
    // Comes after the flag is set and the list cleared, so no beat from this run can be ignored or
    // wiped.
    if (audioProcessor) audioProcessor->Listen(audioSource.get());
}

bool DNBGenerateDataController::FinishGenerateData() {
    eng::Log::Info("FinishGenerateData");
    if (audioSource) audioSource->Stop();
    if (audioProcessor) audioProcessor->StopListening();
    eng::Log::Info("numNote :: " + std::to_string(listNotes.size()));
    isPlaying = false;
    // Checked again here because songID is a public field and may have been set without going
    // through BeatRecording.
    if (!IsAcceptedSaveName(songID)) {
        eng::Log::Error("DNBGenerateDataController :: refused save name :: " + songID);
        return false;
    }
    return BinarySaveStore::Instance().Save(listNotes, songID);
}

void DNBGenerateDataController::Update() {
    // Used for the log line in OnBeat only; the saved times come from the processor.
    if (isPlaying) currentTime += eng::Time::deltaTime();
}

void DNBGenerateDataController::OnBeat(float beatTime) {
    if (!isPlaying) return;
    eng::Log::Info("Beat!!! --- currentTime :: " + FloatText(currentTime));
    // The beat's own time in the song: the frame clock would round it to a frame and drift
    // from the music.
    listNotes.push_back(beatTime);
}

void DNBGenerateDataController::OnSpectrum(const float* values, int count) {
    // Kept for a look while making a chart; there is no debug line drawing in the engine.
    if (!values || count <= 0) return;
    // Copies the values, so lastSpectrum does not depend on the sender's buffer after the callback
    // returns.
    spectrum_.assign(values, values + count);
}

}  // namespace bb
