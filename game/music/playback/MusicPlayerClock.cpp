/*
 * Forwards the song clock's calls to a MusicPlayer and raises the player's two load events again
 * as its own. The player's state is read on each call, so nothing here can go stale between calls.
 */
#include "game/music/playback/MusicPlayerClock.h"

#include <utility>

#include "game/music/playback/MusicPlayer.h"

namespace bb {

MusicPlayerClock::MusicPlayerClock(MusicPlayer* player) : player_(player) {
    // The lambdas capture this, so the subscriptions are scoped members and end with the clock.
    // Without a player neither event is raised from here.
    if (!player) return;
    completed_ = player->onLoadMusicCompleted.SubscribeScoped([this] { onLoadMusicCompleted.Invoke(); });
    error_ = player->onLoadMusicError.SubscribeScoped([this] { onLoadMusicError.Invoke(); });
}

float MusicPlayerClock::GetTime() const { return player_ ? player_->GetTime() : 0.f; }

float MusicPlayerClock::GetLength() const { return player_ ? player_->GetLength() : 0.f; }

// The instrumental source alone decides; the voices are not asked.
bool MusicPlayerClock::IsPlaying() const {
    return player_ && player_->instSource && player_->instSource->isPlaying();
}

void MusicPlayerClock::Play() {
    if (player_) player_->Play();
}

void MusicPlayerClock::Pause() {
    if (player_) player_->Pause();
}

void MusicPlayerClock::ChangeTime(float seconds) {
    if (player_) player_->ChangeTime(seconds);
}

void MusicPlayerClock::LoadSongAudio(const SongPtr& song, const MapData* stage) {
    if (player_) player_->LoadSongAudio(song, stage);
}

void MusicPlayerClock::LoadSongAudio(const SongPtr& song, std::shared_ptr<eng::AudioClip> clip) {
    if (player_) player_->LoadSongAudio(song, std::move(clip));
}

void MusicPlayerClock::Dispose() {
    if (player_) player_->Dispose();
}

}  // namespace bb
