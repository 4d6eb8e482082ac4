// The developer content check over the content the build made, and over copies of it with one
// fault each: the check names that fault and nothing else.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Core.h"
#include "engine/core/scene/Resources.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/PrefsStore.h"
#include "game/dev/ContentCheck.h"

using namespace bb;
namespace fs = std::filesystem;

namespace {

// Runs ContentCheck::Run over the folders that the build made and over damaged copies, and
// compares the reported lists whole, order included. The built folders are only read; a fault is
// applied to a copy in the temporary directory. Check resets Resources and sets the root before
// each run, and SetUp puts in a prefs store that TearDown takes out again, so no test starts from
// the root or prefs of another.
fs::path BuiltContent() { return fs::path(BEATBOUT_BIN_DIR) / ".." / "content"; }
fs::path BuiltPacks() { return fs::path(BEATBOUT_BIN_DIR) / ".." / "packs-src"; }

// Changes a JSON file in place. The whole text is read and parsed before the output stream
// truncates the same path, and a parse error throws, which fails the test before anything is
// written.
void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str());
    edit(j);
    std::ofstream(file) << j.dump(2);
}

class ContentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so missing content gives this
        // one message and not a long list of problems.
        ASSERT_TRUE(fs::is_directory(BuiltContent())) << "build the content before these tests";
        static std::atomic<int> counter{0};
        // The process id separates test processes that run at the same time, and the counter
        // separates tests within one process.
        copy_ = fs::temp_directory_path() / ("bb-content-check-" + std::to_string(::getpid()) + "-" +
                                             std::to_string(counter++));
        eng::Prefs::Use(&store_);
    }
    void TearDown() override {
        // Resources lets go of the folder before it is deleted below, and Prefs drops its pointer
        // before store_ is destroyed with the fixture.
        eng::Resources::Reset();
        eng::Prefs::Use(nullptr);
        std::error_code ec;
        // Tests that never call Copy have no such folder. The error_code form does not throw, so a
        // failed cleanup cannot fail a test.
        fs::remove_all(copy_, ec);
    }

    ContentCheck::Report Check(const fs::path& content, const fs::path& packs) {
        eng::Resources::Reset();
        eng::Resources::SetRoot(content);
        return ContentCheck::Run(packs);
    }
    // A copy of the built content and pack sources, changed by `fault` (given both folders).
    std::pair<fs::path, fs::path> Copy(const std::function<void(const fs::path&, const fs::path&)>& fault) {
        const fs::path content = copy_ / "content", packs = copy_ / "packs-src";
        // fs::copy creates the target folder but not a missing parent, so copy_ has to exist
        // first.
        fs::create_directories(copy_);
        fs::copy(BuiltContent(), content, fs::copy_options::recursive);
        fs::copy(BuiltPacks(), packs, fs::copy_options::recursive);
        fault(content, packs);
        return {content, packs};
    }

    eng::World world;
    eng::PrefsStore store_;
    fs::path copy_;
};

