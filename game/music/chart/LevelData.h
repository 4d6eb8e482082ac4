#pragma once
// The parsed chart of one song at one difficulty.
//
// Chart text, first source that has it: the stage's per-difficulty chart texts, a downloaded
// chart (file name + ".json" at the top of the data folder), the built-in resource
// "Level/" + file name. Keys may be written in their two-letter short form ("b1" for
// "start_time" ...); only object keys are expanded, never values.
//
// A chart that cannot be read keeps what was complete before the fault (root values, whole
// segments) and says so through HasError()/error, with an error in the log: the battle must
// refuse to play it rather than run an empty song to a normal finish.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/music/chart/ChartSegment.h"
#include "game/state/catalogue/GameMode.h"

namespace bb {

class LevelData {
public:
    // An empty chart: no segments, no error.
    LevelData() = default;
    // Reads the chart named `fileName`. `stageChartTexts` is the stage's per-difficulty chart
    // list (easy, normal, hard), or null when the battle has no stage with its own charts; a
    // non-empty list is used before any file. The difficulty is the level state's (normal when
    // there is none).
    LevelData(std::string chartId, std::string fileName, const std::vector<std::string>* stageChartTexts = nullptr);
    LevelData(std::string chartId, std::string fileName, const std::vector<std::string>* stageChartTexts,
              DifficultMode difficulty);
    virtual ~LevelData() = default;

    LevelData(const LevelData&) = default;
    LevelData& operator=(const LevelData&) = default;
    LevelData(LevelData&&) noexcept = default;
    LevelData& operator=(LevelData&&) noexcept = default;

    std::vector<ChartSegment> segments;
    int maxLength = 0;
    float speedOffset = 0.f;
    int minLength = 0;
    int numNote = 0;
    int scoreStar1 = 0;
    int scoreStar2 = 0;
    int scoreStar3 = 0;
    int bpm = 0;
    std::optional<std::string> songName;
    std::optional<std::string> singer;
    std::string chartId;
    float startTime = 0.f;  // no chart key sets it; the ball mode seeks to it on reset

    // Why the chart could not be read; empty when it was read whole.
    std::string error;
    bool HasError() const { return !error.empty(); }

    // Reads a chart from its text (what the constructor does once it has found the text).
    // Resets every field first; false (with `error` set and logged) on a fault.
    bool ReadText(std::string_view text);

    // The chart text for `fileName`, from the first source that has it; nullopt with a reason
    // in `why` when none has. `stageChartTexts` as in the constructor; the ball mode passes null.
    static std::optional<std::string> FindChartText(const std::string& fileName,
                                                    const std::vector<std::string>* stageChartTexts,
                                                    DifficultMode difficulty, std::string& why);

    // For the catalogue's new-song update (ListSongController::readChartTitle): the song name
    // and singer of the chart named `id`; false when the chart cannot be read.
    static bool ReadChartTitle(const std::string& id, std::string& songName, std::string& singer);

    // The level state's difficulty, normal without a level state.
    static DifficultMode CurrentDifficulty();

protected:
    friend class ChartReader;

    // A section as the reader finished it, with the position of its group in its segment, when
    // segments are not kept: the ball-mode reader builds its flat list from these.
    virtual void OnSection(const ChartSection& section, int groupIndex);
    // Finds the text and reads it; `expandTagKey` and `buildSegments` as in ChartReader.
    void ReadChart(const std::string& fileName, const std::vector<std::string>* stageChartTexts,
                   DifficultMode difficulty, bool expandTagKey, bool buildSegments);
    bool ReadTextWith(std::string_view text, bool expandTagKey, bool buildSegments);
    // Records the first fault of a read and logs it as an error.
    void Fail(std::string why);
    // Every field back to an unread chart, but chartId; a mode's chart clears its own lists too.
    virtual void ResetFields();
};

}  // namespace bb
