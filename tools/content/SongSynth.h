#pragma once
// Song audio made from the chart: an instrumental on the song's tempo (drums, bass, a soft pad)
// and a voice track that sings every note of the pattern, a pitch per lane, held for long notes.
#include <vector>

#include "Melody.h"
#include "SongSource.h"

namespace content {

inline constexpr int kSampleRate = 48000;  // the game's mixer rate: decoded audio needs no resampling

// The battle draws a note on the perfect line, and ticks a beat, when the music clock has run
// this much past the chart time (the game's music and note time offsets, 0.05 s + 0.175 s). The
// audio puts every beat and sung note that much after its chart time, so what is heard meets
// what is seen.
inline constexpr double kChartToAudioSeconds = 0.225;

struct SongAudio {
    std::vector<float> instrumental;  // mono, kSampleRate, exactly the song's length
    std::vector<float> voice;
};

// Frames of audio for a song: its length rounded to the nearest frame.
long long SongFrames(const SongSource& song);

SongAudio SynthesiseSong(const SongSource& song, const Melody& melody);

}  // namespace content
