#pragma once
// The note pattern of a song, made once from its seed and shared by every difficulty and by the
// audio: each note carries the lowest difficulty that keeps it, so easy is a subset of normal and
// normal of hard, and the voice track sings every note any chart holds.
#include <vector>

#include "SongSource.h"

namespace content {

inline constexpr int kBeatsPerSection = 16;  // four bars of four beats; one singer each
inline constexpr int kIntroBeats = 8;        // two bars of music before the first note
inline constexpr double kTailSeconds = 3.5;  // no notes this close to the end of the audio

struct MelodyNote {
    int section = 0;     // index of the four-bar section it belongs to
    double beat = 0;     // from chart time 0
    double beats = 0;    // hold length; 0 for a tap
    int lane = 0;        // 0 left, 1 down, 2 up, 3 right
    int level = 0;       // 0: every difficulty, 1: normal and hard, 2: hard only
    bool player = false; // the player's section ("mustHitSection")
};

struct Melody {
    double secondsPerBeat = 0.5;
    int sections = 0;                 // the first starts at kIntroBeats
    std::vector<MelodyNote> notes;    // by beat, then lane

    double SectionStartBeat(int s) const { return kIntroBeats + static_cast<double>(s) * kBeatsPerSection; }
    static bool IsPlayerSection(int s) { return s % 2 == 1; }  // the opponent opens the song
    // The notes a chart of this difficulty holds.
    std::vector<MelodyNote> For(Difficulty d) const;
};

// Throws ContentError when the song is too short for two sections at its tempo, or when its
// density leaves a difficulty without notes.
Melody MakeMelody(const SongSource& song);

}  // namespace content
