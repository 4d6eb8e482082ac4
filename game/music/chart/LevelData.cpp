/*
 * Finds a chart's text, has ChartReader fill the object from it and records the first fault. A
 * read by name runs in a fixed order: ResetFields clears the previous chart and its error,
 * LocateChart picks the source, and ReadTextWith passes the text to the reader and turns
 * exceptions into a recorded fault. ReadText does the same without the search. Derived charts join
 * in through the virtual ResetFields and OnSection.
 */
#include "game/music/chart/LevelData.h"

#include <exception>
#include <filesystem>
#include <utility>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "game/music/chart/ChartReader.h"
#include "game/state/common/AppConstants.h"
#include "game/state/catalogue/LevelController.h"

namespace bb {

namespace {

// The text of a chart: a view of the stage's own text, or a text read from a file it owns.
struct ChartText {
    std::string owned;
    std::string_view view;
    bool found = false;
};

// Writes why only when it finds nothing. A stage list with entries settles the matter: with two
// texts and difficulty index 2 the search fails and no file is tried. A null or empty list goes on
// to the files.
ChartText LocateChart(const std::string& fileName, const std::vector<std::string>* stageChartTexts,
                      DifficultMode difficulty, std::string& why) {
    ChartText out;
    if (stageChartTexts && !stageChartTexts->empty()) {
        auto index = static_cast<std::size_t>(difficulty);
        if (index >= stageChartTexts->size()) {
            why = "the stage has no chart text for difficulty " + std::to_string(index) + " (it has " +
                  std::to_string(stageChartTexts->size()) + ")";
            return out;
        }
        out.view = (*stageChartTexts)[index];
        out.found = true;
        return out;
    }
    // A downloaded chart wins over the built-in one. Resolve refuses names that would leave
    // the data folder.
    if (auto path = eng::DataFolder::Resolve(fileName + ".json")) {
        // With an error_code the file check answers false instead of throwing, and the search
        // moves on to the built-in chart.
        std::error_code ec;
        if (std::filesystem::is_regular_file(*path, ec)) {
            if (auto text = eng::ReadFile(*path)) {
                out.owned = std::move(*text);
                out.view = out.owned;
                out.found = true;
                return out;
            }
            eng::Log::Warning("Chart file " + path->string() + " cannot be read; trying the built-in chart");
        }
    }
    if (auto text = eng::Resources::LoadText("Level/" + fileName)) {
        out.owned = std::move(*text);
        out.view = out.owned;
        out.found = true;
        return out;
    }
    why = "no chart named \"" + fileName + "\" in the data folder or the built-in resources";
    return out;
}

}  // namespace

LevelData::LevelData(std::string chartId_, std::string fileName, const std::vector<std::string>* stageChartTexts)
    : LevelData(std::move(chartId_), std::move(fileName), stageChartTexts, CurrentDifficulty()) {}

LevelData::LevelData(std::string chartId_, std::string fileName, const std::vector<std::string>* stageChartTexts,
                     DifficultMode difficulty)
    : chartId(std::move(chartId_)) {
    // While this constructor runs, virtual calls reach LevelData's own ResetFields and OnSection.
    // A derived chart that needs its overrides has to call ReadChart from its own constructor, as
    // SkyStepLevelData does.
    ReadChart(fileName, stageChartTexts, difficulty, true, true);
}

void LevelData::ReadChart(const std::string& fileName, const std::vector<std::string>* stageChartTexts,
                          DifficultMode difficulty, bool expandTagKey, bool buildSegments) {
    // This must come first: Fail ignores a new fault while error is set, so a leftover error would
    // hide the one from this read.
    ResetFields();
    eng::Log::Info("Load file name " + fileName);
    std::string why;
    ChartText text = LocateChart(fileName, stageChartTexts, difficulty, why);
    if (!text.found) {
        Fail(std::move(why));
        return;
    }
    ReadTextWith(text.view, expandTagKey, buildSegments);
}

bool LevelData::ReadText(std::string_view text) {
    ResetFields();
    return ReadTextWith(text, true, true);
}

// Nothing is reset here, neither on entry, where callers must already have run ResetFields, nor
// after an exception.
bool LevelData::ReadTextWith(std::string_view text, bool expandTagKey, bool buildSegments) {
    ChartReader::Options options;
    options.expandTagKey = expandTagKey;
    options.buildSegments = buildSegments;
    try {
        return ChartReader::Read(*this, text, options);
    } catch (const std::exception& ex) {
        Fail(std::string("the chart could not be read: ") + ex.what());
        return false;
    }
}

// With buildSegments off, the base chart lets finished sections go; a derived chart overrides this
// to collect them.
void LevelData::OnSection(const ChartSection&, int) {}

void LevelData::Fail(std::string why) {
    // Keeping the first message means that an exception thrown after a recorded fault neither
    // replaces it nor logs a second error.
    if (!error.empty()) return;
    error = std::move(why);
    eng::Log::Error("Chart " + chartId + " could not be read: " + error);
}

// An override has to call this one too, or the error and root values of the last read remain.
// chartId is left alone because Fail names it in the log. The star scores go back to the
// AppConstants defaults, not to 0.
void LevelData::ResetFields() {
    segments.clear();
    maxLength = 0;
    speedOffset = 0.f;
    minLength = 0;
    numNote = 0;
    scoreStar1 = AppConstants::DEFAULT_SCORE_STAR_1;
    scoreStar2 = AppConstants::DEFAULT_SCORE_STAR_2;
    scoreStar3 = AppConstants::DEFAULT_SCORE_STAR_3;
    bpm = 0;
    songName.reset();
    singer.reset();
    startTime = 0.f;
    error.clear();
}

std::optional<std::string> LevelData::FindChartText(const std::string& fileName,
                                                    const std::vector<std::string>* stageChartTexts,
                                                    DifficultMode difficulty, std::string& why) {
    ChartText text = LocateChart(fileName, stageChartTexts, difficulty, why);
    if (!text.found) return std::nullopt;
    // Text read from a file is moved out, while a stage text is held only as a view and must be
    // copied. An empty file takes the copy path too and gives an empty string.
    if (!text.owned.empty()) return std::move(text.owned);
    return std::string(text.view);
}

// Reads the whole chart for two values, so a recorded fault gives false even if the song name was
// already read. With no stage list, the difficulty has no effect on which text is found. The
// outputs are written only on success, and a missing singer gives an empty string.
bool LevelData::ReadChartTitle(const std::string& id, std::string& songName_, std::string& singer_) {
    LevelData chart(id, id, nullptr, DifficultMode::normal);
    if (chart.HasError() || !chart.songName) return false;
    songName_ = *chart.songName;
    singer_ = chart.singer.value_or("");
    return true;
}

DifficultMode LevelData::CurrentDifficulty() {
    if (LevelController* level = LevelController::ins.get()) return level->gameDifficultMode;
    return DifficultMode::normal;
}

}  // namespace bb