std::string Lines(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

TEST_F(ContentCheckTest, TheBuiltContentPassesWithThePackWeekCheckedInItsSourceFolder) {
    const ContentCheck::Report report = Check(BuiltContent(), BuiltPacks());
    EXPECT_TRUE(report.ok()) << Lines(report.problems);
    // week3 counts as checked because its sources were found, and so none of its songs appear
    // under inPack.
    EXPECT_EQ(report.packsChecked, std::vector<std::string>{"week3"});
    EXPECT_TRUE(report.inPack.empty()) << Lines(report.inPack);
}

TEST_F(ContentCheckTest, WithoutThePackFolderItsSongsAreListedAsInAPack) {
    // Nothing creates this folder. Absent pack sources are no problem in themselves: the report
    // stays ok and the song moves to the inPack list.
    const ContentCheck::Report report = Check(BuiltContent(), copy_ / "nowhere");
    EXPECT_TRUE(report.ok()) << Lines(report.problems);
    EXPECT_TRUE(report.packsChecked.empty());
    EXPECT_EQ(report.inPack, std::vector<std::string>{"rooftop-radar-waltz :: in a pack :: week3"});
}

struct Fault {
    const char* name;
    std::function<void(const fs::path& content, const fs::path& packs)> apply;
    // The complete list in the order it is reported, not a selection from it.
    std::vector<std::string> problems;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of Fault.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

class ContentFaultTest : public ContentCheckTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(ContentFaultTest, TheCheckNamesTheFaultAndNothingElse) {
    auto [content, packs] = Copy(GetParam().apply);
    const ContentCheck::Report report = Check(content, packs);
    // Equality works both ways: a missing message fails, and so does an extra one caused by the
    // same fault.
    EXPECT_EQ(report.problems, GetParam().problems);
}

// One fault can rightly give several messages: removing op-ti-nhip.xml breaks both op-ti-nhip and
// default-op.
const Fault kFaults[] = {
    {"StageInstrumentalRemoved",
     [](const fs::path& c, const fs::path&) { fs::remove(c / "MusicData" / "banh_xeo_boogie_Inst.mp3"); },
     {"Chua gan file nhac cho map banh-xeo-boogie"}},
    {"StageVoiceRemoved",
     [](const fs::path& c, const fs::path&) { fs::remove(c / "MusicData" / "banh_xeo_boogie_Voices.mp3"); },
     {"File nhac voice gan vao map bi sai ten banh-xeo-boogie :: not found :: MusicData/banh_xeo_boogie_Voices"}},
    {"StagePlaysAnotherSongsMusic",
     [](const fs::path& c, const fs::path&) {
         // The file named here exists, so the check has to notice that the music belongs to
         // another song; testing for presence would not be enough.
         EditJson(c / "maps" / "den-pin-disco.json",
                                    [](nlohmann::json& j) { j["musicInst"] = "MusicData/tutorial"; });
     },
     {"File nhac inst gan vao map bi sai ten den-pin-disco"}},
    {"PackStageInstrumentalRemoved",
     [](const fs::path&, const fs::path& p) {
         // Removed from the pack sources and not from the content folder, which shows that the
         // pack's songs are checked where they lie.
         fs::remove(p / "week3" / "MusicData" / "rooftop_radar_waltz_Inst.mp3");
     },
     {"Chua gan file nhac cho map rooftop-radar-waltz"}},
    {"ChartOfOneDifficultyRemoved",
     [](const fs::path& c, const fs::path&) { fs::remove(c / "Level" / "banh_xeo_boogie-hard.json"); },
     {"Thieu level trong build banh-xeo-boogie :: banh_xeo_boogie-hard"}},
    {"SongStageRemoved", [](const fs::path& c, const fs::path&) { fs::remove(c / "maps" / "tutorial.json"); },
     {"Thieu map trong build tutorial"}},
    {"SingerAtlasRemoved",
     [](const fs::path& c, const fs::path&) {
         fs::remove(c / "chars" / "op-hu-tieu.xml");
         fs::remove(c / "chars" / "op-hu-tieu.png");
     },
     {"op-hu-tieu :: thieu class Character.cs"}},
    {"AtlasOfTwoSingersRemoved",
     [](const fs::path& c, const fs::path&) { fs::remove(c / "chars" / "op-ti-nhip.xml"); },
     {"default-op :: thieu class Character.cs", "op-ti-nhip :: thieu class Character.cs"}},
    {"SingerWithoutIcon",
     [](const fs::path& c, const fs::path&) {
         EditJson(c / "chars" / "op-hu-tieu.json", [](nlohmann::json& j) { j.erase("icon"); });
     },
     {"op-hu-tieu :: Character thieu icon"}},
    {"SingerWithoutIdleFrames",
     [](const fs::path& c, const fs::path&) {
         const fs::path atlas = c / "chars" / "op-hu-tieu.xml";
         std::ifstream in(atlas);
         std::stringstream text;
         text << in.rdbuf();
         std::string xml = text.str();
         // The quote in the search limits it to values that begin with idle_. Both texts are 6
         // characters long, and the new one does not contain the old, so the loop ends. The frames
         // keep their places, and only the idle pose disappears.
         for (size_t at; (at = xml.find("\"idle_")) != std::string::npos;) xml.replace(at, 6, "\"rest_");
         in.close();
         std::ofstream(atlas) << xml;
     },
     {"op-hu-tieu :: Character thieu idleClip"}},
};

// The name becomes part of the test name, so it has to be unique and hold only letters, digits or
// underscores.
std::string FaultName(const ::testing::TestParamInfo<Fault>& fault) { return fault.param.name; }

INSTANTIATE_TEST_SUITE_P(Content, ContentFaultTest, ::testing::ValuesIn(kFaults), FaultName);

}  // namespace
