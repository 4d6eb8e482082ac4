#include "game/music/chart/SkyStepLevelData.h"

#include <cmath>
#include <utility>

#include "engine/core/base/Log.h"

namespace bb {

SkyStepLevelData::SkyStepLevelData(std::string chartId_, std::string fileName) {
    chartId = std::move(chartId_);
    // Stage chart texts are not used in this mode, and "q1" stays as it is.
    ReadChart(fileName, nullptr, CurrentDifficulty(), false, false);
    if (!HasError()) SplitAndLink();
}

bool SkyStepLevelData::ReadSkyStepText(std::string_view text) {
    ResetFields();
    if (!ReadTextWith(text, false, false)) return false;
    SplitAndLink();
    return true;
}

void SkyStepLevelData::OnSection(const ChartSection& section, int groupIndex) {
    // Event sections (negative ids) are not notes.
    if (section.note_id < 0) return;
    notes.emplace_back(groupIndex, section.start_time, section.note_id, 1, section.mustHitSection, section.length,
                       section.note_tag);
}

void SkyStepLevelData::ResetFields() {
    LevelData::ResetFields();
    notes.clear();
}

float SkyStepLevelData::WholeHoldUnits(float length) {
    if (!(holdUnit > 0.f) || !(length > 0.f)) return 0.f;
    // Lengths are floats near a whole number of units (2.6 / 0.2 is 12.999999 in float): a
    // small allowance keeps such a hold at its 13 pieces rather than 12.
    constexpr float kUnitEpsilon = 1e-3f;
    return std::floor(length / holdUnit + kUnitEpsilon);
}

void SkyStepLevelData::SplitAndLink() {
    const float u = holdUnit;
    std::vector<SkyStepNoteData> split;
    split.reserve(notes.size());
    bool cut = false;
    for (SkyStepNoteData& note : notes) {
        if (split.size() >= kMaxNotes) {
            cut = true;
            break;
        }
        float count = WholeHoldUnits(note.length);
        if (count >= 2.f) {
            // Long holds are many pieces; a chart asking for millions of them is broken, so the
            // count stops at a bound no song reaches.
            constexpr float kMaxPieces = 100000.f;
            if (count > kMaxPieces) {
                eng::Log::Warning("Chart " + chartId + ": a hold of " + std::to_string(note.length) +
                                  " s is cut to " + std::to_string(static_cast<int>(kMaxPieces)) + " pieces");
                count = kMaxPieces;
            }
            int pieces = static_cast<int>(count);
            if (static_cast<std::size_t>(pieces) > kMaxNotes - split.size()) {
                pieces = static_cast<int>(kMaxNotes - split.size());
                cut = true;
            }
            for (int i = 0; i < pieces; ++i) {
                SkyStepNoteData piece(0, note.time + u * static_cast<float>(i), note.noteId, note.weight,
                                      note.mustHitSection, note.length, note.noteTag);
                piece.isContinuation = i > 0;
                piece.isLastPiece = i == pieces - 1;
                split.push_back(std::move(piece));
            }
        } else {
            split.push_back(std::move(note));
        }
    }
    // Many long holds can each stay under the bound and still add up to more than memory holds.
    if (cut)
        eng::Log::Warning("Chart " + chartId + ": more than " + std::to_string(kMaxNotes) +
                          " notes and hold pieces; the rest are left out");
    notes = std::move(split);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        notes[i].index = static_cast<int>(i);
        notes[i].previous = i > 0 ? &notes[i - 1] : nullptr;
        notes[i].next = i + 1 < notes.size() ? &notes[i + 1] : nullptr;
    }
}

void SkyStepLevelData::SwapSides() {
    for (SkyStepNoteData& note : notes) note.mustHitSection = !note.mustHitSection;
}

}  // namespace bb
