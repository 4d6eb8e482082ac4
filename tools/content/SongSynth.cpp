/*
 * Renders a song's two mono tracks, instrumental and voice, from its seed, tempo and melody.
 * SynthesiseSong makes the drum sounds once, walks the beats to mix the band into one track, then
 * walks the melody's notes to mix the singing into the other. The helpers add into a track that
 * already has its final length and cut whatever runs past its end, so sounds may overlap. Levels
 * are settled last: Normalise scales each finished track to its peak, then FadeOut closes the
 * instrumental.
 */
#include "SongSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Rng.h"

namespace content {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Twelve semitones double the frequency, counted from note 69 at 440 Hz: note 45 lies two octaves
// lower, 440 / 4 = 110 Hz.
double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Adds `sound` into `track` from frame `at` on, cut at the end of the track.
void Place(std::vector<float>& track, long long at, const std::vector<float>& sound, float gain) {
    // A sound that would start before the track is dropped whole, not trimmed. A start past the
    // end needs no test, as the loop then has nothing to do.
    if (at < 0) return;
    const long long end = std::min<long long>(static_cast<long long>(track.size()), at + static_cast<long long>(sound.size()));
    for (long long i = at; i < end; ++i) track[static_cast<std::size_t>(i)] += gain * sound[static_cast<std::size_t>(i - at)];
}

// --- drums, made once per song and placed on the grid

std::vector<float> Kick() {
    const int n = kSampleRate * 30 / 100;
    std::vector<float> s(static_cast<std::size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double f = 45.0 + 95.0 * std::exp(-t * 30.0);  // the thump falls from 140 Hz to 45 Hz
        // The phase, in cycles, is summed frame by frame because the pitch keeps moving; a sine of
        // f times t would bend the fall wrongly.
        phase += f / kSampleRate;
        s[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTwoPi * phase) * std::exp(-t * 9.0));
    }
    return s;
}

// The generator comes by value, so the noise drawn here does not advance the caller's.
std::vector<float> Snare(Rng rng) {
    const int n = kSampleRate * 18 / 100;
    std::vector<float> s(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double tone = std::sin(kTwoPi * 185.0 * t) * std::exp(-t * 30.0);
        const double noise = rng.Signed() * std::exp(-t * 20.0);
        s[static_cast<std::size_t>(i)] = static_cast<float>(0.45 * tone + 0.6 * noise);
    }
    return s;
}

// Decay is a rate per second. Over the 0.06 s a rate of 70 falls to exp(-4.2), about 1.5 %, a
// short tick, while a rate of 18 is still near a third and rings.
std::vector<float> Hat(Rng rng, double decay) {
    const int n = kSampleRate * 6 / 100;
    std::vector<float> s(static_cast<std::size_t>(n));
    float last = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float noise = rng.Signed();
        // The difference of successive noise keeps the hiss and drops the rumble.
        s[static_cast<std::size_t>(i)] = static_cast<float>((noise - last) * 0.5 * std::exp(-t * decay));
        last = noise;
    }
    return s;
}

std::vector<float> Crash(Rng rng) {
    const int n = kSampleRate * 12 / 10;
    std::vector<float> s(static_cast<std::size_t>(n));
    float last = 0;
    for (int i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const float noise = rng.Signed();
        // Only 0.7 of the previous sample is taken off, so more of the low end survives than in
        // Hat.
        s[static_cast<std::size_t>(i)] = static_cast<float>((noise - 0.7f * last) * 0.5 * std::exp(-t * 3.5));
        last = noise;
    }
    return s;
}

// --- harmony

// Bars of a four-bar progression, as semitones over the key, and whether the chord is minor.
struct Chord {
    int root;
    bool minor;
};
// A song keeps one row throughout, and its bars step through the four columns in turn.
constexpr Chord kProgressions[4][4] = {
    {{0, false}, {9, true}, {5, false}, {7, false}},
    {{0, false}, {7, false}, {9, true}, {5, false}},
    {{9, true}, {5, false}, {0, false}, {7, false}},
    {{0, false}, {5, false}, {7, false}, {5, false}},
};

