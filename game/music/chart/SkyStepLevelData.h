#pragma once
// The ball mode's chart: the same chart files as the battle, read into one flat list of notes
// in file order (not sorted by time), holds cut into pieces, each note linked to its
// neighbours. The battle's segments stay empty. Stage chart texts are not used, and "q1" is not
// a short key here, so a chart written with short keys has no tags in this mode.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/music/chart/LevelData.h"
#include "game/music/chart/SkyStepNoteData.h"

namespace bb {

class SkyStepLevelData : public LevelData {
public:
    // Piece length of split holds: the ball mode's tuning table (0.2 s) sets it.
    static inline float holdUnit = 0.2f;

    SkyStepLevelData() = default;
    SkyStepLevelData(std::string chartId, std::string fileName);

    // The notes point at each other, so a copy would point into the original.
    SkyStepLevelData(const SkyStepLevelData&) = delete;
    SkyStepLevelData& operator=(const SkyStepLevelData&) = delete;
    SkyStepLevelData(SkyStepLevelData&&) noexcept = default;
    SkyStepLevelData& operator=(SkyStepLevelData&&) noexcept = default;

    std::vector<SkyStepNoteData> notes;

    // Most notes a chart gives, hold pieces included; the rest are left out with a warning.
    static constexpr std::size_t kMaxNotes = 200000;

    // Reads a chart from its text; false on a fault. A fault in the chart's shape keeps the
    // notes read so far, unsplit and unlinked; text that is not JSON yields none.
    bool ReadSkyStepText(std::string_view text);

    // How many whole hold units a length holds, allowing for float rounding; a hold of two or
    // more is cut into that many pieces.
    static float WholeHoldUnits(float length);
    // Whether a note of this length is sung with the long start and end poses.
    static bool SungAsLongNote(float length) { return length > 2.f * holdUnit; }

    // Inverts mustHitSection of every note.
    void SwapSides();

protected:
    void OnSection(const ChartSection& section, int groupIndex) override;
    void ResetFields() override;

private:
    void SplitAndLink();
};

}  // namespace bb
