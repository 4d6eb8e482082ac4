#include "Melody.h"

#include <algorithm>
#include <cmath>

#include "ContentError.h"
#include "Rng.h"

namespace content {
namespace {

constexpr int kStepsPerBeat = 2;                   // the pattern's grid: eighth notes
constexpr int kMotifSteps = 8 * kStepsPerBeat;     // a two-bar motif, sung twice per section
constexpr double kMinHoldSeconds = 0.75;           // long enough to be a hold at every note speed

int NextLane(Rng& rng, int previous) {
    if (rng.Chance(0.15)) return previous;
    return (previous + 1 + rng.Below(3)) % 4;
}

void GiveAHold(std::vector<MelodyNote>& motif, double secondsPerBeat);

// One two-bar motif: notes at eighth-note steps, strong beats most likely, holds on beats only.
std::vector<MelodyNote> MakeMotif(Rng& rng, double density, double secondsPerBeat, int& lane) {
    std::vector<MelodyNote> motif;
    int blockedUntil = 0;
    for (int step = 0; step < kMotifSteps; ++step) {
        if (step < blockedUntil) continue;
        const bool onBeat = step % kStepsPerBeat == 0;
        const int beat = step / kStepsPerBeat;
        const int level = onBeat ? (beat % 2 == 0 ? 0 : 1) : 2;
        static constexpr double kChance[] = {0.85, 0.7, 0.45};
        if (!rng.Chance(kChance[level] * density)) continue;

        MelodyNote n;
        n.beat = static_cast<double>(step) / kStepsPerBeat;
        n.level = level;
        lane = NextLane(rng, lane);
        n.lane = lane;
        blockedUntil = step + 1;
        if (level <= 1 && rng.Chance(0.12)) {
            int holdBeats = 2 + rng.Below(2);
            holdBeats = std::max(holdBeats, static_cast<int>(std::ceil(kMinHoldSeconds / secondsPerBeat)));
            const int endStep = step + holdBeats * kStepsPerBeat;
            if (endStep < kMotifSteps) {
                n.beats = holdBeats;
                // The singer breathes for an eighth after a hold before the next note.
                blockedUntil = endStep + 1;
            }
        }
        motif.push_back(n);
        // A second lane on a strong beat, for the hard chart.
        if (level == 0 && n.beats == 0 && rng.Chance(0.2 * density)) {
            MelodyNote chord = n;
            chord.lane = (n.lane + 1 + rng.Below(3)) % 4;
            chord.level = 2;
            motif.push_back(chord);
        }
    }
    // Sparse charts (the tutorial) teach taps first: their holds come only by chance.
    if (density >= 0.6) GiveAHold(motif, secondsPerBeat);
    return motif;
}

// Every motif gets a long note: when none came by chance, the last beat note with room for a
// hold before the motif ends is held, and the notes it covers make way.
void GiveAHold(std::vector<MelodyNote>& motif, double secondsPerBeat) {
    if (std::any_of(motif.begin(), motif.end(), [](const MelodyNote& n) { return n.beats > 0; })) return;
    const int holdBeats = std::max(2, static_cast<int>(std::ceil(kMinHoldSeconds / secondsPerBeat)));
    constexpr double kMotifBeats = static_cast<double>(kMotifSteps) / kStepsPerBeat;
    for (std::size_t i = motif.size(); i-- > 0;) {
        MelodyNote& n = motif[i];
        const double end = n.beat + holdBeats;
        if (n.level > 1 || end + 0.5 > kMotifBeats) continue;
        const double start = n.beat;
        const int lane = n.lane;
        n.beats = holdBeats;
        // Chord partners and the notes under the hold go.
        std::erase_if(motif, [&](const MelodyNote& o) {
            return (o.beat == start && o.lane != lane) || (o.beat > start && o.beat < end + 0.5);
        });
        return;
    }
}

// A section is its motif twice, the second time with a new ending.
std::vector<MelodyNote> MakeSection(Rng& rng, double density, double secondsPerBeat) {
    int lane = rng.Below(4);
    std::vector<MelodyNote> first = MakeMotif(rng, density, secondsPerBeat, lane);
    std::vector<MelodyNote> ending = MakeMotif(rng, density, secondsPerBeat, lane);
    std::vector<MelodyNote> out = first;
    constexpr double kHalf = kMotifSteps / kStepsPerBeat;
    // A hold of the repeated half may reach into the new ending: the ending waits for it.
    double freeFrom = kHalf / 2;
    for (MelodyNote n : first) {
        if (n.beat >= kHalf / 2) break;
        freeFrom = std::max(freeFrom, n.beat + n.beats + (n.beats > 0 ? 0.5 : 0.0));
        n.beat += kHalf;
        out.push_back(n);
    }
    for (MelodyNote n : ending) {
        if (n.beat < freeFrom) continue;
        n.beat += kHalf;
        out.push_back(n);
    }
    return out;
}

// The player answers the opponent: the same rhythm, some notes on other lanes.
std::vector<MelodyNote> Answer(Rng& rng, const std::vector<MelodyNote>& call) {
    std::vector<MelodyNote> out = call;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (!rng.Chance(0.3)) continue;
        const int lane = (out[i].lane + 1 + rng.Below(3)) % 4;
        const bool clash = std::any_of(out.begin(), out.end(), [&](const MelodyNote& o) {
            return &o != &out[i] && o.beat == out[i].beat && o.lane == lane;
        });
        if (!clash) out[i].lane = lane;
    }
    return out;
}

}  // namespace

std::vector<MelodyNote> Melody::For(Difficulty d) const {
    const int maxLevel = static_cast<int>(d);
    std::vector<MelodyNote> out;
    for (const MelodyNote& n : notes)
        if (n.level <= maxLevel) out.push_back(n);
    return out;
}

Melody MakeMelody(const SongSource& song) {
    Melody m;
    m.secondsPerBeat = 60.0 / song.bpm;
    const double usableBeats = (song.lengthSeconds - kTailSeconds) / m.secondsPerBeat - kIntroBeats;
    m.sections = static_cast<int>(std::floor(usableBeats / kBeatsPerSection));
    if (m.sections < 2)
        throw ContentError(song.sourceFile, "\"lengthSeconds\" is too short for two four-bar sections at " +
                                                std::to_string(song.bpm) + " bpm");

    Rng rng = Rng(song.seed).Fork(1);
    std::vector<MelodyNote> call;
    for (int s = 0; s < m.sections; ++s) {
        const bool player = Melody::IsPlayerSection(s);
        std::vector<MelodyNote> notes =
            player ? Answer(rng, call) : MakeSection(rng, song.density, m.secondsPerBeat);
        if (!player) call = notes;
        for (MelodyNote& n : notes) {
            n.section = s;
            n.player = player;
            n.beat += m.SectionStartBeat(s);
            m.notes.push_back(n);
        }
    }
    std::stable_sort(m.notes.begin(), m.notes.end(), [](const MelodyNote& a, const MelodyNote& b) {
        return a.beat != b.beat ? a.beat < b.beat : a.lane < b.lane;
    });
    for (Difficulty d : kDifficulties) {
        if (m.For(d).empty())
            throw ContentError(song.sourceFile, std::string("\"density\" leaves the ") + DifficultyName(d) +
                                                    " chart without notes");
    }
    return m;
}

}  // namespace content