// A plucked bass note: a saw through a one-pole low-pass, decaying.
void AddBass(std::vector<float>& track, long long at, double seconds, double midi, float gain) {
    const long long n = static_cast<long long>(seconds * kSampleRate);
    const double f = MidiToHz(midi);
    double phase = 0, low = 0;
    // The start must not be negative: unlike Place, this loop indexes the track from it without a
    // test.
    const long long end = std::min<long long>(static_cast<long long>(track.size()), at + n);
    for (long long i = at; i < end; ++i) {
        const double t = static_cast<double>(i - at) / kSampleRate;
        phase += f / kSampleRate;
        // Keeps the phase in 0..1, which gives the saw its jump and its range of -1..1.
        phase -= std::floor(phase);
        const double saw = 2.0 * phase - 1.0;
        low += 0.12 * (saw - low);
        // Opens over 2.5 ms (1/400 s) and closes over the last 12.5 ms (1/80 s), so neither end
        // clicks; the exponential between them makes the pluck.
        const double env = std::min(1.0, t * 400.0) * std::exp(-t * 5.0) * std::min(1.0, (seconds - t) * 80.0);
        track[static_cast<std::size_t>(i)] += static_cast<float>(gain * low * env);
    }
}

// A soft chord under a bar: three sines that swell in and fade out.
void AddPad(std::vector<float>& track, long long at, double seconds, const double (&midi)[3], float gain) {
    const long long n = static_cast<long long>(seconds * kSampleRate);
    const long long end = std::min<long long>(static_cast<long long>(track.size()), at + n);
    double f[3];
    // Cycles per frame. The pitch is fixed here, so the phase follows straight from the frame
    // index without a running sum.
    for (int k = 0; k < 3; ++k) f[k] = MidiToHz(midi[k]) / kSampleRate;
    for (long long i = at; i < end; ++i) {
        const double t = static_cast<double>(i - at) / kSampleRate;
        const double idx = static_cast<double>(i - at);
        const double env = std::min(1.0, t * 6.0) * std::min(1.0, (seconds - t) * 6.0);
        double v = 0;
        for (int k = 0; k < 3; ++k) v += std::sin(kTwoPi * f[k] * idx);
        track[static_cast<std::size_t>(i)] += static_cast<float>(gain * env * v / 3.0);
    }
}

// --- voice

constexpr int kLaneSteps[4] = {0, 4, 7, 9};  // left, down, up, right: a major-sixth arpeggio

// One sung note: a few harmonics shaped like an open vowel, vibrato on held notes.
void AddSungNote(std::vector<float>& track, long long at, double seconds, double midi, bool player, float gain) {
    static constexpr double kPlayerHarmonics[] = {1.0, 0.5, 0.32, 0.18, 0.1, 0.05};
    static constexpr double kOpponentHarmonics[] = {1.0, 0.12, 0.45, 0.1, 0.25, 0.06};
    const double* harmonics = player ? kPlayerHarmonics : kOpponentHarmonics;
    const long long n = static_cast<long long>(seconds * kSampleRate);
    const long long end = std::min<long long>(static_cast<long long>(track.size()), at + n);
    const double f = MidiToHz(midi);
    double phase = 0;
    for (long long i = at; i < end; ++i) {
        const double t = static_cast<double>(i - at) / kSampleRate;
        // Starts after 0.15 s, so short notes stay steady, and grows over the next 0.2 s to 0.3
        // semitones either way.
        const double vibrato = t > 0.15 ? 0.3 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, (t - 0.15) * 5.0) : 0.0;
        phase += f * std::pow(2.0, vibrato / 12.0) / kSampleRate;
        phase -= std::floor(phase);
        double v = 0;
        for (int k = 0; k < 6; ++k) {
            // Harmonics above 9 kHz only add hiss.
            if (f * (k + 1) > 9000.0) break;
            // The multiples are whole numbers, so wrapping the phase at a full cycle makes no jump
            // in any harmonic.
            v += harmonics[k] * std::sin(kTwoPi * (k + 1) * phase);
        }
        // A 15 ms attack, a settling to 0.8 of the level, and a 50 ms release measured back from
        // the note's end.
        const double env = std::min(1.0, t / 0.015) * (0.8 + 0.2 * std::exp(-t * 12.0)) *
                           std::min(1.0, (seconds - t) / 0.05);
        track[static_cast<std::size_t>(i)] += static_cast<float>(gain * env * v * 0.5);
    }
}

