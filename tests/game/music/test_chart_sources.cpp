// Where a chart's text comes from: the stage's own texts first, then a downloaded chart in
// the data folder, then the built-in resource.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileIO.h"
#include "game/music/chart/LevelData.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// Builds the smallest chart these tests need: one segment, one group, one section and one note.
// Chart("x", 90) starts with {"songName":"x","bpm":90. The name goes in without escaping, so it
// must not contain quotes or backslashes.
std::string Chart(const std::string& name, int bpm = 100) {
    return R"({"songName":")" + name + R"(","bpm":)" + std::to_string(bpm) +
           R"(,"track_1":[{"notes":[[{"note_id":1,"start_time":1.0,"notes":[{}],"extra_notes":[]}]]}]})";
}

class ChartSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at the same time, and the counter
        // separates tests within one process.
        root_ = fs::temp_directory_path() /
                ("bb-chart-src-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        fs::create_directories(root_ / "content" / "Level");
        eng::DataFolder::SetPath(root_ / "data");
        eng::Resources::SetRoot(root_ / "content");
    }
    void TearDown() override {
        // The data folder and content root are shared by the whole process, so they are put back
        // before the next test.
        eng::Resources::Reset();
        eng::DataFolder::SetPath({});
        std::error_code ec;
        // The form taking an error code does not throw, so a folder that cannot be deleted does
        // not fail the test.
        fs::remove_all(root_, ec);
    }
    void Downloaded(const std::string& name, const std::string& text) {
        // A failed ASSERT returns from this helper alone; the test is marked as failed but runs
        // on.
        ASSERT_TRUE(eng::WriteFileAtomic(root_ / "data" / (name + ".json"), text));
    }
    void BuiltIn(const std::string& name, const std::string& text) {
        ASSERT_TRUE(eng::WriteFileAtomic(root_ / "content" / "Level" / (name + ".json"), text));
    }

    fs::path root_;
};

TEST_F(ChartSourceTest, DownloadedChartWinsOverTheBuiltInOne) {
    Downloaded("song", Chart("downloaded"));
    BuiltIn("song", Chart("built-in"));
    eng::LogCapture log;
    // The constructor finds and reads the chart in one go and has no result to return, so HasError
    // is the way to learn how it went.
    LevelData chart("id", "song", nullptr, DifficultMode::normal);
    EXPECT_FALSE(chart.HasError()) << chart.error;
    EXPECT_EQ(chart.songName, "downloaded");
    EXPECT_EQ(chart.chartId, "id");
    EXPECT_TRUE(log.Contains("Load file name song"));
}

TEST_F(ChartSourceTest, BuiltInChartServesWhenNothingWasDownloaded) {
    BuiltIn("song-hard", Chart("built-in hard"));
    // The file name is used as given and already carries its "-hard"; the difficulty adds nothing
    // to it.
    LevelData chart("id", "song-hard", nullptr, DifficultMode::hard);
    EXPECT_FALSE(chart.HasError()) << chart.error;
    EXPECT_EQ(chart.songName, "built-in hard");
    EXPECT_EQ(chart.segments.size(), 1u);
}

TEST_F(ChartSourceTest, StageChartsComeFirstByDifficulty) {
    Downloaded("song", Chart("downloaded"));
    // The position in the list is the difficulty: easy is 0, normal 1 and hard 2.
    const std::vector<std::string> stage = {Chart("stage easy"), Chart("stage normal"), Chart("stage hard")};
    const struct {
        DifficultMode difficulty;
        const char* name;
    } rows[] = {{DifficultMode::easy, "stage easy"},
                {DifficultMode::normal, "stage normal"},
                {DifficultMode::hard, "stage hard"}};
    for (const auto& row : rows) {
        LevelData chart("id", "song", &stage, row.difficulty);
        EXPECT_FALSE(chart.HasError()) << chart.error;
        EXPECT_EQ(chart.songName, row.name);
    }
}

TEST_F(ChartSourceTest, StageWithoutTheDifficultysChartFails) {
    // Present to prove that a stage with charts of its own does not fall back on files: two charts
    // cover positions 0 and 1, hard needs 2, and this one must stay unused.
    Downloaded("song", Chart("downloaded"));
    const std::vector<std::string> stage = {Chart("stage easy"), Chart("stage normal")};
    eng::LogCapture log;
    LevelData chart("id", "song", &stage, DifficultMode::hard);
    EXPECT_TRUE(chart.HasError());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "difficulty 2"));
    EXPECT_TRUE(chart.segments.empty());
    EXPECT_FALSE(chart.songName.has_value());
}

TEST_F(ChartSourceTest, EmptyStageListFallsBackToFiles) {
    BuiltIn("song", Chart("built-in"));
    // A list that is there but empty counts the same as no list at all.
    const std::vector<std::string> stage;
    LevelData chart("id", "song", &stage, DifficultMode::normal);
    EXPECT_EQ(chart.songName, "built-in");
}

TEST_F(ChartSourceTest, ChartFoundNowhereIsAnEmptyFailedChart) {
    eng::LogCapture log;
    LevelData chart("id", "missing", nullptr, DifficultMode::normal);
    EXPECT_TRUE(chart.HasError());
    EXPECT_TRUE(chart.segments.empty());
    EXPECT_EQ(chart.numNote, 0);
    EXPECT_FALSE(chart.songName.has_value());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "no chart named \"missing\""));
}

TEST_F(ChartSourceTest, NameThatLeavesTheDataFolderIsNotRead) {
    // The file must really exist, or the test would pass just because nothing was found. Joining
    // the data folder with "../outside" and ".json" leads exactly here.
    ASSERT_TRUE(eng::WriteFileAtomic(root_ / "outside.json", Chart("outside")));
    LevelData chart("id", "../outside", nullptr, DifficultMode::normal);
    EXPECT_TRUE(chart.HasError());
    EXPECT_FALSE(chart.songName.has_value());
}

TEST_F(ChartSourceTest, CatalogueTitleComesFromTheChart) {
    BuiltIn("new-song", R"({"songName":"Fresh","singer":"Kit","track_1":[]})");
    BuiltIn("no-name", R"({"singer":"Kit","track_1":[]})");
    std::string name = "unchanged", singer = "unchanged";
    EXPECT_TRUE(LevelData::ReadChartTitle("new-song", name, singer));
    EXPECT_EQ(name, "Fresh");
    EXPECT_EQ(singer, "Kit");
    // Set back so that a write by either failing call below would be seen.
    name = singer = "unchanged";
    EXPECT_FALSE(LevelData::ReadChartTitle("no-name", name, singer));
    EXPECT_FALSE(LevelData::ReadChartTitle("absent", name, singer));
    // A failed title read leaves the caller's name alone, even when the chart was found but has no
    // song name.
    EXPECT_EQ(name, "unchanged");
}

}  // namespace
}  // namespace bb