void Normalise(std::vector<float>& track, float peak) {
    float top = 0;
    for (float v : track) top = std::max(top, std::fabs(v));
    // A silent track, such as the voice of a melody without notes, stays as it is; scaling it
    // would divide by zero.
    if (top <= 0) return;
    const float scale = peak / top;
    for (float& v : track) v *= scale;
}

// Fades the last seconds out, so the song ends on silence.
void FadeOut(std::vector<float>& track, double seconds) {
    // A track shorter than the fade is faded over its whole length. The gain runs from 1 down to
    // 1/n on the last frame.
    const long long n = std::min<long long>(static_cast<long long>(track.size()), static_cast<long long>(seconds * kSampleRate));
    const long long start = static_cast<long long>(track.size()) - n;
    for (long long i = 0; i < n; ++i)
        track[static_cast<std::size_t>(start + i)] *= static_cast<float>(1.0 - static_cast<double>(i) / static_cast<double>(n));
}

}  // namespace

long long SongFrames(const SongSource& song) { return std::llround(song.lengthSeconds * kSampleRate); }

SongAudio SynthesiseSong(const SongSource& song, const Melody& m) {
    SongAudio out;
    const auto frames = static_cast<std::size_t>(SongFrames(song));
    // Both tracks need the same length: BuildSong adds them index by index over the instrumental's
    // size.
    out.instrumental.assign(frames, 0.f);
    out.voice.assign(frames, 0.f);
    const double spb = m.secondsPerBeat;
    // Each beat is rounded from its own absolute time, so rounding errors never add up. At 0.5 s
    // per beat, beat 4 falls at 2.225 s, frame 106800.
    auto frameAt = [&](double beat) { return std::llround((kChartToAudioSeconds + beat * spb) * kSampleRate); };

    // The draws from this generator come in a fixed order: progression, bass pattern, then the
    // extra kicks. Adding or moving one changes how existing seeds sound.
    Rng rng = Rng(song.seed).Fork(2);
    const std::vector<float> kick = Kick();
    const std::vector<float> snare = Snare(rng.Fork(1));
    const std::vector<float> hatClosed = Hat(rng.Fork(2), 70.0);
    const std::vector<float> hatOpen = Hat(rng.Fork(3), 18.0);
    const std::vector<float> crash = Crash(rng.Fork(4));
    const Chord(&progression)[4] = kProgressions[rng.Below(4)];
    static constexpr int kBassPatterns[3][8] = {
        {0, 0, 12, 0, 0, 12, 0, 7}, {0, 12, 0, 12, 0, 12, 7, 12}, {0, 0, 0, 7, 12, 0, 7, 0}};
    const int(&bass)[8] = kBassPatterns[rng.Below(3)];

    // The band plays from the first beat through two bars after the last section.
    const double lastSectionEnd = m.SectionStartBeat(m.sections);
    // The second limit stops the band 1.5 s before the audio ends. With 60 s at 0.5 s per beat it
    // is 116.55, so the last beat played is 115 and the closing crash lands on 116.
    const double bandEnd = std::min(lastSectionEnd + 8, (song.lengthSeconds - 1.5 - kChartToAudioSeconds) / spb);
    for (int beat = 0; beat < static_cast<int>(bandEnd); ++beat) {
        const int bar = beat / 4;
        const int inBar = beat % 4;
        const bool intro = beat < kIntroBeats;
        const bool outro = beat >= lastSectionEnd;
        const long long at = frameAt(beat);
        const long long offbeat = frameAt(beat + 0.5);

        if (!outro || inBar == 0) Place(out.instrumental, at, kick, intro ? 0.6f : 0.9f);
        if (!intro && !outro && (inBar == 1 || inBar == 3)) Place(out.instrumental, at, snare, 0.6f);
        // The chance is tested last, so a number is drawn only on the third beat of odd bars
        // between intro and outro.
        if (!intro && !outro && inBar == 2 && bar % 2 == 1 && rng.Chance(0.5))
            Place(out.instrumental, offbeat, kick, 0.6f);  // a push before the back beat
        Place(out.instrumental, at, hatClosed, 0.25f);
        Place(out.instrumental, offbeat, inBar == 3 ? hatOpen : hatClosed, 0.3f);
        if (!intro && (beat - kIntroBeats) % kBeatsPerSection == 0) Place(out.instrumental, at, crash, 0.35f);

        const Chord chord = progression[bar % 4];
        // The bass waits for the second bar.
        if (beat >= 4) {
            for (int half = 0; half < 2; ++half) {
                // Eighth notes within the bar, 0..7: the second half of the last beat gives 3 * 2
                // + 1 = 7.
                const int step = inBar * 2 + half;
                // Sounding 0.45 of a beat on a grid of 0.5 leaves a small gap between notes.
                AddBass(out.instrumental, frameAt(beat + 0.5 * half), spb * 0.45,
                        song.rootNote + chord.root + bass[step], 0.55f);
            }
        }
        if (inBar == 0 && !intro) {
            // Two octaves above the bass. With root note 45 and the minor chord on 9 the pad is
            // 78, 81, 85.
            const double root = song.rootNote + 24 + chord.root;
            const double pad[3] = {root, root + (chord.minor ? 3 : 4), root + 7};
            AddPad(out.instrumental, at, 4 * spb, pad, 0.12f);
        }
    }
    Place(out.instrumental, frameAt(std::floor(bandEnd)), crash, 0.35f);

    // Each note is sung until the next of its side starts, at most as long as it is held.
    for (std::size_t i = 0; i < m.notes.size(); ++i) {
        const MelodyNote& n = m.notes[i];
        double seconds = n.beats > 0 ? n.beats * spb : 0.3;
        // Only a note without a held length is shortened; a held one keeps its full length. The
        // search takes the first later entry that fits, so it relies on the notes being in beat
        // order.
        if (n.beats == 0) {
            for (std::size_t j = i + 1; j < m.notes.size(); ++j) {
                // Notes of the same side on the same beat sound together and must not cut each
                // other to nothing.
                if (m.notes[j].player != n.player || m.notes[j].beat == n.beat) continue;
                seconds = std::min(seconds, (m.notes[j].beat - n.beat) * spb - 0.02);
                break;
            }
        }
        // Long enough for the 15 ms attack and the 50 ms release to fit without overlapping.
        seconds = std::max(seconds, 0.08);
        // The player sings an octave above the opponent: with root note 45, lane 2 gives 76
        // against 64.
        const double midi = song.rootNote + (n.player ? 24 : 12) + kLaneSteps[n.lane];
        AddSungNote(out.voice, frameAt(n.beat), seconds, midi, n.player, n.level == 2 ? 0.6f : 1.f);
    }

    // Played together at full volume the two must not clip.
    Normalise(out.instrumental, 0.5f);
    // The peaks add up to at most 0.95, which keeps the mix made in BuildSong below full scale.
    // The fade that follows can only lower it.
    Normalise(out.voice, 0.45f);
    FadeOut(out.instrumental, 1.0);
    return out;
}

}  // namespace content
